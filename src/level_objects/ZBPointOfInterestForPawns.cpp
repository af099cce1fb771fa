/*
 * Decides whether a point on the board is offered to the selected type of pawn, and runs its
 * action on the target users when such a pawn stands there. OnPawnSelectionChanged records the
 * pawn type; FixedTick gathers pawns of that type, picks the closest permitted one and updates the
 * marker, the plank mark and the builder graphics. Actions go through OnPawnCollStay, either from
 * standing on the point or from a tap stored by OnTapDoAction. Init has to run before Restart,
 * which restores the rotation Init saved, and Restart before FixedTick, which depends on its
 * ground check.
 */
#include "level_objects/ZBPointOfInterestForPawns.h"

#include "board/ZBTileGroup.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBDebug.h"
#include "core/ZBMath.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "level_objects/ZBDestructibleObject.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnBuilder.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "pawns/ZBTarget.h"

using engine::Vector3;

namespace {

// A pawn within 2 units stands at the point.
constexpr float kOnPointSqr = 4.0f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// A pawn without a movement component counts as standing still.
bool IsMoving(const ZBPawn& pawn) { return pawn.movement && pawn.movement->isMoving; }

}  // namespace

void ZBPointOfInterestForPawns::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnNeedsReEnterToReactive);
    ZB_FIELD(v, ActionsPerPawnTypes);
    ZB_FIELD(v, canDoActionOnTap);
    ZB_FIELD(v, doActionOnTapAndStep);
    ZB_FIELD(v, mainGraphicParent);
    ZB_FIELD(v, spriteRenderer);
    ZB_FIELD(v, limitActivationArea);
    ZB_FIELD(v, areaToActivate);
    ZB_FIELD(v, limitActivationAngle);
    ZB_FIELD(v, dirToCheck);
    ZB_FIELD(v, activationAngle);
    ZB_FIELD(v, targetUsers);
    ZB_FIELD(v, triggerOnlyOnPawnStatic);
    ZB_FIELD(v, noPlanksMark);
    ZB_FIELD(v, isEnable);
    ZB_FIELD(v, idleGraphic);
    ZB_FIELD(v, actiGraphic);
}

Vector3 ZBPointOfInterestForPawns::GetPosition() const { return transform()->position(); }

void ZBPointOfInterestForPawns::ShowMarker(bool show) { SetActive(mainGraphicParent, show); }

void ZBPointOfInterestForPawns::Init() {
    isRequiredPawnSelected = false;
    ShowMarker(false);
    if (!targetUsers.empty() && targetUsers.front()) startRotation = targetUsers.front()->transform()->eulerAngles();
}

void ZBPointOfInterestForPawns::Restart() {
    // Forgetting the last pawn lets the same one trigger the point again after a restart.
    lastPawnToTriggerPOI.Reset();
    if (!targetUsers.empty() && targetUsers.front()) targetUsers.front()->transform()->SetEulerAngles(startRotation);
    CheckGroundExist();
}

void ZBPointOfInterestForPawns::CheckGroundExist() {
    ZBTile* tile = nullptr;
    // The result is kept for FixedTick, so tiles that change later have no effect until this runs
    // again. Without a board there is no ground, and the point stays disabled.
    hasGround =
        board && ZBTilesUtils::GetClosestTileToPosition(*board, GetPosition() - Vector3::up * 1.5f, 2.0f, tile, nullptr,
                                                        true, true);
}

