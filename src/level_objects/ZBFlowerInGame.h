#pragma once

#include <array>
#include <cstdint>

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/ZBPropInGame.h"

// A flower that bends away from pawns as a bush does, and is trampled (its mesh hidden) after
// delayTimeBeforeDisable seconds of being touched in all.
class ZBFlowerInGame : public engine::Script {
    ZB_TYPE(ZBFlowerInGame, engine::Script)
public:
    engine::Vector3 originalPos;
    engine::Quaternion originalRot;
    engine::Ref<engine::SphereCollider> sphere;
    engine::Ref<engine::Transform> parentMesh;
    float rotAmount = 0.0f;
    float rotMultiplier = 20.0f;
    std::array<engine::Collider*, ZBPropInGame::kMaxPawns> container{};
    int32_t pawnsLayerMask = 0;
    engine::Ref<engine::ParticleSystem> vfxLeaves;
    float delayTimeBeforeDisable = 0.0f;
    float auxDelay = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    void Init(bool shouldBeRecycled);
    // Restores only the delay: a flower trampled earlier stays hidden.
    void Restart();
    void FixedTick(ZBStep& step);
};
