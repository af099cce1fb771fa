/*
 * Checks how a pawn's AI turns a table of stats into the plain fields its behaviour reads. A
 * preset entry or a default becomes an attribute, owned upgrades add modifiers to it, and the
 * caching pass copies the results into the AI, its boid info and its blackboard. The fixture's
 * Reset runs these stages in order, and some tests then call one alone to see its own effect. The
 * last test instead places a pawn on a lane and lets it walk to a goal.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ai/ZBAICaveman.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBStatsId.h"
#include "core/ZBStatsList.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "profile/ZBPresetStats.h"
#include "profile/ZBUpgradeData.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/LevelRules.h"
#include "support/OwnedUpgrades.h"
#include "support/PawnRig.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using S = ZBStatsList;

using OwnedCards = zbtest::OwnedUpgrades;

// The game's own AI defaults asset and stat ids; the pawn is built by hand around its AI,
// whose preset is made in code and lists only what a test gives it.
class PawnAIAttributes : public zbtest::DormantRootFixture {
protected:
    // The static defaults instance outlives a test, so it is cleared here and again in TearDown.
    // The preset has to be assigned before EarlyInit, which sets the AI up from it.
    void SetUp() override {
        ZBAICaveman::instance = nullptr;
        DormantRootFixture::SetUp();
        preset_.name = "TestAI";
        pawn_ = zbtest::InDormantLevel(zbtest::MakeCompletePawn("Thinker"));
        pawn_->statsPreset = &stats_;
        ai_ = pawn_->ai2.Get();
        ai_->preset = &preset_;
        ai_->EarlyInit(*pawn_);
    }
    void TearDown() override {
        // The source is static but points at a local of the test that set it, so it must not stay
        // set once that test is over.
        ZBPawn::upgradesSource = nullptr;
        ZBAICaveman::instance = nullptr;
        DormantRootFixture::TearDown();
    }

    // Takes the name of the constant, which is also the asset's file name. The lookups through S
    // use the stat's id instead, a dotted name such as Pawn.AI.DodgeProbability.
    static ZBStatsId* Stat(std::string_view constantName) {
        return Resources::Load<ZBStatsId>("StatsId/" + std::string(constantName));
    }
    void Own(std::string_view constantName, float value) {
        preset_.statsValuesConections.push_back({std::string(constantName), value, Stat(constantName), false});
    }
    ZBAttributeController& Attributes() { return *pawn_->attributesController; }
    // The pawn's reset order: register, upgrade, cache.
    void Reset() {
        // Starting empty keeps an earlier pass's values and modifiers out of this one.
        Attributes().attributes.clear();
        ai_->RegisterDefaultAttributesValues(*pawn_);
        ai_->ApplyProfileUpgradesToAttributes(*pawn_);
        // Caching comes last because the fields are copies. Cached ahead of the upgrades, a radius
        // of 1 with a Sum of 0.5 would stay 1 in the field.
        ai_->CacheAttributeValuesToLocalVariables(*pawn_);
    }

    ZBPresetStats stats_;
    ZBAICaveman preset_;
    ZBPawn* pawn_ = nullptr;
    ZBPawnAI* ai_ = nullptr;
};

TEST_F(PawnAIAttributes, TheDefaultsAssetCarriesEveryKeyAndThePresetsOwnValueWins) {
    ASSERT_NE(ZBAICaveman::Get(), nullptr);
    Own("PAWN_AI_BOIDS_SEPARATION_RANGE", 3.0f);
    LogCapture capture;
    Reset();
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    // The list has 31 keys: five for each of the four boid rules and eleven others. The preset
    // owns one of them, which leaves 30 to the defaults.
    for (std::string_view key :
         {S::PAWN_AI_ACCEPT_RADIUS, S::PAWN_AI_AVOID_COMBAT, S::PAWN_AI_BOIDS_ALIGNMENT_ANGLE,
          S::PAWN_AI_BOIDS_ALIGNMENT_ANGLE_FROM_NAV_FORWARD, S::PAWN_AI_BOIDS_ALIGNMENT_INFLUENCE,
          S::PAWN_AI_BOIDS_ALIGNMENT_RANGE, S::PAWN_AI_BOIDS_ALIGNMENT_STRENGTH, S::PAWN_AI_BOIDS_AVOIDANCE_ANGLE,
          S::PAWN_AI_BOIDS_AVOIDANCE_ANGLE_FROM_NAV_FORWARD, S::PAWN_AI_BOIDS_AVOIDANCE_INFLUENCE,
          S::PAWN_AI_BOIDS_AVOIDANCE_RANGE, S::PAWN_AI_BOIDS_AVOIDANCE_STRENGTH, S::PAWN_AI_BOIDS_COHESION_ANGLE,
          S::PAWN_AI_BOIDS_COHESION_ANGLE_FROM_NAV_FORWARD, S::PAWN_AI_BOIDS_COHESION_INFLUENCE,
          S::PAWN_AI_BOIDS_COHESION_RANGE, S::PAWN_AI_BOIDS_COHESION_STRENGTH, S::PAWN_AI_BOIDS_SEPARATION_ANGLE,
          S::PAWN_AI_BOIDS_SEPARATION_ANGLE_FROM_NAV_FORWARD, S::PAWN_AI_BOIDS_SEPARATION_INFLUENCE,
          S::PAWN_AI_BOIDS_SEPARATION_RANGE, S::PAWN_AI_BOIDS_SEPARATION_STRENGTH, S::PAWN_AI_DODGE_COLDDOWN,
          S::PAWN_AI_DODGE_DETECTION_DISTANCE, S::PAWN_AI_DODGE_PROBABILITY, S::PAWN_AI_LEADERSHIP,
          S::PAWN_AI_LEADERSHIP_CHANGE_ON_IGNITED, S::PAWN_AI_PLODLETS_MOVE_ONLY_WHEN_NEXT_IS_EMPTY,
          S::PAWN_AI_MAX_Y_DETECTION_DIST_ALLOWED, S::PAWN_AI_NAV_INFLUENCE, S::PAWN_AI_UPDATE_TIME})
        EXPECT_TRUE(Attributes().HasAttribute(key)) << key;

    EXPECT_EQ(Attributes().GetAttribute(S::PAWN_AI_BOIDS_SEPARATION_RANGE)->GetValue(), 3.0f);
    EXPECT_EQ(ai_->boidInfo.separation.range, 3.0f);
    // The square is kept beside the range: 3 * 3 = 9, from the preset's value and not from the
    // default range of 1.2.
    EXPECT_EQ(ai_->boidInfo.separation.rangeSq, 9.0f);
    // Everything else came from the defaults and is listed as taken from them; the own stat is not.
    ASSERT_EQ(preset_.statsTakenFromDefault.size(), 30u);
    for (const ZBStatValueConection& c : preset_.statsTakenFromDefault) {
        EXPECT_NE(c.conectedStat->id, S::PAWN_AI_BOIDS_SEPARATION_RANGE);
        EXPECT_EQ(c.paramName, c.conectedStat->staticName);
    }
    EXPECT_EQ(ai_->acceptanceRadius, 1.0f);
    // The blackboard holds the squared radius. A value of 1 can't tell the two apart; the upgrade
    // test does, with 1.5 and 2.25.
    EXPECT_EQ(ai_->blackboard->acceptanceRadiusSq, 1.0f);
    EXPECT_EQ(ai_->dodgeCoolDown, 5.0f);
    EXPECT_EQ(ai_->distanceToDodgeSq, 4.0f);
    EXPECT_EQ(ai_->blackboard->updateAiTime, 0.5f);
    EXPECT_EQ(ai_->boidInfo.navInfluence, ai_->navInfluence);
    EXPECT_EQ(ai_->boidInfo.leadership, ai_->leadership);

    // A second pass after the preset dropped its own value falls back on the default.
    preset_.statsValuesConections.clear();
    Reset();
    // 31 and not 61: a pass rebuilds the list instead of adding to the 30 entries of the pass
    // before.
    EXPECT_EQ(preset_.statsTakenFromDefault.size(), 31u);
    EXPECT_NEAR(ai_->boidInfo.separation.range, 1.2f, 1e-6f);
}

// The defaults are the level's, handed down in its rules, not the bundled asset's.
TEST_F(PawnAIAttributes, TheDefaultsComeFromThePawnsLevel) {
    ASSERT_NE(ZBAICaveman::Get(), nullptr);
    ZBAICaveman levelDefaults;  // the bundled ones with a wider acceptance radius
    levelDefaults.statsValuesConections = ZBAICaveman::Get()->statsValuesConections;
    for (ZBStatValueConection& c : levelDefaults.statsValuesConections)
        if (c.conectedStat.Get() == Stat("PAWN_AI_ACCEPT_RADIUS")) c.floatValue = 2.5f;
    // Set after EarlyInit and still picked up, because the defaults are looked up while the
    // attributes are registered.
    zbtest::Rules(*root_).presets.ai = &levelDefaults;
    Reset();
    EXPECT_EQ(preset_.statsTakenFromDefault.size(), levelDefaults.statsValuesConections.size());
    EXPECT_EQ(ai_->acceptanceRadius, 2.5f);
}

TEST_F(PawnAIAttributes, RulesAreBuiltFromTheirFiveKeys) {
    Own("PAWN_AI_BOIDS_SEPARATION_ANGLE", 60.0f);
    Own("PAWN_AI_BOIDS_COHESION_ANGLE", 180.0f);
    // All four ranges are given, so that no default can be the largest one when the shared radius
    // is worked out: 5 * 5 = 25 from cohesion.
    Own("PAWN_AI_BOIDS_SEPARATION_RANGE", 2.0f);
    Own("PAWN_AI_BOIDS_COHESION_RANGE", 5.0f);
    Own("PAWN_AI_BOIDS_ALIGNMENT_RANGE", 3.0f);
    Own("PAWN_AI_BOIDS_AVOIDANCE_RANGE", 4.0f);
    Own("PAWN_AI_BOIDS_AVOIDANCE_ANGLE_FROM_NAV_FORWARD", 0.5f);
    Own("PAWN_AI_BOIDS_SEPARATION_ANGLE_FROM_NAV_FORWARD", 0.0f);
    Own("PAWN_AI_BOIDS_AVOIDANCE_STRENGTH", 7.0f);
    Own("PAWN_AI_BOIDS_AVOIDANCE_INFLUENCE", 0.25f);
    Own("PAWN_AI_AVOID_COMBAT", 0.5f);
    Reset();
    const ZBBoidInfo& info = ai_->boidInfo;
    EXPECT_EQ(info.separation.angle, 60.0f);
    // angleDot is the cosine of the angle in degrees: cos 60 = 0.5 and cos 180 = -1, the lowest a
    // dot product of two unit vectors can be.
    EXPECT_NEAR(info.separation.angleDot, 0.5f, 1e-6f);
    EXPECT_NEAR(info.cohesion.angleDot, -1.0f, 1e-6f);  // every direction counts
    EXPECT_EQ(info.excludeRadiusSq, 25.0f);              // the largest of 4, 25, 9 and 16
    EXPECT_TRUE(info.avoidance.fromNavForward);          // any non-zero value
    EXPECT_FALSE(info.separation.fromNavForward);
    EXPECT_EQ(info.avoidance.strength, 7.0f);
    EXPECT_EQ(info.avoidance.influence, 0.25f);
    // The same 0.5 would read as false for the empty tile key, tested next, where the value has to
    // be exactly 1.
    EXPECT_TRUE(ai_->shouldAvoidCombat);  // above 0
}

TEST_F(PawnAIAttributes, WaitingForAnEmptyTileNeedsExactlyOneAndOnlyChangesWithTheKey) {
    for (const auto& [value, expected] : std::vector<std::pair<float, bool>>{{1.0f, true}, {0.5f, false}, {0.0f, false}}) {
        preset_.statsValuesConections.clear();
        Own("PAWN_AI_PLODLETS_MOVE_ONLY_WHEN_NEXT_IS_EMPTY", value);
        // Starting from the opposite value proves that the pass wrote the field.
        ai_->waitUntilNextTileIsEmptyToMove = !expected;
        Reset();
        EXPECT_EQ(ai_->waitUntilNextTileIsEmptyToMove, expected) << value;
    }
    // Without the attribute the field keeps its value, and nothing is reported for it.
    ai_->waitUntilNextTileIsEmptyToMove = true;
    Attributes().UnregisterAttribute(S::PAWN_AI_PLODLETS_MOVE_ONLY_WHEN_NEXT_IS_EMPTY);
    LogCapture capture;
    // Caching is called alone, because a Reset would register the missing attribute again from the
    // defaults.
    ai_->CacheAttributeValuesToLocalVariables(*pawn_);
    EXPECT_TRUE(ai_->waitUntilNextTileIsEmptyToMove);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);

    // Any other missing key is reported by the lookup and its field is left alone.
    Attributes().UnregisterAttribute(S::PAWN_AI_DODGE_PROBABILITY);
    ai_->probabilityToDodge = 0.25f;
    ai_->CacheAttributeValuesToLocalVariables(*pawn_);
    // The capture also covers the caching call before this one, which logged no error, so the one
    // counted here comes from the second call.
    EXPECT_EQ(capture.Count(LogLevel::Error, "Pawn.AI.DodgeProbability"), 1);
    EXPECT_EQ(ai_->probabilityToDodge, 0.25f);
}

TEST_F(PawnAIAttributes, OwnedUpgradesApplyTheirLevelValueOnce) {
    ZBStatsId* radius = Stat("PAWN_AI_ACCEPT_RADIUS");
    ZBUpgradeData owned, notOwned;
    owned.name = "Patience";
    // The values are indexed by card level: 0.5 at level 0, 2 at level 1.
    owned.upgradableStats.push_back(
        zbtest::PawnStat(radius, AttributeOperation::Sum, {0.5f, 2.0f}));
    notOwned.name = "Haste";
    notOwned.upgradableStats.push_back(
        zbtest::PawnStat(radius, AttributeOperation::Sum, {10.0f}));
    OwnedCards cards;
    cards.cards = {&owned, &notOwned};
    // Level -1 stands for a card that is not owned. Its Sum of 10 would show at once in the
    // radius.
    cards.levels = {{&owned, 0}, {&notOwned, -1}};
    ZBPawn::upgradesSource = &cards;

    LogCapture capture;
    Reset();
    ZBAttribute* attribute = Attributes().GetAttribute(S::PAWN_AI_ACCEPT_RADIUS);
    ASSERT_EQ(attribute->modifiers.size(), 1u);
    EXPECT_EQ(ai_->acceptanceRadius, 1.5f);  // the default 1 plus level 0's value
    EXPECT_EQ(ai_->blackboard->acceptanceRadiusSq, 2.25f);
    EXPECT_EQ(capture.Count(LogLevel::Info, "Found upgrade for pawn:"), 1);

    // Applied again on the same attributes (a card levelled up meanwhile): replaced, not stacked.
    cards.levels[&owned] = 1;
    // No Reset here, so the attribute and its first modifier are still in place. The new sum is 1
    // + 2 = 3; with stacked modifiers it would be 3.5.
    ai_->ApplyProfileUpgradesToAttributes(*pawn_);
    ASSERT_EQ(attribute->modifiers.size(), 1u);
    ai_->CacheAttributeValuesToLocalVariables(*pawn_);
    EXPECT_EQ(ai_->acceptanceRadius, 3.0f);

    // A card given up leaves nothing behind.
    cards.levels[&owned] = -1;
    ai_->ApplyProfileUpgradesToAttributes(*pawn_);
    EXPECT_TRUE(attribute->modifiers.empty());
}

}  // namespace

// --- The shipped basic pawn --------------------------------------------------------------


namespace zbtest {
namespace {

using BasicPawnAI = PawnLaneFixture;

TEST_F(BasicPawnAI, ItsResetTakesThePresetsTreeAndTheDefaultStatsAndItWalksToItsGoal) {
    ZBPawn* pawn = PlacePawn(Vector3(2.0f, 1.0f, 2.0f), true);
    ASSERT_NE(pawn, nullptr);
    ZBPawnAI& ai = *pawn->ai2;
    ASSERT_NE(ai.preset.Get(), nullptr);
    EXPECT_EQ(ai.preset->name, "PawnBasicAI");
    EXPECT_NE(ai.behaviourTree, nullptr);
    EXPECT_NEAR(ai.boidInfo.separation.rangeSq, 1.44f, 1e-5f);
    EXPECT_EQ(ai.boidInfo.excludeRadiusSq, 9.0f);
    EXPECT_EQ(ai.navInfluence, 1.0f);
    EXPECT_EQ(ai.blackboard->updateAiTime, 0.5f);
    ASSERT_NE(pawn->movement->navAgent.Get(), nullptr);
    EXPECT_FALSE(pawn->movement->navAgent->enabled());

    Settle();
    ai.SetGoal(Vector3(14.0f, 1.0f, 2.0f), true);
    // One step at a time, so the walk stops on arrival, and at most 400, so a pawn that never gets
    // there fails the test instead of hanging it.
    for (int i = 0; i < 400 && !ai.blackboard->goalReached; ++i) Steps(1);
    EXPECT_TRUE(ai.blackboard->goalReached);
    // The tolerance of 1 matches the default acceptance radius: arriving doesn't mean standing on
    // the goal.
    EXPECT_NEAR(pawn->physicPosition().x, 14.0f, 1.0f);
}

}  // namespace
}  // namespace zbtest
