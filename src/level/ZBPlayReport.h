#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Comparisions.h"
#include "core/CoreFwd.h"
#include "core/HashChain.h"
#include "level/LevelFwd.h"
#include "level/ZBRoundScores.h"

// What one played round came to, as `zb play` prints it: one "key: value" per line, always
// in the same order, so two reports can be compared as text.
struct ZBPlayReport {
    struct StarCondition {
        ZBStarWinConditionTypes type = ZBStarWinConditionTypes::Time;
        Comparisions operation = Comparisions::Equals;
        float current = 0.0f;
        float target = 0.0f;
        bool automaticEndGame = false;
        bool held = false;
    };

    std::string level;
    bool won = false;
    // What ended the round: "goal reached", "star conditions held", "automatic star condition
    // held" or "end-game pressed"; "time limit" when it did not end (", end-game not pressed"
    // when the end-game button was showing).
    std::string reason;
    int stars = 0;
    std::vector<StarCondition> starConditions;
    int pawnsAtGoal = 0;
    int pawnsNeeded = 0;
    int deaths = 0;
    float roundTime = 0.0f;  // simulated seconds of the round (its fixed steps)
    int steps = 0;
    int hashBlocks = 0;
    uint32_t runHash = 0;

    // Reads the round as it stands now, but the star conditions of an ended round as its end
    // judged them, when it counted the stars. won needs the round Ended with the pawns needed.
    static ZBPlayReport FromRound(const ZBGameManager& gm, const std::string& level);

    std::string ToText() const;

    // One step of the simulation into the chain: step count, round state, the level's
    // generator, the player's commands the step applied, team 0's counters, every pawn in play
    // by index, every moving body of the registry in its order (hazards, physics bodies,
    // snowballs, blocks, moving grounds) and every projectile in flight, then the step's events.
    // Floats go by their bits.
    static void PushStep(const ZBGameManager& gm, const ZBStep& step, HashChain& chain);
    // Folds every block's hash in order; two runs with equal chains have equal run hashes.
    static uint32_t RunHash(const HashChain& chain);

    static const char* ConditionTypeName(ZBStarWinConditionTypes type);
    static const char* OperationName(Comparisions operation);
};
