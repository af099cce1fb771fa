#pragma once

#include <cstdint>
#include <string_view>

#include <vector>

#include "core/Comparisions.h"
#include "core/ZBScoreType.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBDamageTypes.h"

class ZBGameManager;

enum class ZBStarWinConditionTypes : int32_t { Time = 0, EspecialPawnDeath = 1, PlodletDeath = 2, Efficiency = 3, Actions = 4 };

// One star condition of the level, held by the game mode's end-game rule.
struct ZBStarWinningCondition {
    ZBStarWinConditionTypes type = ZBStarWinConditionTypes::Time;
    Comparisions operation = Comparisions::Equals;
    bool automaticEndGame = false;  // ends the round as soon as it holds, once a goal is winning
    float value = 0.0f;             // the target of EspecialPawnDeath and Efficiency only

    void Fields(engine::FieldVisitor& v);

    // Both read the level root; 0 without one.
    float GetConditionValue(const ZBGameManager* root) const;
    float GetValue(const ZBGameManager* root) const;
    bool Evaluate(const ZBGameManager* root) const;
};

// Skeleton pawns that died from the same damage source near the same spot; it scores once
// every one of them has rebuilt itself.
struct ZBGameSpellsCondition {
    ZBDamageFrom damageType = ZBDamageFrom::Undefined;
    std::vector<engine::Ref<ZBPawn>> pawns;
    engine::Vector3 positionCondition{};  // where the group's first pawn died
};

// The Leap and God Speed pawns of one recount, alive and out of the goal.
struct ZBRoundSpellCounts {
    int leap = 0;
    int leapsInJump = 0;
    int godSpeed = 0;
    int godSpeedReady = 0;  // covered their scoring distance
    int godSpeedSpent = 0;  // spent their stamina
};

enum class MissionStatus : int32_t { Start = 0, PowerUnlock = 1, Bonus = 2, HighScore = 3, WayPoint = 4, Exit = 5 };

// The text the analytics backend expects; empty for an unknown status.
std::string_view MissionStatusText(MissionStatus status);

// The exit status names of an end; a lost round must not read as a win in the mission funnel.
inline constexpr std::string_view kExitVictory = "victory";
inline constexpr std::string_view kExitDefeat = "defeat";