void ZBPointOfInterestForPawns::OnPawnSelectionChanged(const std::vector<engine::Ref<ZBPawn>>& selected) {
    // Only the flag is cleared. lastActivationByPawnType keeps its old value, which FixedTick does
    // not read while the flag is false.
    isRequiredPawnSelected = false;
    bool first = true;
    for (const auto& ref : selected) {
        const ZBPawn* pawn = ref.Get();
        if (!pawn) continue;
        // first stays true until a pawn matches some row, so a selected pawn of an unlisted type
        // does not use up the full search.
        if (first) {
            for (const ZBPOIActionsPerPawnType& row : ActionsPerPawnTypes) {
                for (ZBPawnType type : row.pawnTypes) {
                    if (type != pawn->pawnType) continue;
                    isRequiredPawnSelected = true;
                    lastActivationByPawnType = type;
                    first = false;
                    break;
                }
                // The inner break leaves only the loop over types; this one ends the loop over
                // rows, so the first matching row decides.
                if (!first) break;
            }
        } else if (!ActionsPerPawnTypes.empty() && !ActionsPerPawnTypes.front().pawnTypes.empty() &&
                   ActionsPerPawnTypes.front().pawnTypes.front() == pawn->pawnType) {
            // Later pawns are only matched against the first row's first type.
            lastActivationByPawnType = pawn->pawnType;
        }
    }
    // A provisional state from the area and angle limits alone; the next FixedTick sets the marker
    // again from isEnable.
    ShowMarker(ShouldBeActive());
}

bool ZBPointOfInterestForPawns::WithinAngle(const ZBPawn& pawn) const {
    const Vector3 at = GetPosition();
    Vector3 p = pawn.physicPosition();
    // Levelling the pawn to the point's height makes only its horizontal bearing count.
    // activationAngle is the largest deviation from dirToCheck, so 45 admits a wedge 90 degrees
    // wide.
    p.y = at.y;
    return Vector3::Angle(ZBTilesUtils::ToVector(dirToCheck), p - at) <= activationAngle;
}

bool ZBPointOfInterestForPawns::ShouldBeActive() const {
    if (!limitActivationArea && !limitActivationAngle) return true;
    const Vector3 at = GetPosition();
    // A pawn at the point passes whatever the limits say, so this test has to come before them.
    for (const ZBPawn* pawn : selectedPawns)
        if (pawn && (pawn->physicPosition() - at).sqrMagnitude() < kOnPointSqr) return true;
    if (limitActivationArea) {
        bool inArea = false;
        for (const ZBPawn* pawn : selectedPawns)
            if (pawn && (pawn->physicPosition() - at).sqrMagnitude() < areaToActivate * areaToActivate) inArea = true;
        if (!inArea) return false;
    }
    // The pawn within the angle need not be the one found in the area: this asks about the group,
    // while GetClosestAvailablePawn puts both tests to the same pawn.
    if (limitActivationAngle) {
        for (const ZBPawn* pawn : selectedPawns)
            if (pawn && WithinAngle(*pawn)) return true;
        return false;
    }
    return true;
}

ZBPawn* ZBPointOfInterestForPawns::GetClosestAvailablePawn(bool& isOnSameSquare) const {
    const Vector3 at = GetPosition();
    ZBPawn* best = nullptr;
    float bestSqr = 0.0f;
    for (ZBPawn* pawn : selectedPawns) {
        if (!pawn || !pawn->IsActiveAndAlive()) continue;
        const float d = (pawn->physicPosition() - at).sqrMagnitude();
        // bestSqr means nothing until a first candidate is stored, hence the check on best.
        if (best && d > bestSqr) continue;
        if (limitActivationArea && d > areaToActivate * areaToActivate) continue;
        // The bearing is ignored within 2 units, but the area limit above is not: with
        // areaToActivate 1, a pawn 1.5 away is dropped (2.25 against 1).
        if (d > kOnPointSqr && limitActivationAngle && !WithinAngle(*pawn)) continue;
        best = pawn;  // >= keeps the later pawn on a tie
        bestSqr = d;
    }
    // bestSqr is still 0 when nobody qualifies, which without the check on best would read as a
    // pawn on the point.
    isOnSameSquare = best && bestSqr < kOnPointSqr;
    return best;
}

