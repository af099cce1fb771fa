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

class ZBAudioController;

// A bush that bends away from the pawns pushing into it and rustles when their count changes.
class ZBPropInGame : public engine::Script {
    ZB_TYPE(ZBPropInGame, engine::Script)
public:
    static constexpr int kMaxPawns = 4;

    engine::Vector3 originalPos;
    engine::Quaternion originalRot;
    engine::Ref<engine::SphereCollider> sphere;
    engine::Ref<engine::Transform> parentMesh;
    float rotAmount = 0.0f;
    float rotMultiplier = 20.0f;
    std::array<engine::Collider*, kMaxPawns> container{};
    int32_t pawnsLayerMask = 0;
    engine::Ref<engine::ParticleSystem> vfxLeaves;
    engine::Ref<ZBAudioController> bushesSFX;
    int prevCollision = 0;

    void Fields(engine::FieldVisitor& v) override;

    void Init(bool shouldBeRecycled);
    void FixedTick(ZBStep& step);

    // The touching pawns found around the sphere (at most kMaxPawns, in container), and the
    // summed push of their penetrations.
    static int Overlap(engine::SphereCollider& sphere, int32_t layerMask,
                       std::array<engine::Collider*, kMaxPawns>& container, engine::Vector3& push);
    // The pose of a bent mesh: rotAmount x atan(|push| x rotMultiplier) degrees (the arc tangent
    // in radians, used as degrees) about up x push.
    static engine::Quaternion Bend(const engine::Vector3& push, float rotAmount, float rotMultiplier);
};
