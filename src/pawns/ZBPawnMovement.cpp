/*
 * Carries a pawn's movement stats from its preset, through the attribute controller, into the
 * plain floats that the step reads. RegisterDefaultAttributes writes the preset's values as
 * attributes, ApplyProfileUpgradesToAttributes then puts upgrades on those same stats, and
 * CatchAllAttributesValues copies the results into the fields. A changed attribute therefore has
 * no effect on the walk until the next copy. Validate runs on the serialized tuning values and
 * replaces those that would break a loop or a division in the step.
 */
#include "pawns/ZBPawnMovement.h"

#include <string>

#include "core/AttributeOperation.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBAttributeModifier.h"
#include "core/ZBDebug.h"
#include "core/ZBGlobals.h"
#include "core/ZBStatsId.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBMovementPreset.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnRules.h"
#include "profile/ZBPresetStats.h"
#include "pawns/ZBRagdollController.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_COMPONENT(ZBPawnMovement);

namespace {

const ZBDebug logger = ZBDebug::New("ZBPawnMovement");

constexpr ZBTypeSpells kBlinkSpell = ZBTypeSpells::Blink;

// The attribute system reports a missing key itself; the field then keeps its value.
void Value(const ZBAttributeController& attributes, std::string_view key, float& field) {
    // Reads the value with its modifiers applied. An absent attribute leaves the field alone, so a
    // pawn keeps its last good number instead of dropping to zero.
    if (const ZBAttribute* a = attributes.GetAttribute(key)) field = a->GetValue();
}

}  // namespace

// Holds the links and the tuning values alone. The cached stats are absent because they come from
// attributes, and the state of a life is absent because Init sets it.
void ZBPawnMovement::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, preset);
    ZB_FIELD(v, navAgent);
    ZB_FIELD(v, ragdoll);
    ZB_FIELD(v, pushCooldown);
    ZB_FIELD(v, forcesDecreasePerSecond);
    ZB_FIELD(v, allowRagdoll);
    ZB_FIELD(v, extraHeightCheckWhenFalling);
    ZB_FIELD(v, waterTickTime);
    ZB_FIELD(v, waterTickDmg);
    ZB_FIELD(v, canSlip);
    ZB_FIELD(v, timeToFall);
    ZB_FIELD(v, amountStepsToSimulation);
    ZB_FIELD(v, angleDeltaAceptanceForPushingWall);
    ZB_FIELD(v, dontPushObjects);
    ZB_FIELD(v, climbStartTime);
    ZB_FIELD(v, climbEndTime);
    ZB_FIELD(v, timeToWaitAfterClimbing);
    ZB_FIELD(v, drawDebug);
}

// The tests are phrased so that NaN fails them as well: NaN >= x is false, so its negation rejects
// the value, where a plain NaN < x would have let it through.
void ZBPawnMovement::Validate(engine::ValidationContext& ctx) {
    // A water tick shorter than one fixed step would deal several ticks a step, and one of
    // zero or less would never end: refuse it and keep the default period.
    if (!(waterTickTime >= ZBGlobals::timestep())) {
        ctx.Reject("waterTickTime", "must be at least one fixed step (" + AttrUtils::FloatText(ZBGlobals::timestep()) +
                                        " s), got " + AttrUtils::FloatText(waterTickTime));
        waterTickTime = 0.1f;
    }
    // The climb's phases divide by their durations; a wait on top cannot run backwards.
    auto positive = [&ctx](const char* field, float& value, float fallback) {
        if (value > 0.0f) return;
        ctx.Reject(field, "must be above 0, got " + AttrUtils::FloatText(value));
        value = fallback;
    };
    // Both durations are divisors in TickClimb, the second one after being halved, so zero is
    // refused along with negative values. The fallbacks equal the initial values in the class.
    positive("climbStartTime", climbStartTime, 0.28f);
    positive("climbEndTime", climbEndTime, 0.6f);
    // Zero is fine here, unlike for the two durations above: the wait is only added to the climb's
    // total time and nothing is divided by it.
    if (!(timeToWaitAfterClimbing >= 0.0f)) {
        ctx.Reject("timeToWaitAfterClimbing", "must be 0 or more, got " + AttrUtils::FloatText(timeToWaitAfterClimbing));
        timeToWaitAfterClimbing = 0.5f;
    }
}

