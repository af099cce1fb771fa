/*
 * Turns one growth value, percentRange, into the ball's scale and its hazard's damage and
 * knockback. In each step FixedTick either shrinks that value by the heat gathered or grows it by
 * the distance the hazard moved, and both routes end in UpdateSnowStats, which clamps it.
 * ChangeTemperature only records heat for a later step to spend. The configuration's Derive has to
 * run before any of this, since the steps read its differences and rates.
 */
#include "level_objects/ZBSnowBall.h"

#include <string>

#include "core/ZBStep.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "level_objects/ZBPhysicsHazard.h"

ZB_REGISTER_ASSET(ZBSnowBallConfiguration);

void ZBSnowBallConfiguration::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, minSize);
    ZB_FIELD(v, maxSize);
    ZB_FIELD(v, minDamageAmount);
    ZB_FIELD(v, maxDamageAmount);
    ZB_FIELD(v, minKnockback);
    ZB_FIELD(v, maxKnockback);
    ZB_FIELD(v, temperatureResistance);
    ZB_FIELD(v, timeSnowBallReduction);
    ZB_FIELD(v, distanceToFullSize);
    ZB_FIELD(v, weight);
}

void ZBSnowBallConfiguration::Validate(engine::ValidationContext& ctx) {
    // Each of these ends up a divisor: of the growth, of the shrink rate, of its share.
    if (!(distanceToFullSize > 0.0f)) {
        ctx.Reject("distanceToFullSize", "must be above 0, got " + std::to_string(distanceToFullSize));
        distanceToFullSize = 10.0f;
    }
    // Written as a negated comparison so that NaN is rejected too; a plain test for zero or less
    // would let it through.
    if (!(timeSnowBallReduction > 0.0f)) {
        ctx.Reject("timeSnowBallReduction", "must be above 0, got " + std::to_string(timeSnowBallReduction));
        timeSnowBallReduction = 1.0f;
    }
    if (maxSize == minSize) {
        ctx.Reject("maxSize", "must differ from minSize (" + std::to_string(minSize) + "), or the ball cannot melt");
        maxSize = minSize + 1.0f;
    }
}

void ZBSnowBallConfiguration::Derive() {
    sizeDifference = maxSize - minSize;
    knockBackDifference = static_cast<float>(maxKnockback - minKnockback);
    damageDifference = static_cast<float>(maxDamageAmount - minDamageAmount);
    // Sizes 1 to 3 with a reduction time of 4 seconds give a difference of 2, a size loss of 0.5
    // per second and a growth share of 0.25 per second. Equal sizes would make the share 0 / 0,
    // which is why Validate forces them apart. Call Derive again after changing any input.
    sizeReduction = sizeDifference / timeSnowBallReduction;
    percentReduction = sizeReduction / sizeDifference;
}

void ZBSnowBall::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, config);
    ZB_FIELD(v, target);
    ZB_FIELD(v, percentRange);
    ZB_FIELD(v, physicHazard);
    ZB_FIELD(v, testPawn);
    ZB_FIELD(v, testFirezone);
    ZB_FIELD(v, testAmountZones);
}

void ZBSnowBall::Validate(engine::ValidationContext& ctx) {
    if (!(percentRange >= 0.0f && percentRange <= 1.0f)) {
        ctx.Reject("percentRange", "must lie in [0, 1], got " + std::to_string(percentRange));
        percentRange = 0.0f;
    }
}

void ZBSnowBall::Awake() {
    // Kept before any step alters percentRange, because Restart returns the ball to this value.
    startPercent_ = percentRange;
    // The target is settled first because the hazard lookup goes through it: an assigned hazard
    // wins, then the target's, then one on the same object.
    if (!target) target = GetComponent<ZBTarget>();
    if (!physicHazard)
        if (const ZBTarget* t = target.Get()) physicHazard = t->physicHazzard;
    if (!physicHazard) physicHazard = GetComponent<ZBPhysicsHazard>();
    // A target that already names a snowball keeps it.
    if (ZBTarget* t = target.Get(); t && !t->snowBall) t->snowBall = this;
}

