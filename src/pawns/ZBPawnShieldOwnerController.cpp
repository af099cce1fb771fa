/*
 * Ties a pawn's life and stats to the shield it wears, and lets it turn that shield against one
 * target. Init() finds the shield, passes its life controller to the zone and calls
 * RestoreShield(); FixedTick() watches that life and calls ReleaseShield() when it ends. Both go
 * through RefreshPawnStats(), which swaps presets and rebuilds the pawn's attributes, and that
 * refresh comes back into CatchAllAttributesToLocalVariables() while isShieldActive is set. Init()
 * has to run first, as the ticking and the defending mode do nothing without pawnOwner. Defending
 * mode is a separate pair of calls, whose facing FixedTick() keeps up to date.
 */
#include "pawns/ZBPawnShieldOwnerController.h"

#include <cmath>
#include <string>
#include <vector>

#include "ai/ZBAICaveman.h"
#include "ai/ZBPawnAI.h"
#include "core/AttributeOperation.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBStatOverride.h"
#include "core/ZBStatsList.h"
#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Validation.h"
#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"
#include "pawns/ZBPawnManager.h"
#include "level_objects/ZBCannon2.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBMovementPreset.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnAttackMelee.h"
#include "pawns/ZBPawnAttackRanged.h"
#include "pawns/ZBPawnMovement.h"
#include "profile/ZBPresetStats.h"
#include "pawns/ZBReferencePawn.h"
#include "pawns/ZBShieldGraphics.h"
#include "pawns/ZBShieldZone.h"
#include "pawns/ZBTarget.h"

void ZBPawnShieldOwnerController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, shieldZone);
    ZB_FIELD(v, onDefendingSpeed);
    ZB_FIELD(v, stopMovementTimeWhenLosingShield);
    ZB_FIELD(v, shieldInitialLife);
    ZB_FIELD(v, shieldRegen);
    ZB_FIELD(v, shieldSpeedRotation);
    ZB_FIELD(v, pawnSetupForNoShield);
    ZB_FIELD(v, originalPawnStatsSetup);
    ZB_FIELD(v, timeToDesactiveInPool);
}

// Zero is accepted for all four. onDefendingSpeed is left out because a negative value is
// legitimate there: it slows the pawn, as its default of -1 does.
void ZBPawnShieldOwnerController::Validate(engine::ValidationContext& ctx) {
    // Takes the value as auto because the checked fields are both whole numbers and floats.
    auto notNegative = [&ctx](const char* field, auto& value) {
        if (value >= 0) return;
        ctx.Reject(field, "must not be negative, got " + std::to_string(value));
        ctx.Restore(field, value);
    };
    notNegative("shieldInitialLife", shieldInitialLife);
    notNegative("shieldRegen", shieldRegen);
    notNegative("stopMovementTimeWhenLosingShield", stopMovementTimeWhenLosingShield);
    notNegative("timeToDesactiveInPool", timeToDesactiveInPool);
}

namespace {

// Whole numbers, truncated toward zero; a missing attribute keeps the field.
void ReadWhole(const ZBAttributeController& attributes, std::string_view key, int32_t& field) {
    // Attributes are read as floats, so the field is copied out and written back only after a
    // successful read: a value of 49.9 is stored as 49.
    float value = static_cast<float>(field);
    if (attributes.HasAttribute(key) && attributes.ReadValue(key, value))
        field = static_cast<int32_t>(std::trunc(value));
}

// The attribute set of a reset, on the presets now in place; the level's and the spawner's
// overrides are laid on again so that a swap does not undo them.
void RebuildAttributes(ZBPawn& pawn) {
    // The order matters: defaults first, then profile upgrades, then overrides, and last the copy
    // into the fields the simulation reads. A step added after that copy would not show until the
    // next refresh.
    pawn.RegisterAllAttributes(true);
    pawn.movement->RegisterDefaultAttributes(pawn);
    pawn.ai2->RegisterDefaultAttributesValues(pawn);
    if (ZBPawnAttackMelee* attack = pawn.melee.Get()) attack->RegisterDefaultAttributes(pawn);
    pawn.ApplyProfileUpgrdesToAttributes();
    // Guards the upgrades of movement, attacks and AI; the pawn's own upgrades above are applied
    // either way.
    if (pawn.canReceiveUpgrades) {
        pawn.movement->ApplyProfileUpgradesToAttributes(pawn);
        if (ZBPawnAttackMelee* attack = pawn.melee.Get()) attack->ApplyProfileUpgradesToAttributes(pawn);
        if (ZBPawnAttackRanged* attack = pawn.ranged.Get()) attack->ApplyProfileUpggradesToAttributes(pawn);
        pawn.ai2->ApplyProfileUpgradesToAttributes(pawn);
    }
    // A shared empty list that outlives the call, so a pawn with no manager or no spawner
    // overrides still has something to pass by reference.
    static const std::vector<ZBStatOverride> kNone;
    const std::vector<ZBStatOverride>* levelOverrides = pawn.manager ? pawn.manager->StatOverrides() : nullptr;
    pawn.attributesController->ApplyOverrides(levelOverrides ? *levelOverrides : kNone,
                                              pawn.spawnerOverrides ? *pawn.spawnerOverrides : kNone);
    pawn.CatchAllAttributesToLocalVariables();
}

}  // namespace

