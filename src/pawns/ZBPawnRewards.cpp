// The pawn's floating score texts, shown by the HUD after the step; the two counters the score
// entry points raise stay with the pawn.
#include "core/ZBScoreType.h"
#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawn.h"

namespace {
constexpr float kRiseAbovePoint = 1.0f;
}  // namespace

void ZBPawn::CreateShowReward(ZBScoreType scoreType, ZBTypeSpells type, int score, const engine::Vector3& position) {
    if (hiddenUIScores()) return;
    ZBStepLevel* root = manager ? manager->Level() : nullptr;
    if (!root || !root->CanScoreOfType(scoreType)) return;
    // The HUD shows the text after the step; a text near the pawn takes the score instead.
    root->StepEvents().hud.push_back(ZBStepHudChange::ScorePopupOf(
        static_cast<int32_t>(type), score, position + engine::Vector3::up * kRiseAbovePoint, physicPosition_));
}

void ZBPawn::ShowAddScore(ZBScoreType scoreType, int score, const engine::Vector3& position) {
    CreateShowReward(scoreType, ZBTypeSpells::None, score, position);
    pawnScoreValue += score;
}

void ZBPawn::ShowAddScoreSpell(ZBTypeSpells type, int score) {
    collectedSpells += score;
    CreateShowReward(ZBScoreType::spellsCasting, type, score,
                     physicPosition_ + engine::Vector3::up * (height * 0.5f + 1.0f));
}