void ZBPointOfInterestForPawns::FixedTick(ZBStep& step) {
    isEnable = true;
    if (!isRequiredPawnSelected) {
        isEnable = false;
    } else {
        isEnable = hasGround;
        bool onPoint = false;
        ZBPawn* pawn = nullptr;
        if (hasGround && lastActivationByPawnType != ZBPawnType::Invalid) {
            // Refilled on each search with the manager's pawns of the recorded type, not with the
            // list passed to OnPawnSelectionChanged.
            selectedPawns.clear();
            if (ZBPawnManager* manager = step.pawns)
                manager->GetAllPawnsOfType(lastActivationByPawnType, selectedPawns);
            pawn = GetClosestAvailablePawn(onPoint);
            currAvailablePawn = pawn;
            if (!pawn) {
                isEnable = false;
                lastPawnToTriggerPOI.Reset();
            }
        }
        if (pawn && onPoint) {
            const bool tapped = canDoActionOnTap || doActionOnTapAndStep;
            // A tap made while the pawn is still walking stays stored and takes effect once it
            // stands still on the point.
            if (tapped && mustDoActionOnTap && !IsMoving(*pawn)) {
                OnPawnCollStay(pawn);
                // Cleared only after the call, because OnPawnCollStay reads the flag to let a tap
                // past the re-entry check.
                mustDoActionOnTap = false;
            }
            // This runs on each step the pawn spends on the point, so pawnNeedsReEnterToReactive
            // is what limits it to one action per visit.
            if (doActionOnTapAndStep || !tapped) OnPawnCollStay(pawn);
        } else {
            // Forgetting the pawn when it is off the point is what makes its return count as a new
            // entry.
            lastPawnToTriggerPOI.Reset();
        }
    }
    ShowMarker(isEnable);

    // currAvailablePawn keeps its last value on steps that skip the search, so it is consulted
    // only while the point is enabled.
    ZBPawn* builder = isEnable ? currAvailablePawn.Get() : nullptr;
    ZBPawnBuilder* planks = builder ? builder->buildBheaviour.Get() : nullptr;
    // Covers a disabled point, no available pawn and a pawn that has no build behaviour.
    if (!planks) {
        SetActive(noPlanksMark, false);
        DeactiveAllBuilderEffect();
    } else if (planks->CheckEnoughPlanksToBuild()) {
        SetActive(noPlanksMark, false);
        if (builder->currActionType != ZBPawnActionsTypes::DemigodAction)
            ActiveBuilderIdleEffect();
        else
            SetActive(idleGraphic, false);
    } else if (engine::GameObject* mark = noPlanksMark.Get()) {
        mark->SetActive(true);
        ZBTarget* user = targetUsers.empty() ? nullptr : targetUsers.front().Get();
        // The mark moves to the top of the first target user's tile group; if that user has none,
        // the mark is shown where it already is.
        if (ZBTileGroup* group = user ? user->GetComponent<ZBTileGroup>() : nullptr)
            mark->transform()->SetPosition(group->GetTileTop());
        DeactiveAllBuilderEffect();
    }
    // A one-time request that overrides the choice made above: the idle graphic ends this step on,
    // and the next step chooses afresh.
    if (restartEffect) {
        restartEffect = false;
        DeactiveAllBuilderEffect();
        ActiveBuilderIdleEffect();
    }
}

void ZBPointOfInterestForPawns::OnTapDoAction() {
    // Only stores the request; FixedTick carries it out. Several taps before that merge into one
    // action.
    if (canDoActionOnTap || doActionOnTapAndStep) mustDoActionOnTap = true;
}

ZBPOITriggerActionTypes ZBPointOfInterestForPawns::GetActionTypeForPawn(const ZBPawn* pawn) const {
    if (pawn)
        for (const ZBPOIActionsPerPawnType& row : ActionsPerPawnTypes)
            for (ZBPawnType type : row.pawnTypes)
                if (type == pawn->pawnType) return row.actionToTrigger;
    return ZBPOITriggerActionTypes::Null;
}

// Searches in the same order as GetActionTypeForPawn, so both answers come from the same row.
// OnPawnCollStay does not reach the Explode fallback, since an unlisted pawn has already returned
// on Null.
ZBPOIKillingTypes ZBPointOfInterestForPawns::GetSubActionTypeForPawn(const ZBPawn* pawn) const {
    if (pawn)
        for (const ZBPOIActionsPerPawnType& row : ActionsPerPawnTypes)
            for (ZBPawnType type : row.pawnTypes)
                if (type == pawn->pawnType) return row.killType;
    return ZBPOIKillingTypes::Explode;
}

