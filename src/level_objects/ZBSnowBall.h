#pragma once

#include "core/CoreFwd.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/ZBTarget.h"

// The numbers shared by every snowball of a kind. The differences are derived once after load.
class ZBSnowBallConfiguration : public engine::DataAsset {
    ZB_TYPE(ZBSnowBallConfiguration, engine::DataAsset)
public:
    float minSize = 1.0f;  // uniform scale at 0 % and 100 % growth
    float maxSize = 3.0f;
    int minDamageAmount = 10;
    int maxDamageAmount = 20;
    int minKnockback = 100;
    int maxKnockback = 200;
    float temperatureResistance = 0.0f;  // heat at or below this is ignored
    float timeSnowBallReduction = 1.0f;  // seconds from full to minimum size under heat
    float distanceToFullSize = 10.0f;
    float weight = 1.0f;  // the ball body's mass, set on the body in data
    float sizeDifference = 2.0f;
    float knockBackDifference = 100.0f;
    float damageDifference = 10.0f;
    float sizeReduction = 2.0f;
    float percentReduction = 1.0f;  // share of the growth range lost per second of heat

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;
    void OnLoaded() override { Derive(); }
    void Derive();
};

// Rides on a physics hazard: grows with the distance its hazard rolls and shrinks when heated.
// Its growth sets its scale and the hazard's damage and knockback.
class ZBSnowBall : public engine::Script {
    ZB_TYPE(ZBSnowBall, engine::Script)
public:
    engine::Ref<ZBSnowBallConfiguration> config;
    engine::Ref<ZBTarget> target;  // its own target when unset
    float distanceTraveled = 0.0f;
    float percentRange = 0.0f;  // growth in [0, 1]
    bool reduceToMinSize = false;
    bool isReducingSize = false;
    bool fullSize = false;
    float amountPercentReduction = 0.0f;        // heat shrink gathered since the last step
    engine::Ref<ZBPhysicsHazard> physicHazard;  // the target's hazard when unset
    engine::Vector3 size = engine::Vector3::one;
    bool testPawn = false;  // test switches that simulate heat
    bool testFirezone = false;
    int testAmountZones = 1;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    void Init() {}
    void Restart();
    void FixedTick(ZBStep& step);
    void UpdateSnowStats(float percent);
    void ChangeTemperature(float amount, ZBTargetType sender);

protected:
    void Awake() override;

private:
    // A level's ball starts each round at the growth it was authored with, so that a restart
    // replays the first round (its scale is part of the physics world).
    float startPercent_ = 0.0f;
};
