#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBMap3DChest;
namespace engine {
class ParticleSystem;
}

// What a map walker heads for.
enum class PawnPointOfInterest : int32_t { Level = 0, Chest = 1, Statue = 2, Bonus = 3 };

// A small caveman that comes out of a map item, runs a path of points to a neighbouring item and
// ends there with a clip by what it reached: it goes into a level, knocks on a locked chest (or a
// statue, or a bridge), or opens a chest whose wait is over, or jumps into one already open.
// Ticked by the walkers' system with the frame time; presentation only.
class ZBMap3DPawnInMap : public engine::Script {
    ZB_TYPE(ZBMap3DPawnInMap, engine::Script)
public:
    PawnPointOfInterest pointOfInterest = PawnPointOfInterest::Level;
    engine::Ref<engine::GameObject> minion3DObject;    // the body
    engine::Ref<engine::GameObject> explodeParticles;  // shown when it bursts on a chest
    engine::Ref<engine::ParticleSystem> footSteps;
    float speed = 1.0f, speedDuringFirstAnimation = 1.0f;  // world units a second
    float rotSpeed = 1.0f;  // degrees a turn may take per second the application has run
    float levelStopThreshold = 0.75f, chestStopThreshold = 1.25f;  // how near a point counts as reached
    float stopThreshold = 0.75f;
    // Read from the pool's template by the items that send walkers: seconds between two walkers
    // to one neighbour (times the sender's receiving neighbours) and the random extra delay.
    float spawnRate = 3.0f;
    float minSpawnRateOffset = 0.0f, maxSpawnRateOffset = 1.0f;
    std::vector<engine::Vector3> pathToFollow;  // world points
    int32_t pathIdx = 0;                        // the next point
    int32_t instanceIndex = -1;                 // its slot in the pool
    int32_t biomeIndex = -1;                    // its island; -1 while pooled
    bool active = false;  // taken from the pool and ticked
    bool running = false;  // on its way
    bool firstAnimation = false;  // still coming out
    bool initialized = false;
    engine::Ref<engine::AnimationPlayer> _animPlayer;
    // A clip missing from the data does at once what its events would do.
    engine::ClipTransition comeInTransition, comeOutTransition, hitChestClip, openChestClip;
    std::string runClip;
    bool needToMoveToInsideChest = false;
    bool chestIsOpenTimer = false;  // its chest's wait was over when it set off
    engine::Ref<ZBMap3DChest> currentChest;

    void Fields(engine::FieldVisitor& v) override;

    void Init(const engine::Vector3& initialPos, const std::vector<engine::Vector3>& path, int32_t island,
              PawnPointOfInterest inPointOfInterest);
    void Tick(float deltaTime);
    // At the end of its path: the end clip by what it reached.
    void Deactivate();
    // Into an open chest: the come-in clip while it walks to the path's last point.
    void JumpInside();
    void SetIschestIsOpenTimer(ZBMap3DChest* chest);

    // Called by the events of its clips.
    void Run();
    void TriggerHitChestAnimation();
    void TriggerOpenChestAnimation();
    void TriggerParticlesOnDieHit();
    void Recycle();

protected:
    void Awake() override;

private:
    void StepTowards(const engine::Vector3& point, float deltaTime);
    // Plays the clip; without one, `instead` runs at once.
    void PlayOr(const engine::ClipTransition& clip, void (ZBMap3DPawnInMap::*instead)());
    void HitChestAtOnce();
    void OpenChestAtOnce();
};

// The map's pool of walkers: taken by the items that send them, ticked in pool order while
// active, and given back by their end clips or when their island is turned off.
class ZBMap3DPawnsInMapSystem : public engine::Script {
    ZB_TYPE(ZBMap3DPawnsInMapSystem, engine::Script)
public:
    // The map's one pool; the items reach it here.
    static engine::Ref<ZBMap3DPawnsInMapSystem> instance;
    std::string walkerTemplate = "Map/Walker";  // resource of the walker template
    std::vector<engine::Ref<ZBMap3DPawnInMap>> pool;
    std::vector<int32_t> freeIndices;  // the most recently freed last

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, walkerTemplate); }

    // The template's walker (its rates), or null with an error.
    const ZBMap3DPawnInMap* Template() const;
    // A walker from the pool (the most recently freed, else a new one), its object active.
    ZBMap3DPawnInMap* GetParticle();
    void Recycle(ZBMap3DPawnInMap& walker);
    void Tick(float deltaTime);
    void DisableBiomeParticles(int32_t biomeIndex);
    int ActiveCount() const;

protected:
    void Awake() override { instance = this; }
};
