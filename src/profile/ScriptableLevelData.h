#pragma once

#include <string>
#include <string_view>

#include "core/HashChain.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"

// A reference to a scene, by the path the scene manager loads it from ("scenes/<name>").
struct ZBSceneReference {
    std::string scenePath;

    bool IsSet() const { return !scenePath.empty(); }
    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, scenePath); }
};

// The definition of one level: its ids, its scene, its game mode and the limits the level
// root reads when the level starts.
class ScriptableLevelData : public engine::DataAsset {
    ZB_TYPE(ScriptableLevelData, engine::DataAsset)
public:
    std::string levelId;
    ZBSceneReference sceneRef;  // the scene the level is played in
    std::string scenePath;      // a second path text, kept with the data; loading goes by sceneRef
    std::string lvlName;
    std::string fullAnalyticsId;
    engine::Ref<ZBGameModeData> assignedGameMode;
    float introTime = 0.0f;
    float activeTimeAction = 10.0f;
    int maxDeadPlodlets = 10;
    int maxActions = 10;
    float amountDrain = 0.3f;  // pool units a draining goal loses per second
    int triesBeforeShowHintHelp = 3;
    bool hiddenUIScores = false;
    int maxGems = 0;  // also written by the level root once it has counted the level's gems

    // The run's hash chains: not saved, live only as long as the asset is cached.
    HashChain currentChain;
    HashChain prevChain;
    int firstMismatch = -1;

    void Fields(engine::FieldVisitor& v) override;
    // Warns about a level without a scene: it cannot be played.
    void OnLoaded() override;

    // The level of that id in the level list, or null.
    static ScriptableLevelData* Get(std::string_view levelId);

    // A new chain for the next round; the one just recorded becomes the previous one.
    void ResetBlockChain();
};
