#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The persistent pooled sound-effect player, made from the resource "SFXManager".
class ZBSFXManager : public engine::Script {
    ZB_TYPE(ZBSFXManager, engine::Script)
public:
    static ZBSFXManager* GetInstance();

    void Fields(engine::FieldVisitor&) override {}

    // Returns finished players to the pool (a stand-in: none are pooled).
    void Tick() {}

};
