/*
 * Counts the pawns of one faction that enter a goal and shows progress through graphics, a fill
 * and a text. Init comes first: it clears the previous round and takes the number of pawns needed
 * from the level's rules. OnVolumePawnEnter then raises pawnCount, and FixedTick lowers it where
 * the rules allow draining. The count is a float because a drain takes fractions of a pawn, so the
 * win test uses its floor.
 */
#include "level_objects/ZBPawnCounter.h"

#include <algorithm>
#include <cmath>

#include "ai/ZBPawnAI.h"
#include "core/ZBStep.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "profile/ScriptableLevelData.h"

ZB_REGISTER_COMPONENT(ZBPawnCounter);

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* go = object.Get()) go->SetActive(visible);
}
}  // namespace

void ZBPawnCounter::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, volume);
    ZB_FIELD(v, filter);
    ZB_FIELD(v, changePoolCenter);
    ZB_FIELD(v, poolCenter);
    ZB_FIELD(v, infoTextCount);
    ZB_FIELD(v, isIncremental);
    ZB_FIELD(v, portalVfxFinish);
    ZB_FIELD(v, portalFbxFinish);
    ZB_FIELD(v, delayToEnableFbx);
    ZB_FIELD(v, vfxProgress);
    ZB_FIELD(v, delayToDrain);
}

void ZBPawnCounter::Validate() {
    if (!changePoolCenter) ResetCenterOfPool();
    if (!volume) volume = GetComponent<ZBTargetVolume>();
}

void ZBPawnCounter::ResetCenterOfPool() { poolCenter = transform()->position(); }

// Pawns per progress graphic, rounded down: 10 pawns over 3 graphics give 3, so they light at 3, 6
// and 9. No graphics gives 0 instead of a division by zero.
int ZBPawnCounter::ProgressStep() const {
    return vfxProgress.empty() ? 0 : pawnsToWin / static_cast<int>(vfxProgress.size());
}

float ZBPawnCounter::FillOfCount() const {
    // A level that needs no pawns is full from the start rather than dividing by zero.
    return pawnsToWin > 0 ? pawnCount / static_cast<float>(pawnsToWin) : 1.0f;
}

void ZBPawnCounter::OnVolumePawnEnter(ZBPawn& pawn) {
    if (!pawn.IsBasicPawn()) return;
    const ZBGameManager* gm = root.Get();
    const bool uniquePawns = !gm || gm->rules().pawnScoreNeedsUniquePawns;
    // A pawn that re-enters is counted again only if the rules drop the uniqueness demand; without
    // a manager the demand holds.
    if (uniquePawns && std::find(pawnsEntered.begin(), pawnsEntered.end(), &pawn) != pawnsEntered.end()) return;
    if (pawn.faction != filter) return;

    pawnsEntered.emplace_back(&pawn);
    pawnScoreSum += pawn.pawnScoreValue;
    pawnCount += 1.0f;

    pawn.win = true;
    pawn.movement->SetCurrentGround(nullptr);
    pawn.movement->SetNextGround(nullptr, false);
    ResetCenterOfPool();
    pawn.ai2->SetGoal(poolCenter, true);

    const int counted = static_cast<int>(std::floor(pawnCount));
    // Stays set even if the count later drains; only Init clears it.
    if (counted >= pawnsToWin) goalIsWin = true;

    if (isIncremental && enableGoal) {
        const int step = ProgressStep();
        for (int k = 1; k <= kProgressSteps; ++k) {
            if (pawnCount < static_cast<float>(k * step)) continue;
            // The loop runs to a fixed number of steps, so the list's size is checked before
            // indexing.
            if (k <= static_cast<int>(vfxProgress.size())) Show(vfxProgress[static_cast<size_t>(k - 1)], true);
            SetFill(FillOfCount());
        }
    }

    if (portalVfxFinish && enableGoal && counted >= pawnsToWin) {
        Show(portalVfxFinish, true);
        StartRoutine(ShowFinishAfterDelay());
        // Makes the finish play once per Init.
        enableGoal = false;
    }

    UpdatePawnsToWinInfo();
    // Each counted pawn restarts the wait before the next drain.
    currDelayToDrain = 0.0f;
}

engine::Routine ZBPawnCounter::ShowFinishAfterDelay() {
    co_await engine::WaitForSeconds{delayToEnableFbx};
    Show(portalFbxFinish, true);
}

void ZBPawnCounter::Init(ZBGameManager* level) {
    root = level;
    pawnCount = 0.0f;
    pawnsEntered.clear();
    pawnScoreSum = 0;
    goalIsWin = false;
    enableGoal = true;
    if (const ZBGameManager* gm = root.Get()) pawnsToWin = gm->rules().plodletsCountNeededToWin;

    if (static_cast<int>(vfxProgress.size()) < pawnsToWin)
        engine::Log::Warning("ERROR: setted pawns to win is more than the graphics available for the goal", this);

    UpdatePawnsToWinInfo();

    if (portalVfxFinish) {
        // Routines stop before the graphics are hidden, or a pending ShowFinishAfterDelay would
        // show the finish in the new round.
        StopAllRoutines();
        Show(portalVfxFinish, false);
        Show(portalFbxFinish, false);
        for (const auto& graphic : vfxProgress) Show(graphic, false);
    }
    SetFill(0.0f);
}

void ZBPawnCounter::UpdatePawnsToWinInfo() {
    Show(infoTextCount, true);
    textInfoPawnsInGoal =
        std::to_string(static_cast<int>(std::floor(pawnCount))) + "/" + std::to_string(pawnsToWin);
}

void ZBPawnCounter::FixedTick(ZBStep& step) {
    // The game mode's rule and the level's rate, read where they live: nothing copies them here.
    const ZBGameManager* gm = root.Get();
    if (!gm || !gm->rules().drainGoal.canDrainGoal) return;
    // A full goal is held at full and no longer drains.
    if (pawnCount >= static_cast<float>(pawnsToWin)) {
        pawnCount = static_cast<float>(pawnsToWin);
        SetFill(1.0f);
        return;
    }
    currDelayToDrain += step.deltaTime;
    if (currDelayToDrain < delayToDrain) return;
    // The timer restarts with every drain, so one step's worth leaves per delay. With steps of
    // 0.25 s, a delay of 1 s and a drain of 2, every fourth step takes 0.5 pawn.
    currDelayToDrain = 0.0f;
    if (pawnCount <= 0.0f) {
        pawnCount = 0.0f;
        return;
    }
    const ScriptableLevelData* level = gm->currentLevelData.Get();
    pawnCount -= (level ? level->amountDrain : 0.0f) * step.deltaTime;

    const int progressStep = ProgressStep();
    for (int k = 1; k <= kProgressSteps; ++k) {
        // Mirrors the pass in OnVolumePawnEnter: graphics whose threshold now lies above the count
        // go dark.
        if (pawnCount >= static_cast<float>(k * progressStep)) continue;
        if (k <= static_cast<int>(vfxProgress.size())) Show(vfxProgress[static_cast<size_t>(k - 1)], false);
        SetFill(FillOfCount());
    }
}
