/*
 * Checks how a pawn's movement gets its numbers and when they reach its plain fields. A preset's
 * own stats come first, RefreshDefaultStats fills the gaps from a defaults preset,
 * RegisterDefaultAttributes puts the result on the pawn's attribute controller, and
 * CatchAllAttributesValues copies it into fields such as speed. The order matters: upgrades go on
 * after registering and before the catch, or the fields miss them. The fixture's stats_, preset_
 * and pawn_ are shared by its helpers and the test bodies.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBAttributeModifier.h"
#include "core/ZBDebug.h"
#include "core/ZBStatsId.h"
#include "core/ZBStatsList.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "pawns/ZBMovementPreset.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "profile/ZBPresetStats.h"
#include "profile/ZBUpgradeData.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "support/OwnedUpgrades.h"
#include "support/PawnRig.h"

namespace movement_preset_test {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using S = ZBStatsList;

using OwnedCards = zbtest::OwnedUpgrades;

// The game's own defaults asset and stat ids; pawns are built by hand around one movement.
class MovementStats : public zbtest::DormantRootFixture {
protected:
    void SetUp() override {
        // The static instance outlives a single test, so it is cleared before the base fixture
        // sets up and no test starts from a pointer that an earlier one left.
        ZBMovementPreset::instance = nullptr;
        DormantRootFixture::SetUp();
        preset_.name = "WalkerMovement";
    }
    void TearDown() override {
        // The upgrade test points this static at a local object, which is already gone when
        // TearDown runs, so the pointer is dropped before the base fixture tears anything down.
        ZBPawn::upgradesSource = nullptr;
        DormantRootFixture::TearDown();
    }
    static ZBStatsId* Stat(std::string_view constantName) {
        return Resources::Load<ZBStatsId>("StatsId/" + std::string(constantName));
    }
    // Wires stats_ and preset_ into the new pawn before Init and leaves the pawn in pawn_.
    // Attributes are not registered here: each test does that itself, after it has filled preset_.
    ZBPawnMovement* MakeMovement() {
        pawn_ = zbtest::InDormantLevel(zbtest::MakeCompletePawn("Walker"));
        pawn_->statsPreset = &stats_;
        ZBPawnMovement* movement = pawn_->movement.Get();
        movement->preset = &preset_;
        movement->Init(pawn_);
        return movement;
    }
    // Looks in the controller of the pawn made last. Callers dereference the result unchecked, so
    // the key must be registered first.
    ZBAttribute* Attr(std::string_view key) { return pawn_->attributesController->GetAttribute(key); }

    ZBPresetStats stats_;
    ZBMovementPreset preset_;
    ZBPawn* pawn_ = nullptr;
};

// preset_ stays empty here, so the values checked below come from the defaults asset.
TEST_F(MovementStats, DefaultsCarryEveryCachedKey) {
    ZBMovementPreset* defaults = ZBMovementPreset::Get();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults, ZBMovementPreset::Get());
    ZBPawnMovement* movement = MakeMovement();
    // Opened after MakeMovement, so the error count covers just the registering and the catch.
    LogCapture capture;
    movement->RegisterDefaultAttributes(*pawn_);
    movement->CatchAllAttributesValues(*pawn_->attributesController);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    for (std::string_view key :
         {S::PAWN_SPEED_LEVEL, S::PAWN_DRAG_ON_AIRBONE, S::PAWN_STEER_LEVEL, S::PAWN_CLIMB_HEIGHT_LEVEL,
          S::PAWN_CLIMB_SPEED_LEVEL, S::PAWN_MAX_CLIMB_HEIGHT, S::PAWN_JUMP_PROBABILITY, S::PAWN_PUSH_IMPARTED_VELOCITY,
          S::PAWN_PUSH_CONSUMED_VELOCITY, S::PAWN_GRAVITY, S::PAWN_PROJECTION_TIME, S::PAWN_DODGE_DURATION,
          S::PAWN_DODGE_SPEED_MULTIPLIER, S::PAWN_JUMP_FORCE, S::PAWN_STEAR_LOSE_ONOVERHEAD, S::PAWN_STEAR_LOSE_IGNITED,
          S::PAWN_SPEED_WIN_ON_OVERHEAD, S::PAWN_SPEED_WIN_ON_IGNITED, S::PAWN_SPEED_CHANGE_ON_COLD,
          S::PAWN_STEER_CHANGE_ON_COLD, S::PAWN_DISTANCE_TO_SCORE, S::SPELL_GODSPEED_STAMINA, S::PAWN_CHARGE_SPEED,
          S::PAWN_CHARGE_DURATION, S::PAWN_CHARGE_COOLDOWN, S::PAWN_TIME_TO_SLIPPED, S::PAWN_ANGLE_TO_FALL,
          S::PAWN_MIN_SLIP_ANGLE, S::PAWN_MAX_SLIP_ANGLE, S::SPELL_BLINK_HAZZARD_DIST, S::SPELL_BLINK_COOLDOWN,
          S::SPELL_BLINK_TP_DISTANCE})
        EXPECT_TRUE(pawn_->attributesController->HasAttribute(key)) << key;

    EXPECT_EQ(movement->speed, 2.5f);
    // The square of the base speed: 2.5 * 2.5 = 6.25.
    EXPECT_EQ(movement->speedBaseSq, 6.25f);
    EXPECT_EQ(movement->gravity, -20.0f);
    // Angles in degrees become cosines: 60 for the fall, 30 and 60 for the slip range.
    EXPECT_NEAR(movement->dotAngleToFall, 0.5f, 1e-6f);
    EXPECT_NEAR(movement->minDotSlipAngle, 0.8660254f, 1e-6f);
    EXPECT_NEAR(movement->maxDotSlipAngle, 0.5f, 1e-6f);
    // The slip cosines become attributes, so a later pass reads them (and overrides reach them).
    EXPECT_NEAR(Attr(S::PAWN_MIN_DOT_SLIP_ANGLE)->GetValue(), 0.8660254f, 1e-6f);
    // 0.9 differs from the 0.866 that 30 degrees would give again, so finding it after the second
    // catch shows that the field follows the attribute and not the angle.
    Attr(S::PAWN_MIN_DOT_SLIP_ANGLE)->ChangeAttrBaseValue(0.9f);
    movement->CatchAllAttributesValues(*pawn_->attributesController);
    EXPECT_EQ(movement->minDotSlipAngle, 0.9f);

    // Without the Blink spell the blink stats are never read.
    EXPECT_FALSE(movement->canBlinkTp);
    EXPECT_EQ(movement->blinkDist, 0.0f);
    EXPECT_EQ(movement->blinkCooldown, 0.0f);
}

// The preset lists two stats of its own, and both must beat the defaults while everything else is
// still filled in.
TEST_F(MovementStats, OwnStatsWinAndOnlyUnlistedDefaultsAreTaken) {
    ZBMovementPreset* defaults = ZBMovementPreset::Get();
    ASSERT_NE(defaults, nullptr);
    preset_.statsValuesConections.push_back({"Speed", 4.0f, Stat("PAWN_SPEED_LEVEL"), false});
    preset_.statsValuesConections.push_back({"Fall", 90.0f, Stat("PAWN_ANGLE_TO_FALL"), false});
    ZBPawnMovement* movement = MakeMovement();
    movement->RegisterDefaultAttributes(*pawn_);
    movement->RegisterDefaultAttributes(*pawn_);  // a second reset starts the list over
    movement->CatchAllAttributesValues(*pawn_->attributesController);
    // With n defaults and two of them listed by the preset, n - 2 are taken. A list that grew with
    // each registration would hold 2 * (n - 2) by now.
    EXPECT_EQ(preset_.statsTakenFromDefault.size(), defaults->statsValuesConections.size() - 2);
    for (const ZBStatValueConection& taken : preset_.statsTakenFromDefault) {
        EXPECT_NE(taken.conectedStat.Get(), Stat("PAWN_SPEED_LEVEL"));
        EXPECT_EQ(taken.paramName, taken.conectedStat->staticName);
    }
    EXPECT_EQ(movement->speed, 4.0f);
    // The preset's 90 degrees turned into its cosine, 0.
    EXPECT_NEAR(movement->dotAngleToFall, 0.0f, 1e-6f);

    // A preset listing every default takes nothing and says nothing about defaults.
    ZBMovementPreset full;
    full.statsValuesConections = defaults->statsValuesConections;
    full.RefreshDefaultStats(defaults);
    EXPECT_TRUE(full.statsTakenFromDefault.empty());
    // The level is global state, so it is put back to 2 at the end of the test.
    ZBDebug::SetLogLevel(0);  // the line is a trace
    {
        LogCapture capture;
        movement->RegisterDefaultAttributes(*pawn_);
        EXPECT_TRUE(capture.Contains("Default stats for pawn"));
        // Drops the line from the first registration; otherwise the check for the full preset
        // would find that one.
        capture.Clear();
        movement->preset = &full;
        movement->RegisterDefaultAttributes(*pawn_);
        EXPECT_FALSE(capture.Contains("Default stats for pawn"));
    }
    ZBDebug::SetLogLevel(2);
}

TEST_F(MovementStats, WithoutAFallAngleEveryContactIsAnEdge) {
    ZBMovementPreset defaults;  // stands in for a defaults asset authored without the angles
    defaults.statsValuesConections.push_back({"Speed", 3.0f, Stat("PAWN_SPEED_LEVEL"), false});
    ZBMovementPreset lonely;
    // Given its defaults directly, so the shared asset plays no part in what lonely ends up with.
    lonely.RefreshDefaultStats(&defaults);
    ZBStatValueConection found;
    // A failed lookup leaves the stat in found null, and the same variable is then reused for the
    // lookup that succeeds.
    EXPECT_FALSE(lonely.GetStatValConnection(S::PAWN_ANGLE_TO_FALL, found));
    EXPECT_EQ(found.conectedStat.Get(), nullptr);
    // The fallback 10 lies above any cosine, whose largest value is 1, so a comparison of a
    // contact's dot product with it comes out the same for every contact.
    EXPECT_EQ(lonely.calculatedDotAngleToFall, 10.0f);
    EXPECT_EQ(lonely.calculatedMinDotAngleSlip, 10.0f);
    ASSERT_TRUE(lonely.GetStatValConnection(S::PAWN_SPEED_LEVEL, found));
    EXPECT_EQ(found.floatValue, 3.0f);
}

// Two cards raise the same stat, but just one is owned. Applying the upgrades twice must leave one
// modifier, not two.
TEST_F(MovementStats, OwnedUpgradesAddTheirLevelValueOnce) {
    ZBStatsId* speedId = Stat("PAWN_SPEED_LEVEL");
    ZBUpgradeData owned, notOwned;
    owned.name = "Sprinter";
    // One value for each level: level 0 adds 1 and level 1 would add 2.
    owned.upgradableStats.push_back(zbtest::PawnStat(speedId, AttributeOperation::Sum, {1.0f, 2.0f}));
    notOwned.name = "Racer";
    notOwned.upgradableStats.push_back(zbtest::PawnStat(speedId, AttributeOperation::Sum, {10.0f}));
    OwnedCards cards;
    cards.cards = {&owned, &notOwned};
    // A level of -1 marks a card as not owned. Were it counted, its 10 would show in the speed.
    cards.levels = {{&owned, 0}, {&notOwned, -1}};
    ZBPawn::upgradesSource = &cards;

    ZBPawnMovement* movement = MakeMovement();
    movement->RegisterDefaultAttributes(*pawn_);
    movement->ApplyProfileUpgradesToAttributes(*pawn_);
    movement->ApplyProfileUpgradesToAttributes(*pawn_);
    ASSERT_EQ(Attr(S::PAWN_SPEED_LEVEL)->modifiers.size(), 1u);
    movement->CatchAllAttributesValues(*pawn_->attributesController);
    EXPECT_EQ(movement->speed, 3.5f);        // 2.5 + the level-0 value
    EXPECT_EQ(movement->speedBaseSq, 6.25f);  // the base, without the upgrade

    // Pushing reads the base values; the restore brings the upgrade back.
    Attr(S::PAWN_PUSH_IMPARTED_VELOCITY)->RegisterNewModifier(
        std::make_shared<ZBAttributeModifier>(nullptr, 2.0f, AttributeOperation::Multiply));
    // The last argument picks the source: false loads the base values (speed 2.5, push 1), true
    // loads the modified ones (2.5 + 1 = 3.5 and 1 * 2 = 2).
    movement->AssignAttributesValuesWithoutModifiers(ZBPawnMovement::attributesModifiersToIgnoreWhilePushing, false);
    EXPECT_EQ(movement->speed, 2.5f);
    EXPECT_EQ(movement->pushImpartedVelocity, 1.0f);
    movement->AssignAttributesValuesWithoutModifiers(ZBPawnMovement::attributesModifiersToIgnoreWhilePushing, true);
    EXPECT_EQ(movement->speed, 3.5f);
    EXPECT_EQ(movement->pushImpartedVelocity, 2.0f);
    // Keys outside the three are ignored.
    const std::string_view gravityOnly[] = {S::PAWN_GRAVITY};
    // A marker written straight to the field. If the call touched gravity, the attribute's value
    // would overwrite the -1.
    movement->gravity = -1.0f;
    movement->AssignAttributesValuesWithoutModifiers(gravityOnly, true);
    EXPECT_EQ(movement->gravity, -1.0f);
}

}  // namespace
