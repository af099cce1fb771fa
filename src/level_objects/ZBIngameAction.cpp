/*
 * Carries out the effects that level data attaches to a rule. DoAction picks whom to address by
 * userType: the listed targets, the ones that set the rule off, or the listed tile groups. Targets
 * then pass through DoActionForTarget, which turns the target's own type into a kind and lets the
 * record for that kind act; tile groups go straight to groundAction. The triggering targets travel
 * along as a pointer, null when there are none, because some kinds act once for each entry.
 */
#include "level_objects/ZBIngameAction.h"

#include "board/ZBTileGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBFanController.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBTrapController.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnShieldOwnerController.h"

namespace {

constexpr const char* kNoTriggerTargets =
    "Trying to do an action with triggering targets, but no triggering targets were send, ignoring";
constexpr const char* kCloudNeedsTargets =
    "Triying to trigger a lighning Cloud action without passing targets, this is not posible";
constexpr const char* kOwnerNeedsTargets =
    "Triying to trigger a lighning Cloud owner action without passing targets, this is not posible";

// Gives null both when the target has no object and when the object lacks the component, so a
// caller needs one test for the two cases.
template <class T>
T* On(ZBTarget& target) {
    return target.gameObject() ? target.GetComponent<T>() : nullptr;
}

}  // namespace

void ZBInGameActionGeneral::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, actionType);
    ZB_FIELD(v, ignoreShield);
}

void ZBInGameActionGeneral::DoAction(ZBTarget& target) const {
    if (actionType == ZBInGameActGeneral::Kill)
        target.Kill(ignoreShield, nullptr, ZBDamageFrom::Undefined, ZBDamageType::Normal);
}

void ZBInGameActionForPawn::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, actionType);
    ZB_FIELD(v, ignoreShields);
    ZB_FIELD(v, damageAmount);
    ZB_FIELD(v, shieldBearerDefendingState);
    ZB_FIELD(v, targetForShieldBearerDefendingState);
    ZB_FIELD(v, fanController);
    ZB_FIELD(v, isExitPush);
    ZB_FIELD(v, pickClouds);
    ZB_FIELD(v, cloudHazzardToGive);
    ZB_FIELD(v, editorHeight);
}

// Each action needs a part that may be absent: the pawn's life controller, its shield owner, or
// the fan this record refers to. Without that part the action does nothing and logs nothing.
void ZBInGameActionForPawn::DoAction(ZBPawn& pawn) const {
    switch (actionType) {
        case ZBInGameActPawn::Die:
            if (ZBLifeController* life = pawn.lifeController.Get())
                life->KillEntity(ZBDamageFrom::Undefined, nullptr, ignoreShields, ZBDamageType::Normal, false);
            break;
        case ZBInGameActPawn::ReceiveDamage:
            // The record names no source for the hit, so its direction and position are taken from
            // the pawn itself.
            if (ZBLifeController* life = pawn.lifeController.Get())
                life->ReceiveDamage(damageAmount, pawn.GetForwardDirVector(), pawn.physicPosition(),
                                    ZBDamageFrom::Undefined, nullptr, ignoreShields, false, ZBDamageType::Normal,
                                    false);
            break;
        case ZBInGameActPawn::SetShieldBearerDefendingState:
            if (ZBPawnShieldOwnerController* shield = pawn.shieldOwner.Get()) {
                // May be null when the record names no target; it is handed on unchanged, both for
                // switching the mode on and for switching it off.
                ZBTarget* against = targetForShieldBearerDefendingState.Get();
                if (shieldBearerDefendingState)
                    shield->SetDefendingModeActive(against);
                else
                    shield->SetDefendingModeInactive(against);
            }
            break;
        case ZBInGameActPawn::Push:
            // The fan comes from the record and not from the pawn, so the push does not depend on
            // which target triggered the rule. isExitPush picks which of the fan's two pawn
            // handlers is called.
            if (ZBFanController* fan = fanController.Get()) {
                if (isExitPush)
                    fan->OnExitPawn(pawn);
                else
                    fan->OnEnterPawn(pawn);
            }
            break;
        case ZBInGameActPawn::NONE:
            break;
    }
}

void ZBInGameActionForGrounds::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, actionType);
    ZB_FIELD(v, gapblockSolid);
}

