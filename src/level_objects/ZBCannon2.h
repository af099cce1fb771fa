#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardFwd.h"
#include "core/CoreFwd.h"
#include "core/SeededRandom.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBStepLevel.h"

namespace engine {
class ParticleSystem;
namespace tween {
class TweenAnimation;
}
}  // namespace engine

// The cannon's looks: shot and frozen effects. Clips wait for the generator's art.
class ZBGeneratorDangerAnimsController : public engine::Script {
    ZB_TYPE(ZBGeneratorDangerAnimsController, engine::Script)
public:
    float shootSpeedAnim = 1.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> particlesFrozen;
    engine::Ref<engine::ParticleSystem> shootParticles;

    void Fields(engine::FieldVisitor& v) override;

    void Init(bool isActivated);
    void PlayActivate() {}
    void PlayDeactivate() {}
    void PlayIdle() {}
    void OnShoot();
    void Freeze(bool state);
    void StopShootAnim() {}
};

// A generator that launches pooled hazards on a random timer or at a detected pawn, and marks
// the tiles of its detection area dangerous up to the nearest blocker.
class ZBCannon2 : public engine::Script {
    ZB_TYPE(ZBCannon2, engine::Script)
public:
    engine::Ref<engine::GameObject> templateHazard;
    bool infinitelySpawn = true;
    // A blocker's own tile is not marked dangerous; shield bearers copy it when they defend.
    bool blockCurrentGroundOfBlocker = false;
    int32_t capacity = 0;
    int32_t currentCapacity = 0;
    engine::Vector3 hazardVelocity;  // kept for the data; the launch angle and speed rule
    engine::Vector2 launchAngle;     // degrees: x pitch, y yaw
    engine::Vector2 launchAngleRandom;
    float launchSpeed = 0.0f;
    float distSpeedMultiplier = 0.0f;
    bool useLaunchAngleRandomX = false;
    bool useLaunchAngleRandomY = false;
    float timeStart = 0.0f;
    engine::Vector2 rangeRandomTime;  // seconds between timed shots: [x, y)
    float timeToGenerate = 1.0f;
    float currTIme = 0.0f;
    // Every ball this cannon launched; a shield that always blocks the cannon blocks these.
    std::vector<engine::Ref<engine::GameObject>> poolInSelf;
    engine::Ref<ZBGeneratorDangerAnimsController> animController;
    engine::Ref<engine::tween::TweenAnimation> tweenAnimation;
    engine::EventList onGenerate;
    bool isFrozen = false;
    bool isActive = true;
    engine::Ref<ZBDetectionArea> detectionArea;
    SeededRandom rng;
    float delayDeactiveDA = 2.0f;
    std::vector<engine::Ref<ZBTarget>> targetsBlockingFiringRange;
    std::vector<engine::Ref<ZBTileGroup>> dangerTiles;
    std::vector<bool> blockStatesPerTileIdxs;
    bool isWorking = false;
    bool hasPendingShoots = false;
    engine::Ref<engine::Transform> currShootTarget;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    ZBBoardLevel* board = nullptr;     // the board of its level, handed over by the registry
    void Validate(engine::ValidationContext& ctx) override;

    void Init();
    void FixedTick(ZBStep& step);

    void SetPendingShoot(ZBTarget* targetToShoot);
    void SetDetectionBlocker(ZBTarget* targetBlocking, bool blockState);
    bool ShouldShoot(const ZBTarget* target) const;
    void Shoot(ZBStep& step);
    // A free pooled ball, taken out of the pool and set up again; none when every one is flying.
    engine::GameObject* GetHazard();
    void ResetAllHazzards();
    bool ValidateWorking() const;
    void RefreshDetectionArea();
    void RefreshBlockedIndexes(const std::vector<engine::Ref<ZBTileGroup>>& tiles);
    float GetClosestBlockTileDist(const std::vector<engine::Ref<ZBTileGroup>>& tiles) const;
    void ActivateTilesInDetectionArea(bool active);

    void ActiveCannon();
    void DesactiveCannon();
    void GeneratorAndAnimActive(bool active);
    void JustAnimActive(bool active);
    void Freeze(bool active);

protected:
    void OnDisable() override { GeneratorAndAnimActive(false); }

private:
    engine::Routine SetAreaInactiveAfter(float seconds);
    // [a, b) from the cannon's own stream.
    float RandomRange(float a, float b) { return a + (b - a) * rng.NextFloat(); }
    bool IsBlockedTile(const ZBTileGroup* tile) const;

    engine::Ref<ZBTarget> ownTarget_;  // the target on the cannon's own object, with its life
};