// Looks for the shield graphic under the pawn. Its life controller is the one the graphic refers
// to, else one on the graphic's own object. Both results stay null when there is no graphic.
ZBPawnShieldOwnerController::WornShield ZBPawnShieldOwnerController::TemplateShield(const engine::GameObject& pawn) {
    WornShield worn;
    worn.graphics = pawn.GetComponentInChildren<ZBShieldGraphics>(true);
    if (worn.graphics)
        worn.life = worn.graphics->lifeController.Get() ? worn.graphics->lifeController.Get()
                                                         : worn.graphics->GetComponent<ZBLifeController>();
    return worn;
}

// Sets the pawn up for a new life. A null owner only clears the timer, the owner and the index.
void ZBPawnShieldOwnerController::Init(ZBPawn* owner) {
    currTimeToDesactive = 0.0f;
    pawnOwner = owner;
    pawnIndex = owner ? owner->pawnIndex : -1;
    if (!owner) return;

    WornShield worn;
    // The finder may be absent or may answer false; in either case the template's shield replaces
    // whatever it wrote into worn.
    if (!wornShieldOfLook || !wornShieldOfLook(*owner, worn)) worn = TemplateShield(*owner->gameObject());
    shieldGraphics = worn.graphics;
    if (shieldGraphics.Get()) {
        isShieldActive = true;
        shieldLifeController = worn.life;
        // Has to happen before RestoreShield(), which may give this zone's shield to the bearer:
        // the zone's shield draws on this life.
        if (ZBShieldZone* zone = shieldZone.Get(); zone && shieldLifeController)
            zone->shieldToGive.shieldLife = shieldLifeController;
        // A giver already set on the zone is kept; the bearer only fills an empty place.
        if (ZBShieldZone* zone = shieldZone.Get(); zone && !zone->shieldToGive.shieldGiver)
            zone->shieldToGive.shieldGiver = owner->thisTarget;
    } else {
        // Drops a life controller left from an earlier Init(), so that later code does not tick a
        // shield the pawn no longer wears.
        shieldLifeController.Reset();
        logger.Warn("Your pawn: " + owner->gameObject()->name +
                        " has a shield controller but no shield was found on the graphics",
                    owner);
    }

    if (ZBShieldZone* zone = shieldZone.Get()) zone->Restart();
    // A new life carries a whole shield; within a life, attribute refreshes keep its health.
    ZBLifeController* shieldLife = shieldLifeController.Get();
    // Cleared before RestoreShield(), since the attribute rebuild in there may already set the
    // shield up; the check after it relies on this flag to avoid doing so twice.
    if (shieldLife) shieldLife->hasInicialized = false;
    RestoreShield();
    // The setup swap rebuilds the attributes, which sets the shield up; without a swap
    // (a template giving both setups alike) it is set up here.
    if (shieldLife && !shieldLife->hasInicialized) CatchAllAttributesToLocalVariables(*owner->attributesController);
    owner->movement->dontFaceDirVector = false;
    isOnDefendingMode = false;
    canDefendOwnGroundOnDA = false;
}

