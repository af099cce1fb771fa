#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Collider;
}

// Which of a camera-facing part's own Euler axes follow the camera.
struct StainAxisFlags {
    bool x = false;
    bool y = false;
    bool z = false;
    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, x);
        ZB_FIELD(v, y);
        ZB_FIELD(v, z);
    }
};

// The component on a stain template: keeps some parts facing the camera and snaps others onto
// the ground around the stain. Its particle system hides the stain when it ends, which hands
// it back to its pool.
class WorldStainVFX : public engine::Script {
    ZB_TYPE(WorldStainVFX, engine::Script)
public:
    static constexpr int kMaxGroundColliders = 10;

    engine::Ref<engine::ParticleSystem> _particle;
    engine::ParticleSystem::StopAction StopAction = engine::ParticleSystem::StopAction::Disable;
    std::vector<engine::Ref<engine::Transform>> objectsToLookCamera;
    std::vector<StainAxisFlags> axisObjectsRotation;  // one per camera-facing part
    std::vector<engine::Ref<engine::Transform>> fixingObjectWithFloor;
    std::vector<engine::Vector3> initialLocalRotation;  // Euler degrees, read at start
    std::array<engine::Collider*, kMaxGroundColliders> col{};
    int amountObjects = 0;
    engine::Ref<engine::Transform> mainCameraTransform;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    void StartStep();
    void Init(float offsetY);
    void Tick(float deltaTime);

protected:
    void Start() override { StartStep(); }
    void Update() override;
};