void ZBPawnMovement::CatchAllAttributesToLocalVariables(ZBAttributeController& attributes) {
    if (preset.Get()) CatchAllAttributesValues(attributes);
}

void ZBPawnMovement::RegisterDefaultAttributes(ZBPawn& pawn) {
    ZBAttributeController* attributes = &*pawn.attributesController;
    ZBMovementPreset* p = preset.Get();
    if (!p) return;
    // An entry whose stat link is empty is passed over.
    for (const ZBStatValueConection& c : p->statsValuesConections)
        if (const ZBStatsId* stat = c.conectedStat.Get()) attributes->CreateOrUpdateAttribute(stat->id, c.floatValue, false);
    // The refresh has to come before the list is tested and walked, since both use the state it
    // leaves in the preset.
    p->RefreshDefaultStats(pawn.Rules().presets.movement);
    if (p->statsTakenFromDefault.empty()) return;
    logger.Trace("Applying  " + std::to_string(p->statsTakenFromDefault.size()) + " Default stats for pawn: " +
                     (pawn.gameObject() ? pawn.gameObject()->name : pawn.name) + " For more info check: " + p->name + " /statsTakenFromDefault",
                 this);
    // After the own values, so a default never overwrites a stat the preset lists.
    for (const ZBStatValueConection& c : p->statsTakenFromDefault)
        if (const ZBStatsId* stat = c.conectedStat.Get()) attributes->CreateOrUpdateAttribute(stat->id, c.floatValue, false);
}

// Does nothing unless there is a preset, an upgrade source and at least one upgrade for this
// pawn's stats preset. Both stat lists are walked, so a stat that came from the defaults is
// upgraded like one the preset lists itself. It must follow RegisterDefaultAttributes, which
// creates the attributes and refreshes the second list.
void ZBPawnMovement::ApplyProfileUpgradesToAttributes(ZBPawn& pawn) {
    const ZBMovementPreset* p = preset.Get();
    const iZBPawnUpgradesSource* source = ZBPawn::upgradesSource;
    if (!p || !source || !source->HasUpgradesForGivenPawn(pawn.statsPreset.Get())) return;
    for (const ZBStatValueConection& c : p->statsValuesConections) ApplyUpgradesForStat(pawn, c.conectedStat.Get());
    for (const ZBStatValueConection& c : p->statsTakenFromDefault) ApplyUpgradesForStat(pawn, c.conectedStat.Get());
}

void ZBPawnMovement::ApplyUpgradesForStat(ZBPawn& pawn, const ZBStatsId* stat) {
    const std::string presetName = pawn.statsPreset.Get() ? pawn.statsPreset->name : std::string();
    upgradeModifiers_.ApplyForStat(this, logger, presetName, *pawn.attributesController, stat, pawn.statsPreset.Get());
}

