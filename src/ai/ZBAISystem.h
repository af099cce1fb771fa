#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/math/Vector3.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBPawnType.h"

// One team's record; only the debug panel reads it.
struct ZBTeamBlackboard {
    int teamIdx = 0;
    bool playerControlled = false;  // team 0 only
    bool attacking = false;
    float timeForSpawnerRefresh = 0.0f;  // seconds
    bool hasTargetPoint = false;
    engine::Vector3 targetPoint;

    // Its rows of the debug panel; the faction is the team's in the pawn registry.
    void GUIDebug(const ZBPawnManager* manager) const;
};

// The level's pawn AI: the per-team records and the AI step of every active, living pawn in
// slot order. The pawn registry owns it and ticks it before the pawns' physics.
class ZBAISystem {
public:
    static constexpr float TIME_FOR_SPAWNER_REFRESH = 3.0f;  // seconds
    // Set while the pawns' AI runs: nothing moves a pawn or a target then, so per-step
    // caches keyed by stepSerial stay valid for the whole AI pass.
    static inline bool inStep = false;
    static inline uint32_t stepSerial = 0;

    float time = 0.0f;  // the round's fixed simulation time
    ZBPawnManager* manager = nullptr;
    std::vector<ZBTeamBlackboard> teamBlackboards;
    std::vector<ZBPawnType> pawnTypes;
    std::vector<float> pawnTypesOdds;
    float pawnTypesOddsTotal = 0.0f;
    bool debug = false;
    bool debugNavmeshVisible = false;

    void InitSystem(ZBPawnManager& inManager);
    // roundTime: the level's simulated round time; none keeps the system's clock.
    void ResetSystem(std::optional<float> roundTime);
    void InitPawn(ZBPawn& pawn, bool stayInPlace);
    void FixedTick(ZBPawnManager& manager, ZBStep& step);
    void FixedTickTeam(ZBStep& step, int teamIdx);
    void GUIDebug();
    // The debug rows of a team's record; nothing for a team without one.
    void GUIDebugTeam(int teamIdx) const;
    void ShowDebugNavmesh(bool show);
};
