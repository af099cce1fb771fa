/*
 * Bends a bush mesh by the summed penetration of nearby colliders and plays leaves and sound when
 * their number changes. Each step Overlap gathers the contacts and the push, Bend turns the push
 * into a rotation, and prevCollision keeps the count for the next step.
 */
#include "level_objects/ZBPropInGame.h"

#include <cmath>

#include "core/ZBStep.h"
#include "core/ZBStepSounds.h"
#include "engine/physics/Physics.h"

void ZBPropInGame::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, sphere);
    ZB_FIELD(v, parentMesh);
    ZB_FIELD(v, rotAmount);
    ZB_FIELD(v, rotMultiplier);
    ZB_FIELD(v, pawnsLayerMask);
    ZB_FIELD(v, vfxLeaves);
    ZB_DECLARED_FIELD(v, bushesSFX, ZBAudioController);
}

int ZBPropInGame::Overlap(engine::SphereCollider& sphere, int32_t layerMask,
                          std::array<engine::Collider*, kMaxPawns>& container, engine::Vector3& push) {
    const engine::Transform* t = sphere.transform();
    // The sphere component's own position and radius: no scale, no centre offset.
    const engine::Vector3 at = t->position();
    const int n = engine::Physics::OverlapSphereNonAlloc(at, sphere.radius, container.data(), kMaxPawns, layerMask);
    push = engine::Vector3::zero;
    for (int i = 0; i < n; ++i) {
        engine::Collider* other = container[static_cast<size_t>(i)];
        if (!other) continue;
        engine::Vector3 dir;
        float depth = 0.0f;
        // Pushes add up as vectors: two equal, opposite ones cancel and leave the mesh upright,
        // while the count is still 2.
        if (engine::Physics::ComputePenetration(&sphere, at, t->rotation(), other, other->transform()->position(),
                                                other->transform()->rotation(), dir, depth))
            push += dir * depth;
    }
    return n;
}

engine::Quaternion ZBPropInGame::Bend(const engine::Vector3& push, float rotAmount, float rotMultiplier) {
    const engine::Vector3 axis = engine::Vector3::Cross(engine::Vector3::up, push);
    // No push, or one straight up or down, gives no axis to turn about.
    if (axis.magnitude() == 0.0f) return engine::Quaternion::identity;
    // The arc tangent flattens strong pushes. With rotAmount 30, rotMultiplier 20 and a push of
    // 0.05, atan(1) is about 0.785 and the angle about 23.6 degrees.
    const float angle = rotAmount * std::atan(push.magnitude() * rotMultiplier);
    return engine::Quaternion::AngleAxis(angle, axis);
}

void ZBPropInGame::Init(bool /*shouldBeRecycled*/) {
    originalPos = transform()->position();
    originalRot = transform()->rotation();
}

void ZBPropInGame::FixedTick(ZBStep& step) {
    engine::SphereCollider* s = sphere.Get();
    if (!s) return;
    engine::Vector3 push;
    const int n = Overlap(*s, pawnsLayerMask, container, push);
    // Leaving rustles as well as entering, but one pawn replacing another within a step keeps the
    // count and stays silent.
    if (n != prevCollision) {
        if (engine::ParticleSystem* leaves = vfxLeaves.Get()) leaves->Play();
        ZBStepSounds::Play(step.level, bushesSFX);
    }
    if (engine::Transform* mesh = parentMesh.Get()) mesh->SetRotation(Bend(push, rotAmount, rotMultiplier));
    prevCollision = n;
}