// Takes the pawn's finished attributes into this component and its shield. Rotation and defending
// speed are read and the zone is set up even without a shield life; the health part needs one.
void ZBPawnShieldOwnerController::CatchAllAttributesToLocalVariables(ZBAttributeController& attributes) {
    attributes.ReadValue(ZBStatsList::PAWN_SHIELDROTATIONSPEED, shieldSpeedRotation);
    attributes.ReadValue(ZBStatsList::PAWN_SHIELD_DEFENDMODE_SPEED_CHANGE, onDefendingSpeed);
    if (ZBShieldZone* zone = shieldZone.Get()) {
        zone->Init();
        zone->gameObject()->SetActive(true);
    }
    ZBLifeController* shieldLife = shieldLifeController.Get();
    if (!shieldLife) return;
    ReadWhole(attributes, ZBStatsList::PAWN_WEAPON_INITIAL_LIFE, shieldInitialLife);
    ReadWhole(attributes, ZBStatsList::PAWN_WEAPON_REGENERATION_RATE, shieldRegen);
    shieldLife->CacheAttributes(shieldInitialLife, shieldInitialLife, static_cast<float>(shieldRegen), 0.0f);
    ZBPawn* owner = pawnOwner.Get();
    // Runs at each attribute refresh, not only at the start of a life. The hasInicialized flag
    // cleared in Init() is what marks a new life.
    shieldLife->Init(owner ? owner->thisTarget.Get() : nullptr);
}

void ZBPawnShieldOwnerController::RestoreShield() {
    // Set before RefreshPawnStats(), because the pawn's attribute refresh calls back into this
    // component only while the shield is up.
    isShieldActive = true;
    ZBShieldZone* zone = shieldZone.Get();
    if (zone) zone->ActiveZone();
    if (ZBShieldGraphics* graphics = shieldGraphics.Get()) graphics->gameObject()->SetActive(true);
    // The clothes put the worn item itself back on as the puppet resets.
    RefreshPawnStats(originalPawnStatsSetup.Get());
    ZBPawn* owner = pawnOwner.Get();
    // The bearer is covered by its own zone only if the zone allows its giver to take the shield.
    if (zone && owner && zone->giverCanGetShield) owner->thisTarget->GiveNewShield(zone);
}

// Runs when the shield's life ends. The bearer is killed as well, the zone closes and the pawn
// moves to its shieldless presets.
void ZBPawnShieldOwnerController::ReleaseShield() {
    ZBPawn* owner = pawnOwner.Get();
    if (owner) owner->lifeController->KillEntity(ZBDamageFrom::Undefined, nullptr, true, ZBDamageType::Normal);
    if (ZBShieldZone* zone = shieldZone.Get()) zone->DeactiveZone();
    if (owner) owner->movement->StopMovementBy(stopMovementTimeWhenLosingShield);
    // Cleared before the swap below, so that the attribute rebuild does not set the broken shield
    // up again.
    isShieldActive = false;
    RefreshPawnStats(pawnSetupForNoShield.Get());
    currTimeToDesactive = 0.0f;
}

// Asking for the setup already in use costs nothing, which lets RestoreShield() be called freely.
// A null setup that replaces another keeps the presets in place but still rebuilds the attributes.
void ZBPawnShieldOwnerController::RefreshPawnStats(ZBReferencePawn* setup) {
    if (setup == currPawnSetupUsed.Get()) return;
    currPawnSetupUsed = setup;
    ZBPawn* owner = pawnOwner.Get();
    if (!owner) return;
    if (setup) {
        // Each preset in a setup is optional; one that is missing leaves the pawn's current preset
        // as it is.
        if (setup->stats) owner->statsPreset = setup->stats;
        if (setup->movemnet) owner->movement->preset = setup->movemnet;
        // The AI's tree is built once per pawn; a new preset's tree shows from its next reset.
        if (setup->AI) owner->ai2->preset = setup->AI;
    }
    RebuildAttributes(*owner);
}