void ZBInGameActionForGrounds::DoAction(ZBTileGroup& group) const {
    if (actionType == ZBInGameActForGrounds::SetGapBlockSolid) group.SetGapBlockSolid(gapblockSolid);
}

void ZBInGameActionForCannon::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, actionType); }
void ZBInGameActionForLighningCloud::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, actionType); }
void ZBInGameActionForLighningCloudOwner::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, actionType); }
void ZBInGameActionForShark::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, actionType); }

void ZBInGameActionForDetectionZone::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, actionType);
    ZB_FIELD(v, zoneActive);
}

void ZBInGameActionForDetectionZone::DoAction(ZBTarget& zone) const {
    if (actionType != ZBInGameActDetectionZone::SetZoneActive) return;
    // The stop behaviour is passed along whether the zone is being switched on or off.
    if (ZBDetectionArea* area = On<ZBDetectionArea>(zone))
        area->SetAreaActive(zoneActive, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
}

void ZBInGameActionForFan::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, actionType); }

void ZBInGameActionForFan::DoAction(ZBTarget& fan, ZBTarget* targetTriggering) const {
    ZBFanController* controller = On<ZBFanController>(fan);
    // The blocker is the triggering target itself, so without one there is nothing to add or
    // remove.
    if (!controller || !targetTriggering) return;
    if (actionType == ZBInGameActFan::RegisterNewBlocker) controller->SetDetectionBlocker(*targetTriggering, true);
    if (actionType == ZBInGameActFan::UnregisterBlocker) controller->SetDetectionBlocker(*targetTriggering, false);
}

// The key is written out because data stores this field under the enum's name, while the other
// records use the member's name. Changing it to match them would lose the stored value.
void ZBInGameActionForButton::Fields(engine::FieldVisitor& v) { v.Field("ZBInGameActButton", actionType); }

void ZBInGameActionForButton::DoAction(ZBTrapController& button, ZBTarget* /*targetTriggering*/) const {
    if (actionType == ZBInGameActButton::Active) button.ActiveButton();
}

void ZBIngameAction::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, userType);
    ZB_FIELD(v, targetTypes);
    ZB_FIELD(v, targetUsers);
    ZB_FIELD(v, targetGrounds);
    ZB_FIELD(v, generalAction);
    ZB_FIELD(v, pawnAction);
    ZB_FIELD(v, groundAction);
    ZB_FIELD(v, cannonAction);
    ZB_FIELD(v, lighningCloudAction);
    ZB_FIELD(v, lighningCloudOwnerAction);
    ZB_FIELD(v, detectionZoneAction);
    ZB_FIELD(v, fanAction);
    ZB_FIELD(v, sharkActions);
    ZB_FIELD(v, buttonAction);
    ZB_FIELD(v, editorHeight);
}

// A type without a case here becomes NotEspecified and is served by generalAction. Adding a case
// therefore takes that type away from generalAction, and a Kill set there for it no longer has an
// effect.
ZBInGameActionsTargetTypes ZBIngameAction::GetInGameTargetTypePerTargetType(ZBTargetType targetType) {
    using T = ZBInGameActionsTargetTypes;
    switch (targetType) {
        case ZBTargetType::Pawn:
            return T::Pawn;
        case ZBTargetType::Cannon:
            return T::Cannon;
        case ZBTargetType::PushableObject:
            return T::PushableObject;
        case ZBTargetType::DetectionArea:
            return T::DetectionZone;
        case ZBTargetType::LightningCloud:
            return T::LighningCloud;
        case ZBTargetType::Button:
            return T::Button;
        case ZBTargetType::Fan:
            return T::Fan;
        case ZBTargetType::LightningSocket:
            return T::LightningCloudsOwner;
        case ZBTargetType::SharkHazzard:
            return T::SharkHazard;
        default:
            return T::NotEspecified;
    }
}

void ZBIngameAction::DoAction() const {
    switch (userType) {
        case ZBInGameActionsUserTypes::ToTriggerTargets:
            // With this user type the triggering targets are the ones to act on, so a call without
            // them has nobody to address.
            engine::Log::Warning(kNoTriggerTargets);
            break;
        case ZBInGameActionsUserTypes::ToTargetUsers:
            // Null and an empty list differ further down: for kinds that work per triggering
            // target, null logs a warning, while an empty list runs nothing in silence.
            DoActionForTargetUsers(nullptr);
            break;
        case ZBInGameActionsUserTypes::ToTargetGrounds:
            DoActionForTargetGrounds();
            break;
    }
}

