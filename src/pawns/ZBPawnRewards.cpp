// The pawn's floating score texts: presentation only, apart from the two counters the score
// entry points raise.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level/ZBGameManager.h"
#include "level/ZBRoundScores.h"
#include "level_ui/ZBUIAddScoreWorld.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"

namespace {
constexpr float kMergeDistance = 4.0f;  // world units from the pawn
constexpr float kRiseAbovePoint = 1.0f;
}  // namespace

void ZBPawn::CreateShowReward(ZBScoreType scoreType, ZBTypeSpells type, int score, const engine::Vector3& position) {
    if (hiddenUIScores()) return;
    ZBGameManager* root = ZBGameManager::Instance();
    if (root && !root->CanScoreOfType(scoreType)) return;
    ZBPawnManager* pawns = ZBPawnManager::Instance();
    if (pawns) {
        // The last listed text wins, so a burst of scores keeps feeding the newest one.
        for (auto it = pawns->currUIAddScore.rbegin(); it != pawns->currUIAddScore.rend(); ++it) {
            ZBUIAddScoreWorld* text = it->Get();
            if (!text || !text->isActive || text->typeSpell != type || !text->gameObject()->activeInHierarchy())
                continue;
            if (engine::Vector3::Distance(text->transform()->position(), physicPosition_) < kMergeDistance) {
                text->AddScore(score);
                return;
            }
        }
    }
    ZBUIAddScoreWorld* text = ZBUIAddScoreWorld::TakeFromPool();
    if (!text) return;
    text->transform()->SetPosition(position + engine::Vector3::up * kRiseAbovePoint);
    text->Init(type, score);
    if (pawns) pawns->currUIAddScore.emplace_back(text);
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
