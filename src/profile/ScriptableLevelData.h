#pragma once

#include <string>

#include "core/HashChain.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBGameModeData;

// The definition of one level: its ids, its scene, its game mode and the limits the level
// root reads when the level starts.
class ScriptableLevelData : public engine::DataAsset {
    ZB_TYPE(ScriptableLevelData, engine::DataAsset)
public:
    std::string levelId;
    std::string lvlName;
    std::string fullAnalyticsId;
    std::string scenePath;  // as the scene manager loads it: "scenes/<name>"
    engine::Ref<ZBGameModeData> assignedGameMode;
    float introTime = 0.0f;
    float activeTimeAction = 0.0f;
    int maxDeadPlodlets = 0;
    int maxActions = 0;
    float amountDrain = 0.3f;  // pool units a draining goal loses per second
    int triesBeforeShowHintHelp = 0;
    bool hiddenUIScores = false;
    int maxGems = 0;  // also written by the level root once it has counted the level's gems

    // The run's hash chains: not saved, live only as long as the asset is cached.
    HashChain currentChain;
    HashChain prevChain;
    int firstMismatch = -1;

    void Fields(engine::FieldVisitor& v) override;

    // A new chain for the next round; the one just recorded becomes the previous one.
    void ResetBlockChain();
};
