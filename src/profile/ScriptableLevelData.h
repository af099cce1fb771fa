#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/HashChain.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBConditionsGroup.h"
#include "profile/ZBCameraConfiguration.h"
#include "profile/ZBPuzzleProgressData.h"
#include "profile/ProfileFwd.h"

class ZBGameModeData;  // the level names its mode by handle

// A reference to a scene, by the path the scene manager loads it from ("scenes/<name>").
struct ZBSceneReference {
    std::string scenePath;

    bool IsSet() const { return !scenePath.empty(); }
    void Fields(engine::FieldVisitor& v) { ZB_FIELD(v, scenePath); }
};

enum class LevelDifficult : int32_t { Hard = 0, Mid = 1, Easy = 2 };

// How the scene transition into the level looks.
struct SceneTransitionIn {
    engine::Color background;
    bool showName = false;
    bool showDecoration = false;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, background);
        ZB_FIELD(v, showName);
        ZB_FIELD(v, showDecoration);
    }
};

// The definition of one level: its ids, its scene, its game mode and the limits the level
// root reads when the level starts.
class ScriptableLevelData : public engine::DataAsset {
    ZB_TYPE(ScriptableLevelData, engine::DataAsset)
public:
    int32_t idx = 0;  // position in the level list, kept by the list's validation
    std::string levelId;
    ZBSceneReference sceneRef;  // the scene the level is played in
    std::string scenePath;      // a second path text, kept with the data; loading goes by sceneRef
    ZBConditionsGroup conditionToOpen;
    LevelDifficult difficult = LevelDifficult::Hard;
    std::string lvlName;
    engine::loc::LocalizedString lvlNameLocalizeString;
    ZBPuzzleProgressData puzzleSolutionData;
    std::string fullAnalyticsId;  // written by the island list's validation
    bool isMainLevel = true;
    engine::Ref<ZBGameModeData> assignedGameMode;
    engine::Ref<ZBCameraConfiguration> cameraConfiguration;  // the level camera's limits and speeds
    float introTime = 0.0f;
    float activeTimeAction = 10.0f;
    int32_t maxDeadPlodlets = 10;
    int32_t maxActions = 10;
    float amountDrain = 0.3f;  // pool units a draining goal loses per second
    int32_t maxGems = 0;       // also written by the level root once it has counted the level's gems
    bool isFirstTimeRequiredSpell = false;  // the level needs its spells the first time it is played
    std::vector<engine::Ref<ZBSpells>> spellRequired;
    bool unlockSpellByTutorial = false;
    bool Hidden = false;  // left out of an island's star sum when asked
    bool HidTopUI = false;
    bool hiddenBoons = false;
    bool hiddenUIScores = false;
    int32_t triesBeforeShowHintHelp = 3;
    SceneTransitionIn transitionIn;

    // The run's hash chains: not saved, live only as long as the asset is cached.
    HashChain prevChain;
    HashChain currentChain;
    int32_t indent = 0;
    int32_t firstMismatch = -1;

    void Fields(engine::FieldVisitor& v) override;
    // Refuses puzzle steps that name no condition.
    void Validate(engine::ValidationContext& ctx) override;
    // Warns about a level without a scene: it cannot be played.
    void OnLoaded() override;

    // The level of that id in the level list, or null.
    static ScriptableLevelData* Get(std::string_view levelId);

    // "idx: <levelId> + Name: <lvlName>", for logs.
    std::string ToString() const;

    // A new chain for the next round; the one just recorded becomes the previous one.
    void ResetBlockChain();
    // Records the value at the current indent and notes the first block that differs from
    // the previous round.
    void PushAndCheck(std::string_view id, int32_t inValue);
    void Indent(std::string_view id, int32_t amount);
};
