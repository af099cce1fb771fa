#include "profile/ScriptableLevelData.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameModes.h"
#include "profile/ScriptableActiveLevels.h"

ZB_REGISTER_ASSET(ScriptableLevelData);

void ScriptableLevelData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, levelId);
    ZB_FIELD(v, sceneRef);
    ZB_FIELD(v, scenePath);
    ZB_FIELD(v, lvlName);
    ZB_FIELD(v, fullAnalyticsId);
    ZB_FIELD(v, assignedGameMode);
    ZB_FIELD(v, introTime);
    ZB_FIELD(v, activeTimeAction);
    ZB_FIELD(v, maxDeadPlodlets);
    ZB_FIELD(v, maxActions);
    ZB_FIELD(v, amountDrain);
    ZB_FIELD(v, triesBeforeShowHintHelp);
    ZB_FIELD(v, hiddenUIScores);
    ZB_FIELD(v, maxGems);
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
