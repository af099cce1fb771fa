// The root's floating score texts: presentation only, nothing here feeds the simulation.
#include "level/ZBGameManager.h"
#include "level/ZBLevelFrameHooks.h"
#include "profile/ScriptableLevelData.h"

void ZBGameManager::CreateShowReward(ZBTypeSpells type, int score, const engine::Vector3& position) {
    if (const ScriptableLevelData* level = currentLevelData.Get(); level && level->hiddenUIScores) return;
    if (const auto show = ZBLevelFrameHooks::Installed().showScore) show(type, score, position);
}
