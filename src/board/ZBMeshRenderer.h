#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// A material of the board's art, referenced by data as {"asset": name}. The headless
// engine draws nothing, so a material is only a name and a tint that art code compares.
class ZBMaterial : public engine::DataAsset {
    ZB_TYPE(ZBMaterial, engine::DataAsset)
public:
    engine::Color color = engine::Color::white;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, color); }
};

// The mesh renderer of a tile face: whether it draws, and with which shared material.
// A stand-in for a renderer (docs/STAND-INS.md): faces only switch it and swap materials.
class ZBMeshRenderer : public engine::Behaviour {
    ZB_TYPE(ZBMeshRenderer, engine::Behaviour)
public:
    engine::Ref<ZBMaterial> sharedMaterial;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, sharedMaterial); }
};
