#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ZBRoundState.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"

class ZBFreezeZone;
class ZBGround;
class ZBSpookProtectZone;
class ZBTileGroup;

class SeededRandom;
class ZBGeneralPoolManager;
class ZBPawnManager;
struct ZBStepEvents;
enum class ZBScoreType : int32_t;
enum class ZBTypeSpells : int32_t;

// What a level's conditions read of its round beyond the step value's own fields, the same
// inside the step and on the frame.
struct ZBRoundFacts {
    bool setUp = false;              // the level is set up and the round's start is done
    bool waitingByStop = false;      // held at a step by a planned stop
    float pathEfficiency = 0.0f;     // the spawn-to-goal path's efficiency, 0 to 1
    int pawnsAtGoalAllRounds = -1;   // the level record's pawns home over every round; -1 without counters
};

// The level root as the step sees it: the few calls code inside the step makes back into the
// level, so pawns and level objects never reach the root itself.
class ZBStepLevel {
public:
    virtual ~ZBStepLevel() = default;

    // The round's state now: a spawn inside the step can start the run.
    virtual ZBGameState RoundState() const = 0;
    // The first pawn out of a level that spawns per second starts the run.
    virtual void StartRunOnFirstSpawn() = 0;

    // The board changed under the spawn-to-goal path: recompute it now, or after a delay.
    virtual void RefreshSpawnToGoalPath() = 0;
    virtual void RefreshSpawnToGoalPathAfterTime(float time) = 0;

    // Adds to the round's score when the level's rules score that type; false when not.
    virtual bool TryToScore(int score, ZBScoreType scoreType, ZBTypeSpells spellType, int teamIdx) = 0;
    virtual bool CanScoreOfType(ZBScoreType scoreType) = 0;

    // Whether the level sends its spawners in runs, and whether the player may change the
    // running one while pawns are out.
    virtual bool IsMultiSpawner() = 0;
    virtual bool CanChangeSpawnerWhileRunning() const = 0;

    // Code that a pawn, a trigger or a routine calls, away from the step value, reaches the
    // level through these: the in-progress step's events (outside a step, the root's own list,
    // which the frame side reads after its next steps) and the few facts of the round it asks.
    virtual ZBStepEvents& StepEvents() = 0;
    virtual bool Simulating() const = 0;
    virtual int RoundsPlayed() const = 0;      // rounds of this visit, the current one included
    virtual int LevelIndex() const = 0;        // the level's number in its world; 1 without level data
    virtual void CountPlayerAction() = 0;      // an action of the player's that the Actions star counts
    // A mission event for analytics (missionStatus is a MissionStatus), taken with the round's
    // time now: in a step it joins the round's record in order, between steps it is sent at once.
    virtual void RecordMission(int32_t missionStatus, std::string_view statusName) = 0;
    virtual ZBRoundFacts RoundFacts() const = 0;
    virtual ZBPawnManager* Pawns() = 0;        // null on a level without pawns
    virtual ZBGeneralPoolManager* Pools() = 0;  // the step's pools, for effects taken outside a step too; null without
    // The level's enabled light zones, kept in the order they were enabled: that order decides
    // how one target's enters and exits combine. Adding a listed zone changes nothing.
    virtual void AddSpookProtectZone(ZBSpookProtectZone* zone) = 0;
    virtual void RemoveSpookProtectZone(const ZBSpookProtectZone* zone) = 0;
    // The level's enabled freeze zones: one joins as it is enabled and leaves as it is disabled.
    virtual void AddFreezeZone(ZBFreezeZone* zone) = 0;
    virtual void RemoveFreezeZone(ZBFreezeZone* zone) = 0;
    // The registry's generator: a child of the level's, made afresh each round.
    virtual SeededRandom& ObjectsRandom() = 0;
    // The level's gameplay generator (the step's random), for draws made outside a step too.
    virtual SeededRandom& LevelRandom() = 0;

    // A fault in the level's data, logged once per level however often it is met.
    virtual void LogOnce(engine::LogLevel logLevel, const std::string& message) = 0;

    // The level's death counters: whether it shows any, and a new one where a pawn died
    // (counterType is a DeathCounterType).
    virtual bool HasDeathCounters() const = 0;
    virtual void CreateDeathCounter(ZBTileGroup* tile, ZBGround* ground, int32_t counterType,
                                    const engine::Vector3& dir) = 0;

    // The player's saved record of this level: whether there is one (a level without one
    // saves no gem) and whether it holds the gem of a target. Never creates the record.
    virtual bool HasLevelRecord() const = 0;
    virtual bool GemSaved(int32_t targetId) const = 0;
    // The gems of the whole game: collected so far, and in all.
    virtual int GemsCollectedInAllGame() const = 0;
    virtual int GemsInAllGame() const = 0;
    // The player's account level, which a pool's roll reads; 0 without a profile.
    virtual int32_t AccountLevel() const = 0;
    // A reward's shards of the upgrade card cardId, given to the player's profile; nothing
    // without a profile.
    virtual void GiveCardShards(std::string_view cardId, int amount) = 0;

    // Once per level through the level; every time without one (an object set up by hand).
    static void LogOnce(ZBStepLevel* level, engine::LogLevel logLevel, const std::string& message) {
        if (level)
            level->LogOnce(logLevel, message);
        else
            engine::Log::Write(logLevel, message);
    }
};
