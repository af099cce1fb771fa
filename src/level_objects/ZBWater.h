#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/IWaterCollision.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBStepLevel.h"

namespace engine {
class Collider;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

class ZBAudioController;

// A water volume: a box trigger hanging below the object's origin and a surface mesh. It
// tells what enters or leaves it, marks floating bodies with their water and splashes.
// Splashes are effects only; the water keeps no round state.
class ZBWater : public engine::Script {
    ZB_TYPE(ZBWater, engine::Script)
public:
    enum class ZBWaveMode : int32_t { None = 0, Round = 1, Grid = 2, Pointy = 3 };

    bool forceCustomScale = false;
    engine::Vector3 size = engine::Vector3(20, 8, 20);
    engine::Ref<engine::Transform> waterMesh;
    float uniformScale = 1.0f;
    float meshOffsetY = 0.0f;  // a fraction of size.y
    engine::Ref<engine::Renderer> waterMeshRenderer;
    engine::Ref<engine::Renderer> waterReflectionMeshRenderer;
    engine::Ref<engine::Collider> waterCollider;
    engine::Vector3 colliderSizeMultiplier = engine::Vector3(1, 1, 1);
    engine::Ref<engine::Transform> topWaterTransform;  // the collider's transform when unset
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    float particlesBaseScale = 4.0f;
    engine::Ref<ZBAudioController> audioController;
    ZBWaveMode waveMode = ZBWaveMode::None;
    float waveSpeed = 0.0f;
    float waveAmplitude = 0.0f;
    float waveFrequency = 0.0f;
    float waveDirection = 0.0f;  // radians

    bool delayedSplash = false;
    float delayedSplashTime = 0.0f;
    float delayedSplashTimer = 0.0f;
    engine::Vector3 delayedOtherPosition;
    engine::Ref<engine::Collider> delayedSelfCollider;
    float waveTime = 0.0f;  // seconds of frame time since the water's first frame

    ~ZBWater() override;
    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Fits the box and the surface mesh to `size`; a scaled water object is put back to unit
    // scale with an error unless forceCustomScale.
    void ApplyLayout();
    // Hands the wave settings and clock to the surface's renderer (each frame, from Update).
    void DrawWaves();
    void SetWaterColor(const engine::Color& mainColor);

    void SplashOutWater(const engine::Vector3& otherPosition, engine::Collider* selfCollider);
    // Replaces any splash already waiting.
    void SplashOutWater(const engine::Vector3& otherPosition, engine::Collider* selfCollider, float delay);
    // A pawn's sweep met the water. The damage of standing in it is the pawn locomotion's.
    void OnPawnEnter(ZBPawn& pawn);
    void OnDestructedPiece(engine::Collider* destructedPiece);
    void EventOnTriggerEnter(engine::Collider* other, engine::Collider* ownCollider);
    void EventOnTriggerExit(engine::Collider* other, engine::Collider* ownCollider);

    engine::Transform* GetTopWaterTransform() const;

    // The wave height the surface material draws, at q in the top transform's frame.
    float Wave(const engine::Vector3& q, float offset) const;

    // Splashes played since the water was made, for tests and the debug panel.
    int splashesPlayed = 0;

private:
    std::unique_ptr<engine::MaterialPropertyBlock> mpbWater;  // made on first use
};
