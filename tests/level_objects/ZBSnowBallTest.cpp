#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "level_objects/ZBFireZone.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBSnowBall.h"
#include "pawns/ZBTarget.h"
#include "pawns/ZBTemperatureController.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/TestStep.h"

namespace snow_ball_test {

using engine::GameObject;

constexpr float kDt = 0.125f;  // exact in binary, so shrink steps land on exact shares

// A ball on a bare hazard whose motion the test sets by hand, with the default numbers.
class SnowBall : public zbtest::EngineFixture {
protected:
    SnowBall() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        config_.Derive();
        GameObject* go = GameObject::Create("Ball");
        target_ = go->AddComponent<ZBTarget>();
        target_->targetType = ZBTargetType::PhysicHazzard;
        hazard_ = go->AddComponent<ZBPhysicsHazard>();
        ball_ = go->AddComponent<ZBSnowBall>();
        ball_->config = &config_;
        ball_->Restart();
    }

    void Roll(float distance) {
        hazard_->isMoving = distance > 0.0f;
        hazard_->lastAmountMovement = distance;
        ball_->FixedTick(zbtest::Step(kDt));
    }

    ZBSnowBallConfiguration config_;
    ZBTarget* target_ = nullptr;
    ZBPhysicsHazard* hazard_ = nullptr;
    ZBSnowBall* ball_ = nullptr;
};

TEST_F(SnowBall, GrowthSetsScaleDamageAndKnockback) {
    struct Case {
        float percent;
        float scale;
        int damage;
        int knockback;
        bool full;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 10, 100, false}, {0.5f, 2.0f, 15, 150, false}, {0.33f, 1.66f, 13, 133, false},
        {1.0f, 3.0f, 20, 200, true},  {1.7f, 3.0f, 20, 200, true},  {-0.4f, 1.0f, 10, 100, false},
    };
    for (const Case& c : cases) {
        ball_->UpdateSnowStats(c.percent);
        EXPECT_FLOAT_EQ(ball_->transform()->localScale().x, c.scale) << c.percent;
        EXPECT_FLOAT_EQ(ball_->transform()->localScale().z, c.scale) << c.percent;
        EXPECT_EQ(hazard_->damage, c.damage) << c.percent;
        EXPECT_EQ(hazard_->knockback, c.knockback) << c.percent;
        EXPECT_EQ(ball_->fullSize, c.full) << c.percent;
    }
}

// Growth follows the hazard's own motion and stops when full; heat takes it back.
TEST_F(SnowBall, GrowsWithTheDistanceRolledUntilFullThenHeatShrinksIt) {
    Roll(4.0f);
    EXPECT_FLOAT_EQ(ball_->percentRange, 0.4f);
    Roll(0.0f);  // a still ball does not grow
    EXPECT_FLOAT_EQ(ball_->percentRange, 0.4f);
    Roll(6.0f);
    EXPECT_TRUE(ball_->fullSize);
    Roll(5.0f);
    EXPECT_FLOAT_EQ(ball_->distanceTraveled, 10.0f);

    ball_->ChangeTemperature(5.0f, ZBTargetType::Ground);
    Roll(5.0f);  // heat wins over growth in the step it arrives
    EXPECT_FALSE(ball_->fullSize);
    EXPECT_FLOAT_EQ(ball_->percentRange, 1.0f - kDt);
    EXPECT_FLOAT_EQ(ball_->distanceTraveled, 10.0f * (1.0f - kDt));
    Roll(1.25f);  // and it grows again from what is left
    EXPECT_FLOAT_EQ(ball_->percentRange, 1.0f);
}

TEST_F(SnowBall, HeatAddsUpPerCallAndAPawnMeltsItDown) {
    config_.temperatureResistance = 2.0f;
    config_.Derive();
    ball_->UpdateSnowStats(1.0f);
    ball_->ChangeTemperature(2.0f, ZBTargetType::Ground);  // no more than its resistance
    Roll(0.0f);
    EXPECT_FLOAT_EQ(ball_->percentRange, 1.0f);
    ball_->ChangeTemperature(3.0f, ZBTargetType::Ground);
    ball_->ChangeTemperature(3.0f, ZBTargetType::Other);
    Roll(0.0f);
    EXPECT_FLOAT_EQ(ball_->percentRange, 1.0f - 2.0f * kDt);

    // A pawn's heat keeps on shrinking without further calls, and ends at the minimum.
    ball_->ChangeTemperature(3.0f, ZBTargetType::Pawn);
    int steps = 0;
    while (ball_->reduceToMinSize && steps < 100) {
        Roll(0.0f);
        ++steps;
    }
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(ball_->percentRange, 0.0f);
    EXPECT_EQ(hazard_->damage, 10);
}

// The fire zone reaches the ball through its target's temperature, which an untick'd
// controller (not a pawn's) accepts every step.
TEST_F(SnowBall, AFireZoneMeltsABallThatHasATemperature) {
    zbtest::CreateDormantRoot();
    auto* temperature = ball_->gameObject()->AddComponent<ZBTemperatureController>();
    temperature->ownerTarget = target_;
    target_->temperatureController = temperature;
    temperature->Init();
    ball_->gameObject()->AddComponent<engine::SphereCollider>();
    ball_->UpdateSnowStats(1.0f);
    ZBFireZone* zone = GameObject::Create("Fire")->AddComponent<ZBFireZone>();
    zone->layersToAffect = -1;
    zone->fireRadius = 3.0f;
    zone->nearHeat = zone->farHeat = 5.0f;
    zone->Init();
    for (int i = 0; i < 2; ++i) {
        zone->FixedTick(zbtest::Step(kDt));
        ball_->FixedTick(zbtest::Step(kDt));
    }
    EXPECT_FLOAT_EQ(ball_->percentRange, 1.0f - 2.0f * kDt);
    ZBLevelContext::Current().gameManager = nullptr;
}

// A level ball starts each round at the growth it was placed with.
TEST_F(SnowBall, ARestartPutsTheGrowthBackAsPlaced) {
    Roll(7.0f);
    ball_->ChangeTemperature(1.0f, ZBTargetType::Pawn);
    ball_->Restart();
    EXPECT_EQ(ball_->percentRange, 0.0f);
    EXPECT_FALSE(ball_->reduceToMinSize || ball_->isReducingSize || ball_->fullSize);
    EXPECT_FLOAT_EQ(ball_->transform()->localScale().y, 1.0f);
    Roll(3.0f);
    EXPECT_FLOAT_EQ(ball_->percentRange, 0.3f);
}

class SnowBallConfigFile : public zbtest::EngineFixture {
protected:
    SnowBallConfigFile() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/level_objects") {}
};

TEST_F(SnowBallConfigFile, DivisorsOfZeroAreRefusedByName) {
    const engine::LogCapture log;
    const auto* config = engine::Resources::Load<ZBSnowBallConfiguration>("SnowBalls/Broken");
    ASSERT_TRUE(config);
    const std::vector<std::string>& errors = engine::Resources::AssetErrors("SnowBalls/Broken");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("SnowBalls/Broken.asset.json: distanceToFullSize: must be above 0"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("SnowBalls/Broken.asset.json: maxSize: must differ from minSize"), std::string::npos)
        << errors[1];
    EXPECT_FLOAT_EQ(config->sizeDifference, 1.0f);
    EXPECT_FLOAT_EQ(config->percentReduction, 1.0f);
}

}  // namespace
