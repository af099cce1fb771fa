#pragma once

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The storm-cloud mini-game window of a bonus bridge. A stand-in (docs/STAND-INS.md): its
// board is the list of rewards it offers, and the next tap's forced reward is only kept.
class UIStormCloudsMinigame : public engine::Script {
    ZB_TYPE(UIStormCloudsMinigame, engine::Script)
public:
    std::vector<engine::Ref<engine::DataAsset>> rewards;
    engine::Ref<engine::DataAsset> forcedReward;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, rewards); }

    // The next cloud tapped gives this reward; warns when the board has none such.
    void ForceRewardOnNextClick(engine::DataAsset* reward);
};
