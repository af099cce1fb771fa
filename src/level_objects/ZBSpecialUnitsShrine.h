#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBPawnType.h"
#include "core/ZBStatValueConection.h"
#include "core/ZBStepLevel.h"

class ZBAnalitycsEventTrigger;
class ZBPlayerProfile;
namespace engine {
class GameObject;
class ParticleSystem;
class ValidationContext;
}  // namespace engine

// The look of a shrine for one kind of unit.
struct ZBSpecialSpawnArt {
    ZBPawnType unitType = ZBPawnType::Invalid;
    engine::Ref<engine::GameObject> spawnArt;
    engine::Ref<engine::ParticleSystem> spawnVfx;

    void Fields(engine::FieldVisitor& v);
};

// Produces one special pawn through a spawner of its own: either with every round start, or
// once its altar (an incremental trap) is paid in pawns and the level's events activate it.
// Init runs at level load and again at every round start, after the spawners and traps.
class ZBSpecialUnitsShrine : public engine::Script {
    ZB_TYPE(ZBSpecialUnitsShrine, engine::Script)
public:
    engine::Ref<ZBSpawner> spawner;
    ZBPawnType unitType = ZBPawnType::Invalid;
    bool spawnOnGameStart = true;
    bool willRespawnUnit = false;
    bool canSpawn = true;            // mirrors the spawner's
    bool demigodActionDone = false;  // a pinata was acted on by this shrine's unit this round
    engine::Ref<engine::GameObject> incrementalTrap;
    ZBStatValueConection shrineCostStat;              // floatValue: the altar's base cost in pawns
    std::vector<ZBSpecialSpawnArt> specialSpawnArts;  // the first is the fallback
    engine::Ref<engine::ParticleSystem> vfxSpawn;
    engine::Ref<engine::ParticleSystem> puzzleStepVfx;
    engine::Ref<ZBAnalitycsEventTrigger> analitycTrigger;
    engine::EventList onActivate;
    // The altar's price as last set up, whole pawns (the trap reads it as pawnsToActive).
    int32_t altarPawnCost = 0;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    void Validate(engine::ValidationContext& ctx) override;

    // mainSpawner: the level's first spawner of team 0 that no shrine holds; its goal is the unit's.
    // profile: the player's, for the altar's cost (null: the base cost); its card lookup fills
    // the profile's scratch list, so it is not const.
    void Init(const ZBSpawner* mainSpawner, ZBPlayerProfile* profile);
    // For the level's event lists (the altar's fire event).
    void SpawnSpecialUnitShrine();
    void ActiveVfx();
    void DeactiveSpellButtonAtStart();
    void SpawnUnitOnLastPawnDied();
    void SetCanSpawn(bool inCanSpawn);
    void PuzzleHighlight();

    // The base cost with the player's upgrade cards for this unit applied in the profile's order;
    // the base cost without a profile.
    float GetPawnCost(ZBPlayerProfile* profile) const;
    static ZBTargetVolume* GetCurrentGoal(const ZBSpawner* main);
    void SpawnNewUnit();
    void SetArtOfSpawn(ZBPawnType pawnType);
    void ActiveSpellButton(bool inActive);
    // Editor hook (the game has no editor): keeps the spawner, the art and the altar in step with
    // spawnOnGameStart and unitType while a level is authored.
    void OnValidate();

private:
    engine::Routine HideSpellButtonOnceRunning();
};
