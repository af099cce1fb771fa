#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "profile/ZBQuestTypes.h"

// One offered challenge of a god and its progress.
struct ZBQuestInventoryChallenge {
    QuestChallenge questId = QuestChallenge{};
    int32_t amount = 0;
    int32_t bigChestProgress = 1;
    float goal = 0.0f;
    std::string level;
    std::string spell;
    bool completed = false;
    bool claimed = false;
    bool showsInAfterAction = true;
    int32_t reward = -1;
};

struct ZBQuestInventoryGod {
    QuestGod god = QuestGod::Zeus;
    std::vector<ZBQuestInventoryChallenge> challenges;
    int32_t claimedQuestAmount = 0;
    int32_t bigClaimedQuestAmount = 0;
    int32_t completedQuestAmount = 0;
};

// The player's quests, kept in the profile.
struct ZBQuestInventory {
    int64_t lastDailyQuestStart = 0;  // Unix ms
    int64_t lastQuestStart = 0;       // Unix ms
    int32_t levelPerfectCombo = 0;
    bool completeTutorialQuest = false;
    bool dailyQuestsSelected = false;
    std::vector<ZBQuestInventoryGod> gods;

    // Clears the spells cast in the round.
    void RegisterRoundStart() {}
};
