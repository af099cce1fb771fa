#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The storm-cloud minigame's saved state, kept in the profile: one board per bonus bridge.

struct RewardOption {
    int32_t rewardIdxOnCloudScriptable = 0;
    bool claimed = false;
};

struct StormCloudRewardsOptions {
    int64_t nextRewardsRewindTimeInMillis = 0;  // Unix ms
    std::vector<RewardOption> rewardOptions;
    int32_t playerRemainingThunders = 0;
};

struct StormCloudBonusMapProgress {
    std::string bonusMapMinigameId;
    StormCloudRewardsOptions stormCloudMinigameOptions;
};

struct StormCloudPlayerMinigames {
    bool firstInteraction = true;
    std::vector<StormCloudBonusMapProgress> stormCloudBonusMapProgresses;
};
