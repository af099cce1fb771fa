/*
 * Carries a builder's action from the order to the changed board. SetBuilderAction records the
 * action and its point, SendPosition picks the reachable point and sends the pawn there, and
 * BuildPlanks or RecollectPlanks does the work once the pawn stands still. Both switch the tile
 * group's objects and its solid flag, adjust the shared stock and end in FinishAction, which
 * announces the change and clears the order. The stock is two numbers on the pawn manager, the
 * budget and the planks in use, so one builder's work changes what the others can afford.
 */
#include "pawns/ZBPawnBuilder.h"

#include <algorithm>
#include <string>

#include "ai/ZBBTTask_GetNavPath.h"
#include "ai/ZBPawnAI.h"
#include "board/ZBGround.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "board/ZBTileGroup.h"
#include "core/ZBAttributeController.h"
#include "core/ZBMath.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"

namespace {

constexpr float kBoardChangeRadius = 8.0f;
// Starting value of the search in SendPosition; only a path with fewer tiles than this can be
// chosen.
constexpr int kNoPath = 1000;

// An unset reference is skipped, so the objects handed to it are optional.
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* go = object.Get()) go->SetActive(visible);
}

}  // namespace

void ZBPawnBuilder::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, initialDelay);
    ZB_FIELD(v, limitObjectsAmount);
    ZB_FIELD(v, planksCostPerBuilding);
    ZB_FIELD(v, builderSpeedRotation);
    ZB_FIELD(v, plankObjectReplacement);
    ZB_FIELD(v, planksToCarry);
    ZB_FIELD(v, yMinToAction);
    ZB_FIELD(v, yMaxToAction);
    ZB_FIELD(v, maxDistanceToAction);
}

void ZBPawnBuilder::Validate(engine::ValidationContext& ctx) {
    // A negative cost would grow the stock with every build.
    if (planksCostPerBuilding < 0) {
        ctx.Reject("planksCostPerBuilding", "must not be negative, got " + std::to_string(planksCostPerBuilding));
        ctx.Restore("planksCostPerBuilding", planksCostPerBuilding);
    }
}

// Accepts null, which leaves the builder idle: its step and its actions check for an owner first.
// The shared budget is not touched here.
void ZBPawnBuilder::Init(ZBPawn* inOwner) {
    pawnOwner = inOwner;
    pawnIndex = inOwner ? inOwner->pawnIndex : -1;
    pawnMovement = inOwner ? inOwner->movement.Get() : nullptr;
    buildCooldownTimer = 0.0f;
    endedInitialDelay = false;
    currentAction = BuilderActions::None;
    ClearPoints();
}

void ZBPawnBuilder::CatchAllAttributesToLocalVariables(ZBAttributeController& attributes, ZBPawnManager* manager) {
    // The first builder refreshed after the manager's reset fixes the budget for all of them.
    if (!manager || manager->maxBuilderPlanks != -1) return;
    // Stays 0 if the read does not write it. The cast below drops fractions, so 7.9 becomes 7
    // planks.
    float budget = 0.0f;
    attributes.ReadValue(ZBStatsList::PAWN_BUILDER_MAX_OBJ_INSTANCE, budget);
    manager->maxBuilderPlanks = static_cast<int>(budget);
    manager->currBuildedPlanks = 0;
}

void ZBPawnBuilder::FixedTick(ZBStep& step) {
    if (!pawnOwner) return;
    // The marks of the bound point are switched off on each step while the pawn is dead, since
    // nothing else here would remove them.
    if (pawnOwner->IsDead()) {
        if (ZBPointOfInterestForPawns* vfx = currentPOIVFX.Get()) vfx->DeactiveAllBuilderEffect();
        return;
    }
    if (pawnOwner->win) return;
    // The step that completes the delay returns as well, so the carried planks are first updated
    // on the step after it.
    if (!endedInitialDelay) {
        buildCooldownTimer += step.deltaTime;
        if (buildCooldownTimer >= initialDelay) endedInitialDelay = true;
        return;
    }
    // Must run before the loop: under a limit it refreshes numAvailablePlanks, which the loop
    // reads. With 2 builds left, the planks at index 0 and 1 show and the rest hide.
    const bool canBuild = CheckEnoughPlanksToBuild(step.pawns);
    for (size_t i = 0; i < planksToCarry.size(); ++i)
        Show(planksToCarry[i], numAvailablePlanks >= static_cast<int>(i) + 1);
    Show(plankObjectReplacement, !canBuild);
}

bool ZBPawnBuilder::CheckEnoughPlanksToBuild() { return CheckEnoughPlanksToBuild(Registry()); }

