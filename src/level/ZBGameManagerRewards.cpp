// The root's floating score texts: presentation only, nothing here feeds the simulation.
#include "engine/core/Transform.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBUIAddScoreWorld.h"
#include "profile/ScriptableLevelData.h"

void ZBGameManager::CreateShowReward(ZBTypeSpells type, int score, const engine::Vector3& position) {
    if (const ScriptableLevelData* level = currentLevelData.Get(); level && level->hiddenUIScores) return;
    ZBUIAddScoreWorld* text = ZBUIAddScoreWorld::TakeFromPool();
    if (!text) return;
    text->transform()->SetPosition(position);
    text->Init(type, score);
}