void ZBSnowBall::Restart() {
    // Checked here rather than at Awake: a cannon sets up the balls it makes after creating them.
    if (!config) engine::Log::Error("ZBSnowBall: no config, so the ball neither grows nor melts", this);
    if (!physicHazard) engine::Log::Error("ZBSnowBall: no physicHazard, so the ball neither grows nor hurts", this);
    reduceToMinSize = isReducingSize = false;
    amountPercentReduction = 0.0f;
    if (config && physicHazard) UpdateSnowStats(startPercent_);
    fullSize = false;
    distanceTraveled = 0.0f;
    if (ZBPhysicsHazard* hazard = physicHazard.Get()) hazard->ResetLastFrameInfo();
}

void ZBSnowBall::FixedTick(ZBStep& step) {
    const ZBSnowBallConfiguration* c = config.Get();
    const ZBPhysicsHazard* hazard = physicHazard.Get();
    if (!c || !hazard) return;
    if (isReducingSize || reduceToMinSize) {
        // Heat wins over growth in the step it arrives.
        float p = percentRange - amountPercentReduction * step.deltaTime;
        // A pawn's heat adds a steady loss on top of the gathered heat. From 0.5 with a rate of 1
        // and a step of 0.1, it leaves 0.4; one other heat call in the same step brings that to
        // 0.3.
        if (reduceToMinSize) p -= c->percentReduction * step.deltaTime;
        UpdateSnowStats(p);
        // Gathered heat lasts one step and must be sent again to go on. reduceToMinSize is not
        // cleared here: it holds until UpdateSnowStats reaches zero.
        isReducingSize = false;
        amountPercentReduction = 0.0f;
        // Brings the distance back in line with the melted size: at 0.4 growth and a full distance
        // of 10 it becomes 4. Otherwise the next roll would jump the ball back to its size before
        // the heat.
        distanceTraveled = c->distanceToFullSize * percentRange;
    } else {
        if (fullSize || !hazard->isMoving) return;
        distanceTraveled += hazard->lastAmountMovement;
        UpdateSnowStats(distanceTraveled / c->distanceToFullSize);
    }
    // The test switches come after the shrink, so their heat is spent in a later step.
    // testFirezone stays on, while testPawn clears itself.
    if (testFirezone)
        for (int i = 0; i < testAmountZones; ++i)
            if (1.0f - c->temperatureResistance > 0.0f) {
                isReducingSize = true;
                amountPercentReduction += c->percentReduction;
            }
    if (testPawn) {
        if (1.0f - c->temperatureResistance > 0.0f) reduceToMinSize = isReducingSize = true;
        testPawn = false;
    }
}

void ZBSnowBall::UpdateSnowStats(float percent) {
    const ZBSnowBallConfiguration* c = config.Get();
    if (!c) return;
    percentRange = percent;
    fullSize = false;
    if (percent >= 1.0f) {
        percentRange = 1.0f;
        fullSize = true;
    } else if (percent <= 0.0f) {
        percentRange = 0.0f;
        // Reaching the minimum ends the melt that a pawn started, so the ball can grow again.
        reduceToMinSize = false;
    }
    if (ZBPhysicsHazard* hazard = physicHazard.Get()) {
        // The casts drop the fraction. At 0.75 growth, damage from 10 to 20 gives 10 + 7 = 17,
        // knockback from 100 to 200 gives 175, and sizes 1 to 3 give a scale of 2.5.
        hazard->damage = c->minDamageAmount + static_cast<int>(percentRange * c->damageDifference);
        hazard->knockback = c->minKnockback + static_cast<int>(percentRange * c->knockBackDifference);
    }
    const float s = c->minSize + c->sizeDifference * percentRange;
    size = engine::Vector3(s, s, s);
    transform()->SetLocalScale(size);
}

void ZBSnowBall::ChangeTemperature(float amount, ZBTargetType sender) {
    const ZBSnowBallConfiguration* c = config.Get();
    // The amount only decides whether heat counts, not how fast the ball melts: with a resistance
    // of 1, amounts of 2 and 10 have the same effect.
    if (!c || amount - c->temperatureResistance <= 0.0f) return;
    // A pawn's heat melts the ball all the way down; other heat is one step's worth per call.
    if (sender == ZBTargetType::Pawn)
        reduceToMinSize = true;
    else
        amountPercentReduction += c->percentReduction;
    isReducingSize = true;
}