ZBPawnManager* ZBPawnBuilder::Registry() const { return pawnOwner ? pawnOwner->manager : nullptr; }

bool ZBPawnBuilder::CheckEnoughPlanksToBuild(const ZBPawnManager* manager) {
    if (!limitObjectsAmount) return true;
    if (!manager) return false;
    const int left = manager->maxBuilderPlanks - manager->currBuildedPlanks;
    // Counts builds, not single planks: a budget of 10 with 5 in use and a cost of 2 leaves 5,
    // which is 2 builds. With 1 left it is 0 and the answer is false. A cost of 0 is kept out of
    // the division.
    numAvailablePlanks = planksCostPerBuilding != 0 ? left / planksCostPerBuilding : 0;
    return left >= planksCostPerBuilding;
}

// Only records the order. The checks come when it is carried out, where the point passed in is
// compared with the one stored here.
void ZBPawnBuilder::SetBuilderAction(BuilderActions inAction, ZBPointOfInterestForPawns* inPOI,
                                     ZBPointOfInterestForPawns* inPOIVFX) {
    currentAction = inAction;
    currentPOIAction = inPOI;
    currentPOIVFX = inPOIVFX;
}

void ZBPawnBuilder::ClearPoints() {
    currentPOIAction = nullptr;
    currentPOIVFX = nullptr;
}

bool ZBPawnBuilder::CanAct() const {
    if (!pawnOwner || pawnOwner->IsDead() || pawnOwner->win) return false;
    // A pawn without a movement component counts as standing still.
    return !(pawnMovement && pawnMovement->isMoving);
}

void ZBPawnBuilder::SendPosition(const engine::Vector3& targetPos,
                                 std::vector<ZBNearestSortingPOIs>& inNearestSortingPOIs) {
    if (!pawnOwner) return;
    // The order decides ties: the comparison below is strict, so of two equally short paths the
    // earlier entry wins.
    ZBNearestSortingPOIs::SortByDistance(inNearestSortingPOIs);
    ZBPawnBlackboard* bb = pawnOwner->ai2 ? pawnOwner->ai2->blackboard.get() : nullptr;
    const engine::Vector3 start = pawnOwner->physicPosition();
    const engine::Vector3 direction = ZBMath::GetFixDirection(pawnOwner->GetForwardDirVector());
    bool reachable = false;
    int shortest = kNoPath;
    engine::Vector3 chosenPosition{};
    for (const ZBNearestSortingPOIs& entry : inNearestSortingPOIs) {
        ZBPointOfInterestForPawns* poi = entry.currentPOI;
        // Without a blackboard every entry is skipped, and the order ends in the cancel branch
        // below.
        if (!poi || !bb) continue;
        const engine::Vector3 at = poi->transform()->position();
        bool foundGoal = false;
        // Overwritten for each candidate, so afterwards it holds the last path computed, not
        // necessarily the chosen one.
        tileList = ZBBTTask_GetNavPath::CalculatePath(start, at, *bb, direction, foundGoal, true);
        const int length = static_cast<int>(tileList.size());
        // Fewer than two tiles is not a walk, so such a point does not count as reachable. Lengths
        // 1, 6 and 4 choose the third.
        if (length < 2) continue;
        reachable = true;
        if (length < shortest) {
            shortest = length;
            currentPOIAction = poi;
            chosenPosition = at;
        }
    }
    ZBPawnManager* manager = Registry();
    if (reachable && currentPOIAction) {
        if (manager) manager->SendPawnsTo(chosenPosition - engine::Vector3::up, 1.0f, engine::Vector3::zero);
        return;
    }
    if (manager) manager->ShowCantSendPawns(targetPos + engine::Vector3::up * 4.0f);
    // Has to come before ClearPoints, which drops the reference to this point.
    if (ZBPointOfInterestForPawns* poi = currentPOIAction.Get()) poi->restartEffect = true;
    currentAction = BuilderActions::None;
    ClearPoints();
    pawnOwner->currActionType = ZBPawnActionsTypes::NONE;
}

// Uses pawnOwner unchecked, so callers must have passed CanAct. They also set the gap's solid flag
// first, so that the path refresh and the level notice work on the changed board.
void ZBPawnBuilder::FinishAction(ZBTileGroup& group) {
    engine::Vector3 toGroup = group.transform()->position() - pawnOwner->physicPosition();
    // Flattened so that a height difference does not tilt the turn.
    toGroup.y = 0.0f;
    pawnOwner->StartChangeRotation(builderSpeedRotation, toGroup);
    ZBPawnManager* manager = Registry();
    if (ZBStepLevel* root = manager ? manager->Level() : nullptr) root->RefreshSpawnToGoalPath();
    if (ZBLevelContext* level = manager ? manager->LevelContext() : nullptr)
        level->LevelChanged(pawnOwner->physicPosition(), kBoardChangeRadius);
    currentAction = BuilderActions::None;
    ClearPoints();
    pawnOwner->currActionType = ZBPawnActionsTypes::NONE;
    if (manager) manager->CountPlayerAction();
}