void ZBPointOfInterestForPawns::OnPawnCollStay(ZBPawn* other) {
    if (!other || IsMoving(*other)) return;
    const ZBPOITriggerActionTypes action = GetActionTypeForPawn(other);
    if (action == ZBPOITriggerActionTypes::Null) return;
    // A tap skips this block entirely: it may repeat the action for the same pawn, and it does not
    // record that pawn.
    if (pawnNeedsReEnterToReactive && !mustDoActionOnTap) {
        if (lastPawnToTriggerPOI.Get() == other) return;
        lastPawnToTriggerPOI = other;
    }
    const ZBPOIKillingTypes kind = GetSubActionTypeForPawn(other);
    ZBTarget* sender = other->thisTarget.Get();
    for (const auto& ref : targetUsers) {
        ZBTarget* user = ref.Get();
        if (!user) continue;
        const ZBLifeController* life = user->lifeController.Get();
        const bool alive = life && !life->IsDead();
        switch (action) {
            case ZBPOITriggerActionTypes::Kill:
                // kind is the same for all target users, so returning here skips nothing that
                // would have been acted on.
                if (kind == ZBPOIKillingTypes::None) return;
                if (kind == ZBPOIKillingTypes::Explode && alive) user->Explode(sender, true);
                if (kind == ZBPOIKillingTypes::Disappear && alive)
                    user->Kill(false, nullptr, ZBDamageFrom::Undefined, ZBDamageType::Normal);
                if (kind == ZBPOIKillingTypes::Hit) {
                    ZBDestructibleObject* destructible = user->GetComponent<ZBDestructibleObject>();
                    // Leaves only the switch; the loop goes on with the next target user.
                    if (!destructible) break;
                    // Pawns that are not basic are turned to face the target before the hit is
                    // dealt.
                    if (!other->IsBasicPawn()) {
                        other->StartChangeRotation(other->currSpeedRotatiion,
                                                   (user->GetPosition() - other->physicPosition()).normalized());
                        other->barrelDestroy = true;
                    }
                    user->Hit(destructible->GetAmountOfDamage(), false, sender);
                }
                break;
            case ZBPOITriggerActionTypes::Move: {
                // The difference runs from the target towards the pawn: a pawn at x 4 and a target
                // at x 0 give +4 before GetFixDirection. Rewards follow only when GridMove returns
                // true.
                const Vector3 away = ZBMath::GetFixDirection(other->physicPosition() - user->GetPosition());
                if (user->GridMove(ZBTilesUtils::ToTileDir(away), other, this)) user->GiveRewardsForPawnAction(other);
                break;
            }
            case ZBPOITriggerActionTypes::BuildPlanks:
                user->OnBuildPlanks(other, this);
                break;
            case ZBPOITriggerActionTypes::RecollectPlanks:
                user->OnRecollectPlanks(other, this, false);
                break;
            case ZBPOITriggerActionTypes::TurnRight:
            case ZBPOITriggerActionTypes::TurnLeft: {
                const float angle = action == ZBPOITriggerActionTypes::TurnRight ? 90.0f : -90.0f;
                // The last argument is a spot 2 units ahead of the point: at the origin facing +z,
                // that is (0, 0, 2).
                user->OnRotateTarget(angle, other, GetPosition() + transform()->forward() * 2.0f);
                break;
            }
            default:
                ZBDebug(this).Warn("Action not handled yet on POI");
                break;
        }
    }
}

void ZBPointOfInterestForPawns::DeactiveAllBuilderEffect() {
    // Both graphics must be linked; if either is missing, nothing is switched and activeContruct
    // keeps its value.
    if (!idleGraphic || !actiGraphic) return;
    idleGraphic->SetActive(false);
    actiGraphic->SetActive(false);
    activeContruct = false;
}

void ZBPointOfInterestForPawns::ActiveBuilderIdleEffect() { SetActive(idleGraphic, true); }

void ZBPointOfInterestForPawns::ActiveBuilderConsEffect() {
    // activeContruct is raised only together with a linked actiGraphic, and the idle graphic is
    // left as it is.
    if (!actiGraphic) return;
    actiGraphic->SetActive(true);
    activeContruct = true;
}