void ZBPawnMovement::CatchAllAttributesValues(ZBAttributeController& attributes) {
    using S = ZBStatsList;
    // Uses the base value, so modifiers do not show in it: a base speed of 3 gives 9 even while a
    // spell has raised speed to 4.
    if (const ZBAttribute* a = attributes.GetAttribute(S::PAWN_SPEED_LEVEL)) speedBaseSq = a->baseValue() * a->baseValue();
    Value(attributes, S::PAWN_DRAG_ON_AIRBONE, dragOnAirbone);
    Value(attributes, S::PAWN_SPEED_LEVEL, speed);
    Value(attributes, S::PAWN_STEER_LEVEL, steer);
    Value(attributes, S::PAWN_CLIMB_HEIGHT_LEVEL, climbHeight);
    Value(attributes, S::PAWN_CLIMB_SPEED_LEVEL, climbSpeed);
    Value(attributes, S::PAWN_MAX_CLIMB_HEIGHT, maxClimbHeight);
    Value(attributes, S::PAWN_JUMP_PROBABILITY, jumpProbability);
    // This threshold is no attribute: it comes straight from the preset, and without one the field
    // keeps its value.
    if (const ZBMovementPreset* p = preset.Get()) dotAngleToFall = p->calculatedDotAngleToFall;
    Value(attributes, S::PAWN_PUSH_IMPARTED_VELOCITY, pushImpartedVelocity);
    Value(attributes, S::PAWN_PUSH_CONSUMED_VELOCITY, pushConsumedVelocity);
    Value(attributes, S::PAWN_GRAVITY, gravity);
    Value(attributes, S::PAWN_PROJECTION_TIME, projectionTime);
    Value(attributes, S::PAWN_DODGE_DURATION, maxTimeInDodge);
    Value(attributes, S::PAWN_DODGE_SPEED_MULTIPLIER, dodgeSpeedMultiplier);
    Value(attributes, S::PAWN_JUMP_FORCE, jumpForce);
    Value(attributes, S::PAWN_STEAR_LOSE_ONOVERHEAD, stearLoseOnOverhead);
    Value(attributes, S::PAWN_STEAR_LOSE_IGNITED, stearLoseOnIngited);
    Value(attributes, S::PAWN_SPEED_WIN_ON_OVERHEAD, speedWinOnOverHead);
    Value(attributes, S::PAWN_SPEED_WIN_ON_IGNITED, speedWinOnIgnited);
    Value(attributes, S::PAWN_SPEED_CHANGE_ON_COLD, speedChangeOnCold);
    Value(attributes, S::PAWN_STEER_CHANGE_ON_COLD, steerChangeOnCold);
    Value(attributes, S::PAWN_DISTANCE_TO_SCORE, movementDistanceToScore);
    Value(attributes, S::SPELL_GODSPEED_STAMINA, godSpedStamina);
    Value(attributes, S::PAWN_CHARGE_SPEED, chargeSpeed);
    Value(attributes, S::PAWN_CHARGE_DURATION, chargeDuration);
    Value(attributes, S::PAWN_CHARGE_COOLDOWN, chargeCooldown);

    // The slip cosines may be set directly as stats; otherwise the preset's angles give them.
    auto slipCosine = [&](std::string_view key, float fromPreset, float& field) {
        // The first refresh finds no attribute, takes the preset's cosine and creates the
        // attribute from it. Later refreshes find it and read it with modifiers, which is how the
        // values set by ApplyFloorSlipValues reach the fields.
        if (attributes.HasAttribute(key)) {
            Value(attributes, key, field);
            return;
        }
        field = fromPreset;
        attributes.CreateOrUpdateAttribute(key, fromPreset, false);
    };
    const ZBMovementPreset* p = preset.Get();
    // Without a preset both cosines become 10. As long as they are equal, CheckSlip returns before
    // its roll, so such a pawn does not slip.
    slipCosine(S::PAWN_MIN_DOT_SLIP_ANGLE, p ? p->calculatedMinDotAngleSlip : 10.0f, minDotSlipAngle);
    slipCosine(S::PAWN_MAX_DOT_SLIP_ANGLE, p ? p->calculatedMaxDotAngleSlip : 10.0f, maxDotSlipAngle);
    Value(attributes, S::PAWN_TIME_TO_SLIPPED, maxTimeToSlipped);

    // The blink stats are read only while the spell is on the pawn, so pawns without it do not ask
    // for keys they may not have.
    canBlinkTp = pawnOwner && pawnOwner->HasSpellTypeApplied(kBlinkSpell);
    if (canBlinkTp) {
        Value(attributes, S::SPELL_BLINK_HAZZARD_DIST, blinkHazzardDetectRadius);
        Value(attributes, S::SPELL_BLINK_COOLDOWN, blinkCooldown);
        Value(attributes, S::SPELL_BLINK_TP_DISTANCE, blinkDist);
    }
}

// Changes the cached fields and not the attributes, so the next full refresh brings the modified
// values back. With a base speed of 3 raised to 4.5 by modifiers, false writes 3 and true writes
// 4.5.
void ZBPawnMovement::AssignAttributesValuesWithoutModifiers(std::span<const std::string_view> keys, bool useModifiers) {
    const ZBAttributeController* attributes = pawnOwner ? pawnOwner->attributesController.Get() : nullptr;
    if (!attributes) return;
    for (std::string_view key : keys) {
        float* field = key == ZBStatsList::PAWN_SPEED_LEVEL                ? &speed
                       : key == ZBStatsList::PAWN_STEER_LEVEL              ? &steer
                       : key == ZBStatsList::PAWN_PUSH_IMPARTED_VELOCITY ? &pushImpartedVelocity
                                                                           : nullptr;
        if (!field) continue;
        if (const ZBAttribute* a = attributes->GetAttribute(key)) *field = useModifiers ? a->GetValue() : a->baseValue();
    }
}
