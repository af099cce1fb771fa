#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemForceField.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// A particle that rides on a bone of the gorgon while the ray shoots.
struct ParticleAttachment {
    engine::Ref<engine::Transform> particle;
    engine::Ref<engine::Transform> attachmentParent;
    bool syncPos = true;
    bool synnRot = true;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, particle);
        ZB_FIELD(v, attachmentParent);
        ZB_FIELD(v, syncPos);
        ZB_FIELD(v, synnRot);
    }
};

// The gorgon's freeze ray as particles: a stream pushed by a force field that is turned to the
// target and stretched to the ray's length. Presentation only.
class FreezeRayFXController : public engine::Script {
    ZB_TYPE(FreezeRayFXController, engine::Script)
public:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::ParticleSystemForceField> _particleForceField;
    engine::Ref<engine::Transform> rayTransform;  // the ray's origin
    std::vector<ParticleAttachment> attachments;
    float baseValueEndRange = 1.0f;  // the field as authored, read when created
    float baseValueDirectionZ = 0.0f;
    bool shooting = false;
    engine::Ref<engine::Transform> target;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void Shoot(engine::Transform* newTarget, float maxDistance);
    void UpdateRayDirection();
    void FixedTick(float deltaTime);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override { shooting = false; }
};
