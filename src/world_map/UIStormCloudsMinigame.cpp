#include "world_map/UIStormCloudsMinigame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(UIStormCloudsMinigame);

void UIStormCloudsMinigame::ForceRewardOnNextClick(engine::DataAsset* reward) {
    const bool onBoard = reward && std::any_of(rewards.begin(), rewards.end(),
                                               [reward](const auto& r) { return r && r->name == reward->name; });
    if (!onBoard) {
        engine::Log::Warning("Trying to force a storm-cloud reward that the board does not hold: " +
                             (reward ? reward->name : std::string("None")));
        return;
    }
    forcedReward = reward;
}
