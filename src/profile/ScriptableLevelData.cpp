#include "profile/ScriptableLevelData.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameModes.h"
#include "profile/ScriptableActiveLevels.h"

ZB_REGISTER_ASSET(ScriptableLevelData);

void ScriptableLevelData::Fields(engine::FieldVisitor& v) {
    v.Field("levelId", levelId);
    v.Field("sceneRef", sceneRef);
    v.Field("scenePath", scenePath);
    v.Field("lvlName", lvlName);
    v.Field("fullAnalyticsId", fullAnalyticsId);
    v.Field("assignedGameMode", assignedGameMode);
    v.Field("introTime", introTime);
    v.Field("activeTimeAction", activeTimeAction);
    v.Field("maxDeadPlodlets", maxDeadPlodlets);
    v.Field("maxActions", maxActions);
    v.Field("amountDrain", amountDrain);
    v.Field("triesBeforeShowHintHelp", triesBeforeShowHintHelp);
    v.Field("hiddenUIScores", hiddenUIScores);
    v.Field("maxGems", maxGems);
}

void ScriptableLevelData::OnLoaded() {
    if (!sceneRef.IsSet()) engine::Log::Warning("Level Data has no level reference: " + resourceName());
}

ScriptableLevelData* ScriptableLevelData::Get(std::string_view levelId) {
    const ScriptableActiveLevels* levels = ScriptableActiveLevels::Get();
    return levels ? levels->GetLevelData(levelId) : nullptr;
}

void ScriptableLevelData::ResetBlockChain() {
    prevChain = std::move(currentChain);
    currentChain = HashChain();
}
