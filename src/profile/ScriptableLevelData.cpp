#include "profile/ScriptableLevelData.h"

#include <utility>

#include "level/ZBGameModes.h"

ZB_REGISTER_ASSET(ScriptableLevelData);

void ScriptableLevelData::Fields(engine::FieldVisitor& v) {
    v.Field("levelId", levelId);
    v.Field("lvlName", lvlName);
    v.Field("fullAnalyticsId", fullAnalyticsId);
    v.Field("scenePath", scenePath);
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

void ScriptableLevelData::ResetBlockChain() {
    prevChain = std::move(currentChain);
    currentChain = HashChain();
}