bool ZBPawnBuilder::BuildPlanks(ZBPointOfInterestForPawns* POIActivated, ZBPointOfInterestForPawns* POIActivatedVfx) {
    // The point must be the one the order is bound to; reaching another builder point on the way
    // builds nothing.
    if (!CanAct() || currentAction != BuilderActions::BuildPlanksOnBuilderGap || !POIActivated ||
        POIActivated != currentPOIAction.Get())
        return false;
    ZBTileGroup* group = POIActivated->GetComponentInParent<ZBTileGroup>(true);
    // Refused before anything changes, so the order and its points stay bound.
    if (!CheckEnoughPlanksToBuild()) {
        if (group) group->ShowNoPlanksNotice();
        return false;
    }
    engine::GameObject* planks = group ? group->planks.Get() : nullptr;
    // Planks already laid end the call here, which keeps one bridge from being charged twice. A
    // group with no planks object still goes on.
    if (!group || (planks && planks->activeSelf())) return false;
    POIActivated->DeactiveAllBuilderEffect();
    POIActivated->ActiveBuilderIdleEffect();
    if (POIActivatedVfx) POIActivatedVfx->restartEffect = true;
    if (planks) planks->SetActive(true);
    group->SetGapBlockSolid(true);
    // The two sets of points swap, so a bridged gap offers only recollecting; RecollectPlanks
    // swaps them back.
    Show(group->buildPOIs, false);
    Show(group->recollectPOIs, true);
    placingPlank = true;
    // A bridge that can be broken starts whole.
    if (planks)
        if (ZBLifeController* life = planks->GetComponentInChildren<ZBLifeController>(true)) life->Init(nullptr);
    // Charged even when the stock is unlimited. RecollectPlanks takes the same amount off, so with
    // a cost of 2 a build and its removal go 0, 2, 0.
    if (ZBPawnManager* manager = Registry()) manager->currBuildedPlanks += planksCostPerBuilding;
    FinishAction(*group);
    return true;
}

void ZBPawnBuilder::RecollectPlanks(ZBPointOfInterestForPawns* POIActivated, bool mustIgnorePOI) {
    if (!CanAct() || currentAction != BuilderActions::RecollectPlanks) return;
    // The flag waives only the match with the bound point; the action must still be
    // RecollectPlanks, and a null point ends at the group check.
    if (!mustIgnorePOI && POIActivated != currentPOIAction.Get()) return;
    ZBTileGroup* group = POIActivated ? POIActivated->GetComponentInParent<ZBTileGroup>(true) : nullptr;
    if (!group) return;
    // The preview shows while nothing is laid: there is nothing to take up.
    if (const engine::GameObject* preview = group->planksTransparent.Get(); preview && preview->activeSelf()) return;
    Show(group->planks, false);
    group->SetGapBlockSolid(false);
    Show(group->buildPOIs, true);
    Show(group->recollectPOIs, false);
    removingPlank = true;
    if (ZBPawnManager* manager = Registry()) manager->currBuildedPlanks -= planksCostPerBuilding;
    FinishAction(*group);
}

bool ZBPawnBuilder::CheckYPosToAction(const ZBGround& groundPlank) const {
    if (!pawnOwner) return false;
    const engine::Vector3 at = groundPlank.transform()->position();
    const engine::Vector3 from = pawnOwner->physicPosition();
    const float above = at.y - from.y;
    // The lower bound is excluded and the upper included: with limits 0 and 1, planks level with
    // the pawn fail and planks exactly 1 above pass. The distance includes height.
    return above > yMinToAction && above <= yMaxToAction && (from - at).magnitude() < maxDistanceToAction;
}

void ZBPawnBuilder::AddPlanks(int amount) {
    // Lowers the planks in use instead of raising the budget: with 10 in the budget and 6 in use,
    // adding 4 takes what is left from 4 to 8.
    if (ZBPawnManager* manager = Registry()) manager->currBuildedPlanks -= amount;
}

void ZBPawnBuilder::PlankAnimationEnded() {
    // Ends the turn towards the tile group that FinishAction started.
    if (pawnOwner) pawnOwner->StopChangeRotation();
}