void ZBPawnShieldOwnerController::FixedTick(ZBStep& step) {
    ZBPawn* owner = pawnOwner.Get();
    if (!owner) return;
    if (ZBLifeController* shieldLife = shieldLifeController.Get()) {
        // A blow on the shield is the bearer's action for the pinata's rewards; the look's machine
        // sees the shield's health fall and plays the item's hit effect and a special animation.
        if (shieldLife->justReceivedDamage)
            if (ZBTarget* self = owner->thisTarget.Get()) self->GiveRewardsForPawnAction(owner);
        // The bearer's death breaks the shield too, passing on what last hit the bearer. The
        // IsDead() test on the shield keeps this from repeating on later ticks.
        if (owner->IsDead() && !shieldLife->IsDead())
            shieldLife->KillEntity(ZBDamageFrom::Hazard, owner->lifeController->lastDamageReceivedFromObject.Get(),
                                   false, ZBDamageType::Explote);
        // Checked after the kill above, so a shield that falls with its bearer can be released in
        // the same tick.
        if (shieldLife->JustDied) ReleaseShield();
        ZBShieldZone* zone = shieldZone.Get();
        // After a win the zone closes first, and the timer counts only on ticks that find it
        // inactive. With a limit of 1 second and steps of 0.25, the graphic is hidden on the
        // fourth counted tick.
        if (owner->win && zone) {
            if (zone->isActive) {
                zone->DeactiveZone();
            } else {
                currTimeToDesactive += step.deltaTime;
                if (currTimeToDesactive >= timeToDesactiveInPool)
                    if (ZBShieldGraphics* graphics = shieldGraphics.Get()) graphics->gameObject()->SetActive(false);
            }
        }
        // Comes last, so the damage and death flags tested above are those that stood before the
        // shield's own tick.
        shieldLife->FixedTick(step);
    }
    // Kept outside the block above, so an active zone ticks even when the pawn has no shield life.
    if (ZBShieldZone* zone = shieldZone.Get(); zone && zone->isActive) zone->FixedTick(step);
    if (isOnDefendingMode) {
        owner->currSpeedRotatiion = shieldSpeedRotation;
        // Written anew each tick because both the pawn and the target may move. If the target is
        // gone, the last direction stays and the mode remains on.
        if (const ZBTarget* from = currDefendingFrom.Get()) {
            const engine::Vector3 position = transform()->position();
            owner->lookDirection = (from->GetPosition() - position).normalized();
        }
    }
}

// A pawn without the speed level attribute is left as it is, so defending does not change its
// speed.
void ZBPawnShieldOwnerController::AddSpeedLevels(ZBPawn& owner, float levels) {
    ZBAttributeController& attributes = *owner.attributesController;
    if (!attributes.HasAttribute(ZBStatsList::PAWN_SPEED_LEVEL)) return;
    if (ZBAttribute* speed = attributes.GetAttribute(ZBStatsList::PAWN_SPEED_LEVEL))
        speed->SumOrCreateModifier(this, levels, AttributeOperation::Sum);
}

// The first target holds the mode: calls made while it is on are ignored, even for another target,
// until SetDefendingModeInactive() is called with the first one.
void ZBPawnShieldOwnerController::SetDefendingModeActive(ZBTarget* targetTriggering) {
    ZBPawn* owner = pawnOwner.Get();
    if (isOnDefendingMode || !owner) return;
    currDefendingFrom = targetTriggering;
    if (ZBShieldZone* zone = shieldZone.Get()) {
        // Emptied first so that the new target is the only one on the list.
        zone->shieldToGive.alwaysProtectedFromTargets.clear();
        zone->shieldToGive.alwaysProtectedFromTargets.emplace_back(targetTriggering);
    }
    owner->movement->dontFaceDirVector = true;
    owner->canChageRotation = true;
    isOnDefendingMode = true;
    AddSpeedLevels(*owner, onDefendingSpeed);
    // Only a cannon can switch this on; for any other target the flag is not touched here.
    if (const ZBCannon2* cannon = targetTriggering ? targetTriggering->GetComponent<ZBCannon2>() : nullptr)
        canDefendOwnGroundOnDA = cannon->blockCurrentGroundOfBlocker;
    // Reached only when the mode really starts, so repeated triggers count as one player action.
    if (owner->manager) owner->manager->CountPlayerAction();
}

// Only the target that started the mode can end it; a call from another one changes nothing.
void ZBPawnShieldOwnerController::SetDefendingModeInactive(ZBTarget* targetTriggering) {
    ZBPawn* owner = pawnOwner.Get();
    if (!isOnDefendingMode || !owner || targetTriggering != currDefendingFrom.Get()) return;
    if (ZBShieldZone* zone = shieldZone.Get())
        std::erase_if(zone->shieldToGive.alwaysProtectedFromTargets,
                      [targetTriggering](const engine::Ref<ZBTarget>& r) { return r.Get() == targetTriggering; });
    owner->movement->dontFaceDirVector = false;
    owner->StopChangeRotation();
    isOnDefendingMode = false;
    // Takes back what entering added: with a value of -1, entering adds -1 and leaving adds 1, a
    // sum of 0.
    AddSpeedLevels(*owner, -onDefendingSpeed);
    currDefendingFrom.Reset();
    canDefendOwnGroundOnDA = false;
}
