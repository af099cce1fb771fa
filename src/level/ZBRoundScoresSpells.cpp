// The spell passes of the round recount: Leap, God Speed and Skeleton scores.
#include <algorithm>

#include "level/ZBGameManager.h"
#include "core/ZBStepEvents.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBPawnSkeleton.h"
#include "profile/ZBSpells.h"
#include "profile/ScriptableLevelData.h"

namespace {

constexpr float kSkeletonGroupRadius = 10.0f;  // world units from the group's first death

bool Drowned(const ZBLifeController& life) {
    return life.lastReceivedDamagedFromType == ZBDamageFrom::OutYZone ||
           life.lastReceivedDamagedFromType == ZBDamageFrom::Water;
}

// In play, out of the goal and not dead: the pawns a spell pass scores.
bool Scorable(const ZBPawnManager& pawns, int i, const ZBPawn& pawn) {
    if (!pawns.IsPawnInPlay(i) || pawn.inFinalGoal) return false;
    const ZBLifeController& life = *pawn.lifeController;
    return !(life.IsDead() && life.canDie);
}

}  // namespace

void ZBGameManager::CountPawnSpells(const ZBPawn& pawn, ZBRoundSpellCounts& counts) {
    const ZBPawnMovement& movement = *pawn.movement;
    for (const ZBSpells* spell : pawn.getSpellsApplied()) {
        if (!spell) continue;
        if (spell->typeSpell == ZBTypeSpells::Leap) {
            counts.leap += 1;
            if (movement.inJump) counts.leapsInJump += 1;
        } else if (spell->typeSpell == ZBTypeSpells::GodSpeed) {
            counts.godSpeed += 1;
            if (movement.deltaDistanceSpell > movement.movementDistanceToScore) counts.godSpeedReady += 1;
            if (movement.deltaGodSpeedStamina > movement.godSpedStamina) counts.godSpeedSpent += 1;
        }
    }
}

void ZBGameManager::GatherSkeletonGroup(ZBPawn& pawn) {
    if (pawn.pawnType != ZBPawnType::PawnSkeleton) return;
    const ZBLifeController& life = *pawn.lifeController;
    if (!life.IsDead() || Drowned(life)) return;
    const auto group =
        std::find_if(spellSkeletonConditions.begin(), spellSkeletonConditions.end(),
                     [&](const ZBGameSpellsCondition& g) { return g.damageType == life.lastReceivedDamagedFromType; });
    if (group == spellSkeletonConditions.end()) {
        spellSkeletonConditions.push_back({life.lastReceivedDamagedFromType, {&pawn}, pawn.physicPosition()});
        return;
    }
    // A pawn farther off joins no group.
    if (engine::Vector3::Distance(group->positionCondition, pawn.physicPosition()) >= kSkeletonGroupRadius) return;
    const bool held = std::any_of(group->pawns.begin(), group->pawns.end(),
                                  [&](const engine::Ref<ZBPawn>& p) { return p.Get() == &pawn; });
    if (!held) group->pawns.emplace_back(&pawn);
}

void ZBGameManager::ScoreRoundSpells(const ZBRoundSpellCounts& counts) {
    ZBPawnManager* pawns = pawnManager.Get();
    if (!pawns) return;
    const ScriptableLevelData* level = currentLevelData.Get();
    // A level that hides its scores counts no spells, so these passes would score every step.
    const bool countsSpells = !(level && level->hiddenUIScores);

    // God Speed: once every God Speed pawn has covered its scoring distance. With none counted no
    // pawn holds the spell, and the pass would walk every pawn for nothing each step.
    if (countsSpells && counts.godSpeed > 0 && counts.godSpeedReady >= counts.godSpeed) {
        int score = 0;
        int scored = 0;
        bool removed = false;
        engine::Vector3 sum{};
        for (int i = 0; i < pawns->numPawns; ++i) {
            ZBPawn* pawn = pawns->GetPawnAt(i);
            if (!pawn || !Scorable(*pawns, i, *pawn) || !pawn->HasSpellTypeApplied(ZBTypeSpells::GodSpeed)) continue;
            score = pawn->GetScoreSpell(ZBTypeSpells::GodSpeed);
            ZBPawnMovement& movement = *pawn->movement;
            movement.deltaDistanceSpell = 0.0f;
            scored += 1;
            sum += pawn->physicPosition();
            if (counts.godSpeedSpent >= counts.godSpeed) {
                movement.deltaGodSpeedStamina = 0.0f;
                pawn->RemoveSpellApplied(ZBTypeSpells::GodSpeed);
                removed = true;
            }
        }
        if (scored >= 1 && TryToScore(score, ZBScoreType::spellsCasting, ZBTypeSpells::GodSpeed, 0))
            CreateShowReward(ZBTypeSpells::GodSpeed, score, sum / static_cast<float>(scored));
        if (removed) {
            pawns->GatherSelectedPawnsFromSpells();
            StepEvents().hud.push_back(ZBStepHudChange::SpellBarRefreshOf());
        }
    }

    // Leap: once every Leap pawn is in a jump; the spell stays on the pawns.
    if (countsSpells && counts.leap > 0 && counts.leapsInJump >= counts.leap) {
        int score = 0;
        int scored = 0;
        engine::Vector3 sum{};
        for (int i = 0; i < pawns->numPawns; ++i) {
            ZBPawn* pawn = pawns->GetPawnAt(i);
            if (!pawn || !Scorable(*pawns, i, *pawn) || !pawn->HasSpellTypeApplied(ZBTypeSpells::Leap)) continue;
            score = pawn->GetScoreSpell(ZBTypeSpells::Leap);
            pawn->movement->inJump = false;
            scored += 1;
            sum += pawn->physicPosition();
        }
        if (scored >= 1 && TryToScore(score, ZBScoreType::spellsCasting, ZBTypeSpells::Leap, 0))
            CreateShowReward(ZBTypeSpells::Leap, score, sum / static_cast<float>(scored));
    }

    // Skeleton: the first group whose pawns have all rebuilt themselves scores; one a step.
    for (size_t g = 0; g < spellSkeletonConditions.size(); ++g) {
        ZBGameSpellsCondition& group = spellSkeletonConditions[g];
        int revived = 0;
        const ZBPawn* scorer = nullptr;
        for (size_t k = 0; k < group.pawns.size(); ++k) {
            ZBPawn* pawn = group.pawns[k].Get();
            if (!pawn || Drowned(*pawn->lifeController)) {
                group.pawns.erase(group.pawns.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
            if (!pawn->lifeController->IsDead()) {
                const ZBPawnSkeleton* skeleton = pawn->skeletonBehaviour.Get();
                revived += skeleton && skeleton->revived ? 1 : 0;
            }
            if (revived == static_cast<int>(group.pawns.size())) scorer = pawn;
        }
        if (revived < static_cast<int>(group.pawns.size())) continue;
        // A group that lost a pawn or emptied in this step has no pawn to score from: it just goes.
        if (scorer) {
            const int score = scorer->GetScoreSpell(ZBTypeSpells::Skeleton);
            if (TryToScore(score, ZBScoreType::spellsCasting, ZBTypeSpells::Skeleton, 0))
                CreateShowReward(ZBTypeSpells::Skeleton, score, scorer->physicPosition());
        }
        spellSkeletonConditions.erase(spellSkeletonConditions.begin() + static_cast<std::ptrdiff_t>(g));
        break;
    }
}
