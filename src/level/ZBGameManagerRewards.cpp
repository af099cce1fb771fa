// The root's floating score texts: presentation only, nothing here feeds the simulation.
#include "core/ZBStepEvents.h"
#include "level/ZBGameManager.h"
#include "profile/ScriptableLevelData.h"

void ZBGameManager::CreateShowReward(ZBTypeSpells type, int score, const engine::Vector3& position) {
    if (const ScriptableLevelData* level = currentLevelData.Get(); level && level->hiddenUIScores) return;
    StepEvents().hud.push_back(ZBStepHudChange::RoundSpellScoreOf(static_cast<int32_t>(type), score, position));
}