void ZBIngameAction::DoAction(const std::vector<ZBTarget*>& targetsTriggeringTheAction) const {
    switch (userType) {
        case ZBInGameActionsUserTypes::ToTargetUsers:
            DoActionForTargetUsers(&targetsTriggeringTheAction);
            break;
        case ZBInGameActionsUserTypes::ToTriggerTargets:
            DoActionForTriggerTargets(targetsTriggeringTheAction);
            break;
        case ZBInGameActionsUserTypes::ToTargetGrounds:
            // Tile groups take no account of who triggered the rule, so both overloads end in the
            // same call.
            DoActionForTargetGrounds();
            break;
    }
}

void ZBIngameAction::DoActionForTargetUsers(const std::vector<ZBTarget*>* targets) const {
    // References that give null are skipped one by one, and the remaining users are still acted on
    // in list order.
    for (const engine::Ref<ZBTarget>& ref : targetUsers)
        if (ZBTarget* target = ref.Get()) DoActionForTarget(*target, targets);
}

void ZBIngameAction::DoActionForTriggerTargets(const std::vector<ZBTarget*>& targets) const {
    // Each target is acted on with the whole list passed along, itself included. Three triggering
    // fans thus give nine fanAction calls, three for each fan, while three triggering pawns give
    // three pawnAction calls.
    for (ZBTarget* target : targets)
        if (target) DoActionForTarget(*target, &targets);
}

void ZBIngameAction::DoActionForTargetGrounds() const {
    for (const engine::Ref<ZBTileGroup>& ref : targetGrounds)
        if (ZBTileGroup* group = ref.Get()) groundAction.DoAction(*group);
}

void ZBIngameAction::DoActionForTarget(ZBTarget& target, const std::vector<ZBTarget*>* triggering) const {
    using T = ZBInGameActionsTargetTypes;
    // Kinds that act on each triggering target; without a list they only warn.
    const auto forEach = [triggering](const char* warning, auto&& act) {
        // Checked once per addressed target, so two listed fans without a triggering list log the
        // warning twice.
        if (!triggering) {
            engine::Log::Warning(warning);
            return;
        }
        for (ZBTarget* t : *triggering) act(t);
    };
    switch (GetInGameTargetTypePerTargetType(target.targetType)) {
        case T::Pawn:
            // Acts once on the addressed pawn, however many targets triggered the rule, and needs
            // no list, so it also works at a restart.
            if (ZBPawn* pawn = target.pawn.Get()) pawnAction.DoAction(*pawn);
            break;
        case T::Cannon:
            forEach(kCloudNeedsTargets, [&](ZBTarget* t) { cannonAction.DoAction(target, t); });
            break;
        case T::DetectionZone:
            detectionZoneAction.DoAction(target);
            break;
        case T::LighningCloud:
            forEach(kCloudNeedsTargets, [&](ZBTarget* t) { lighningCloudAction.DoAction(target, t); });
            break;
        // Pushable objects have no record. The empty case still matters: it keeps them from being
        // treated like NotEspecified, so generalAction cannot kill them.
        case T::PushableObject:
            break;
        case T::Fan:
            forEach(kCloudNeedsTargets, [&](ZBTarget* t) { fanAction.DoAction(target, t); });
            break;
        case T::LightningCloudsOwner:
            forEach(kOwnerNeedsTargets, [&](ZBTarget* t) { lighningCloudOwnerAction.DoAction(target, t); });
            break;
        case T::SharkHazard:
            forEach(kOwnerNeedsTargets, [&](ZBTarget* t) { sharkActions.DoAction(target, t); });
            break;
        case T::Button:
            // Without a list a button is left alone with no warning, unlike the per-target kinds
            // above. With a list, buttonAction runs once per entry and ignores which target it is,
            // so two triggering targets mean two ActiveButton calls.
            if (!triggering) break;
            if (ZBTrapController* button = On<ZBTrapController>(target))
                for (ZBTarget* t : *triggering) buttonAction.DoAction(*button, t);
            break;
        case T::NotEspecified:
            // Like the pawn and detection zone kinds, this acts once on the addressed target, with
            // or without a triggering list.
            generalAction.DoAction(target);
            break;
    }
}
