/*
 * Checks how a pawn's numeric attributes are computed, changed and looked up. An attribute folds
 * its modifiers over a base value in list order, using the arithmetic that `AttrUtils::Operate`
 * supplies. Changes made through an attribute held by a controller set the controller's
 * `hasChanges`, and the next `FixedTick` turns that mark into one callback and clears it. Stat
 * overrides and spell registers sit on top: the first rewrite base values, the second add
 * modifiers and later take them out again. Most tests share a fixture holding one attribute with
 * base 10, so the expected numbers start from there.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AttributeOperation.h"
#include "core/SpellModfierRegister.h"
#include "core/ZBAttribute.h"
#include "core/ZBAttributeController.h"
#include "core/ZBStatsId.h"
#include "core/ZBStatsList.h"
#include "engine/core/Log.h"
#include "support/CountingNew.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Op = AttributeOperation;

// Makes a new object on each call, so two calls with the same arguments give modifiers that are
// equal in content but different in identity. The removal and only-if-new tests depend on that.
std::shared_ptr<ZBAttributeModifier> Mod(engine::Object* owner, float value, Op op) {
    return std::make_shared<ZBAttributeModifier>(owner, value, op);
}

// Expected bits come from an independent float32 evaluation of the stated formulas; the
// rounded cases are picked so that any other order of the same products gives other bits.
TEST(AttrUtils, OperateIsBitExactInSinglePrecision) {
    struct Case {
        Op op;
        float a, b;
        uint32_t bits;
    };
    // The two casts at the end are values outside the named operations. They must give positive
    // zero, all bits clear, and not pass either operand through.
    const Case cases[] = {
        {Op::Sum, 0.1f, 0.2f, 0x3e99999au},
        {Op::Multiply, 0.1f, 3.0f, 0x3e99999au},
        {Op::Set, 7.5f, -2.25f, 0xc0100000u},
        {Op::SumPercentage, 10.0f, 20.0f, 0x41400000u},           // 12
        {Op::MultiplyPercentage, 10.0f, 20.0f, 0x41a00000u},      // 20: a * a * b / 100
        {Op::MultiplyPercentage, 50.0f, 10.0f, 0x437a0000u},      // 250, not 5
        {Op::SumPercentage, 12.5f, 123.456f, 0x41df74bdu},        // not a * (b / 100) + a
        {Op::MultiplyPercentage, 33.3f, 123.456f, 0x44ab1fb9u},   // not (a * a) * b / 100
        {Op::MultiplyPercentage, 1.1f, 3.7f, 0x3d3760c1u},
        {static_cast<Op>(7), 10.0f, 20.0f, 0x00000000u},
        {static_cast<Op>(-1), 10.0f, 20.0f, 0x00000000u},
    };
    for (const Case& c : cases) {
        const float r = AttrUtils::Operate(c.op, c.a, c.b);
        // Comparing bits is stricter than comparing floats: -0.0f equals 0.0f as a float but has
        // its sign bit set, and a last-place rounding difference shows up too.
        EXPECT_EQ(std::bit_cast<uint32_t>(r), c.bits)
            << "op " << static_cast<int>(c.op) << " (" << c.a << ", " << c.b << ") gave " << r;
    }
}

TEST(ZBAttribute, AppliesModifiersInListOrder) {
    engine::Object owner;
    struct Case {
        const char* what;
        std::vector<std::pair<Op, float>> mods;
        float expected;
    };
    // Traces from base 10: (10 + 5) * 2 = 30 against 10 * 2 + 5 = 25. With Set, 15 is replaced by
    // 3 and the later Sum gives 4. With the unknown operation, 15 becomes 0 and the later Sum
    // gives 1.
    const Case cases[] = {
        {"sum then multiply", {{Op::Sum, 5}, {Op::Multiply, 2}}, 30.0f},
        {"multiply then sum", {{Op::Multiply, 2}, {Op::Sum, 5}}, 25.0f},
        {"set discards what came before only", {{Op::Sum, 5}, {Op::Set, 3}, {Op::Sum, 1}}, 4.0f},
        {"unknown operation zeroes the running value", {{Op::Sum, 5}, {static_cast<Op>(7), 9}, {Op::Sum, 1}}, 1.0f},
        {"no modifiers", {}, 10.0f},
    };
    for (const Case& c : cases) {
        // Built directly and never handed to a controller, so registering and evaluating must work
        // without one.
        ZBAttribute attribute(10.0f, "Pawn.Stats.Strength");
        for (auto [op, value] : c.mods) attribute.RegisterNewModifier(Mod(&owner, value, op));
        EXPECT_FLOAT_EQ(attribute.GetValue(), c.expected) << c.what;
        // Evaluating must not write the result back: the base stays 10 whatever the modifiers did.
        EXPECT_FLOAT_EQ(attribute.baseValue(), 10.0f) << c.what;
    }
}

// Gives each test a controller with one attribute, no modifiers and no pending change. `speed`
// points into the controller's own storage and owns nothing. The two objects used as modifier
// owners are declared before the controller, so they are destroyed after it.
class AttributeSet : public ::testing::Test {
protected:
    void SetUp() override {
        // `Init` has to come before the attribute is made, since it empties the controller's
        // attributes. The callback only counts, which lets a test see how often a refresh was
        // asked for.
        controller.Init(&pawn, [this](ZBAttributeController&) { ++refreshes; });
        // Passing false keeps a newly made label from marking a change; otherwise the assertion
        // below would fail and tests could not tell their own changes from the setup's.
        controller.CreateOrUpdateAttribute(ZBStatsList::PAWN_SPEED_LEVEL, 10.0f, false);
        speed = controller.GetAttribute(ZBStatsList::PAWN_SPEED_LEVEL);
        ASSERT_NE(speed, nullptr);
        ASSERT_FALSE(controller.hasChanges);
    }
    engine::Object pawn;
    engine::Object floor;
    ZBAttributeController controller;
    ZBAttribute* speed = nullptr;
    int refreshes = 0;
};

TEST_F(AttributeSet, RegisterOnlyIfNewGoesByIdentityNotContent) {
    auto shared = Mod(&floor, 1.0f, Op::Sum);
    speed->RegisterModifierOnlyIfNew(shared);
    speed->RegisterModifierOnlyIfNew(shared);
    EXPECT_EQ(speed->modifiers.size(), 1u);
    // Same owner, value and operation as the first, but another object, so it is added and both
    // count: 10 + 1 + 1 = 12.
    speed->RegisterModifierOnlyIfNew(Mod(&floor, 1.0f, Op::Sum));
    EXPECT_EQ(speed->modifiers.size(), 2u);
    EXPECT_FLOAT_EQ(speed->GetValue(), 12.0f);
    EXPECT_TRUE(controller.hasChanges);
}

TEST_F(AttributeSet, RemovalTakesTheFirstMatchAndAlwaysMarksAChange) {
    auto a = Mod(&floor, 1.0f, Op::Sum);
    auto b = Mod(&pawn, 2.0f, Op::Multiply);
    auto c = Mod(&floor, 3.0f, Op::Sum);
    for (auto& m : {a, b, c}) speed->RegisterNewModifier(m);

    // Registering has already set the mark, so it is cleared here to show that the removal sets it
    // even when nothing matches.
    controller.hasChanges = false;
    speed->UnregisterModifier(Mod(&floor, 1.0f, Op::Sum));  // equal content, other object
    EXPECT_EQ(speed->modifiers.size(), 3u);
    EXPECT_TRUE(controller.hasChanges);

    // `floor` owns both `a` and `c`. Removal by owner stops at the first in list order, so `c`
    // stays behind `b`.
    speed->UnregisterModifier(static_cast<const engine::Object*>(&floor));  // first of the owner only
    EXPECT_EQ(speed->modifiers, (std::vector<ZBAttribute::ModifierPtr>{b, c}));

    controller.hasChanges = false;
    engine::Object stranger;
    // This owner has no modifier in the list, yet the call still marks a change.
    speed->UnregisterModifier(static_cast<const engine::Object*>(&stranger));
    EXPECT_TRUE(controller.hasChanges);
    speed->UnregisterModifier(b);
    EXPECT_EQ(speed->modifiers, (std::vector<ZBAttribute::ModifierPtr>{c}));
    EXPECT_FLOAT_EQ(speed->GetValue(), 13.0f);
}

// One modifier per owner is reused here: the Change call overwrites its value and the Sum call
// adds to it. Both return the same object and keep its place in the list, which matters because
// order decides the result.
TEST_F(AttributeSet, ChangeAndSumReplaceTheOwnersModifierInPlace) {
    auto first = speed->ChangeOrCreateModifier(&floor, 5.0f, Op::Sum);
    speed->RegisterNewModifier(Mod(&pawn, 2.0f, Op::Multiply));
    EXPECT_FLOAT_EQ(speed->GetValue(), 30.0f);

    // The value 5 becomes 1 in its old place: (10 + 1) * 2 = 22. Moved behind the multiply it
    // would give 10 * 2 + 1 = 21.
    EXPECT_EQ(speed->ChangeOrCreateModifier(&floor, 1.0f, Op::Sum), first);
    EXPECT_FLOAT_EQ(speed->GetValue(), 22.0f);  // still before the multiply
    // Adds 2 to the stored 1, so the modifier holds 3 and the attribute gives (10 + 3) * 2 = 26.
    EXPECT_EQ(speed->SumOrCreateModifier(&floor, 2.0f, Op::Sum), first);
    EXPECT_FLOAT_EQ(first->modifierValue, 3.0f);
    EXPECT_FLOAT_EQ(speed->GetValue(), 26.0f);

    engine::Object shield;
    // An owner without a modifier gets a new one holding the given amount, placed last: (10 + 3) *
    // 2 - 4 = 22.
    auto made = speed->SumOrCreateModifier(&shield, -4.0f, Op::Sum);
    EXPECT_EQ(speed->modifiers.size(), 3u);
    EXPECT_EQ(speed->GetModifier(&shield), made);
    EXPECT_FLOAT_EQ(speed->GetValue(), 22.0f);
}

TEST_F(AttributeSet, CreateOrUpdateMarksExistingLabelsAlwaysAndNewOnesOnRequest) {
    // The label exists, so false does not hold the mark back. The update happens in place, which
    // is why the `speed` pointer taken earlier sees the new base.
    controller.CreateOrUpdateAttribute(ZBStatsList::PAWN_SPEED_LEVEL, 11.0f, false);
    EXPECT_TRUE(controller.hasChanges);
    EXPECT_FLOAT_EQ(speed->baseValue(), 11.0f);

    controller.hasChanges = false;
    controller.CreateOrUpdateAttribute(ZBStatsList::PAWN_WEIGHT, 3.0f, false);
    EXPECT_FALSE(controller.hasChanges);
    controller.CreateOrUpdateAttribute(ZBStatsList::PAWN_STRENGTH, 3.0f, true);
    EXPECT_TRUE(controller.hasChanges);
    EXPECT_EQ(controller.attributes.size(), 3u);
}

TEST_F(AttributeSet, LookupsAreExactAndMissingLabelsAreReported) {
    // Has to exist before the lookups, because the counts below are of messages logged while it is
    // capturing.
    LogCapture log;
    EXPECT_FALSE(controller.HasAttribute("pawn.movement.speedlevels"));
    EXPECT_FALSE(controller.HasAttribute("Pawn.Movement.Speed.Levels"));
    EXPECT_EQ(controller.GetAttribute("Pawn.Movement.Speedlevels"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Attribute `Pawn.Movement.Speedlevels` not found"), 1);

    controller.CleanAttributesModifier("Pawn.Missing");  // reported, not dereferenced
    EXPECT_EQ(log.Count(LogLevel::Error, "Attribute `Pawn.Missing` not found"), 1);

    // A second registration under a taken label is refused with null and a warning; the attribute
    // already there keeps its base of 10 and the 99 is dropped.
    EXPECT_EQ(controller.RegisterAttribute(ZBAttribute(99.0f, ZBStatsList::PAWN_SPEED_LEVEL)),
              nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "You\xC2\xB4r registering the same attribute twice, that\xC2\xB4s not allowed"), 1);
    EXPECT_EQ(controller.attributes.size(), 1u);
    EXPECT_FLOAT_EQ(speed->baseValue(), 10.0f);

    ZBAttribute* added = controller.RegisterAttribute(ZBAttribute(2.0f, "Pawn.Stats.Weight"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->controller, &controller);
    controller.UnregisterAttribute("Pawn.Stats.Weight");
    // Unregistering a label that is already gone changes nothing: only the fixture's attribute
    // remains.
    controller.UnregisterAttribute("Pawn.Stats.Weight");
    EXPECT_EQ(controller.attributes.size(), 1u);
}

TEST_F(AttributeSet, FixedTickRefreshesThePawnOncePerBatchOfChanges) {
    controller.FixedTick();
    EXPECT_EQ(refreshes, 0);

    // Two changes before one tick give one refresh, since the mark is a flag and not a counter.
    // The tick clears it, so the next one without changes stays quiet.
    speed->ChangeAttrBaseValue(12.0f);
    speed->RegisterNewModifier(Mod(&floor, 1.0f, Op::Sum));
    controller.FixedTick();
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(controller.hasChanges);
    controller.FixedTick();
    EXPECT_EQ(refreshes, 1);

    controller.CleanAttributesModifier(ZBStatsList::PAWN_SPEED_LEVEL);
    EXPECT_TRUE(speed->modifiers.empty());
    controller.FixedTick();
    EXPECT_EQ(refreshes, 2);
}

// Callers keep an attribute while they make others (a spell's stat made beside the one it
// reads); a pawn's dozens of attributes share their names with every other pawn's.
TEST_F(AttributeSet, AnAttributeStaysPutWhileMoreAreMadeAndNamesAreShared) {
    speed->RegisterNewModifier(Mod(&floor, 2.0f, Op::Sum));
    for (int i = 0; i < 200; ++i) controller.CreateOrUpdateAttribute("Pawn.Test." + std::to_string(i), 1.0f, false);
    EXPECT_EQ(controller.GetAttribute(ZBStatsList::PAWN_SPEED_LEVEL), speed);
    EXPECT_FLOAT_EQ(speed->GetValue(), 12.0f);
    EXPECT_EQ(speed->controller, &controller);

    ZBAttributeController other;
    // The label arrives in a temporary string that is gone after this statement. The later
    // comparison of `data()` checks addresses, so both attributes must view one shared,
    // longer-lived copy of the name.
    other.CreateOrUpdateAttribute(std::string(ZBStatsList::PAWN_SPEED_LEVEL), 3.0f, false);
    const ZBAttribute* theirs = other.GetAttribute(ZBStatsList::PAWN_SPEED_LEVEL);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->attributeLabel().data(), speed->attributeLabel().data());
    EXPECT_EQ(theirs->attributeLabel(), ZBStatsList::PAWN_SPEED_LEVEL);
    EXPECT_TRUE(theirs->modifiers.empty());
}

// A pawn makes about seventy attributes at every reset; they cost a few blocks between them,
// not an object and a name each.
TEST(ZBAttributeController, ASetOfSeventyTakesAFewAllocations) {
    std::vector<std::string> labels;
    for (int i = 0; i < 70; ++i) labels.push_back("Pawn.Test.LongAttributeName." + std::to_string(i));
    // Uses every label once before counting starts, so that storing the shared names is not
    // charged to the second controller.
    ZBAttributeController first;
    for (const std::string& label : labels) first.CreateOrUpdateAttribute(label, 1.0f, false);

    ZBAttributeController second;
    const uint64_t before = zbtest::AllocationsSoFar();
    for (const std::string& label : labels) second.CreateOrUpdateAttribute(label, 2.0f, false);
    const uint64_t made = zbtest::AllocationsSoFar() - before;
    // Seventy attributes at sixteen to a block need five blocks, the last partly filled. One
    // allocation per attribute would already reach 70, far over the limit.
    EXPECT_LE(made, 10u) << "measured " << made;  // 6: five blocks of sixteen and their map
    ASSERT_EQ(second.attributes.size(), 70u);
    EXPECT_FLOAT_EQ(second.attributes.back().GetValue(), 2.0f);
}

TEST_F(AttributeSet, InitDropsEveryAttribute) {
    speed->RegisterNewModifier(Mod(&floor, 1.0f, Op::Sum));
    // From here `speed` points to an attribute that no longer exists and must not be used.
    controller.Init(&pawn, nullptr);
    EXPECT_TRUE(controller.attributes.empty());
    EXPECT_EQ(controller.pawnOwner.Get(), &pawn);
}

TEST_F(AttributeSet, AChangeMarkKeptByItsOwnerCarriesItsValueThereAndBack) {
    bool held = false;
    controller.hasChanges = true;
    // Moves the flag's storage into an outside bool, carrying the current value along. Until it is
    // taken back, reads and writes of `hasChanges` go through `held`.
    controller.hasChanges.KeepIn(&held);
    EXPECT_TRUE(held);
    controller.hasChanges = false;
    EXPECT_FALSE(held);
    speed->ChangeAttrBaseValue(11.0f);
    EXPECT_TRUE(held) << "an attribute's change marks the owner's bool";

    // Must happen before `held` goes out of scope, because the fixture's controller outlives this
    // local. The value comes back first, so clearing `held` afterwards has no effect on the
    // controller.
    controller.hasChanges.KeepIn(nullptr);
    held = false;
    EXPECT_TRUE(controller.hasChanges) << "taken back with its value";
}

TEST_F(AttributeSet, OverridesSetBasesLevelFirstThenSpawnerAndKeepModifiers) {
    ZBStatsId speedId, weightId, strengthId;
    speedId.id = ZBStatsList::PAWN_SPEED_LEVEL;
    weightId.id = ZBStatsList::PAWN_WEIGHT;
    strengthId.id = ZBStatsList::PAWN_STRENGTH;
    speed->RegisterNewModifier(Mod(&floor, 2.0f, Op::Multiply));

    // `speedId` is in both lists, so the spawner's 5 replaces the level's 3. The other two stats
    // appear in one list each and are created, and the entry without an id is skipped with one
    // warning.
    const std::vector<ZBStatOverride> level = {{&speedId, 3.0f}, {&weightId, 7.0f}, {nullptr, 1.0f}};
    const std::vector<ZBStatOverride> spawner = {{&speedId, 5.0f}, {&strengthId, 4.0f}};
    LogCapture log;
    controller.ApplyOverrides(level, spawner);

    EXPECT_FLOAT_EQ(speed->baseValue(), 5.0f);
    EXPECT_FLOAT_EQ(speed->GetValue(), 10.0f);  // the modifier still applies on the new base
    ASSERT_TRUE(controller.HasAttribute(ZBStatsList::PAWN_WEIGHT));
    EXPECT_FLOAT_EQ(controller.GetAttribute(ZBStatsList::PAWN_WEIGHT)->baseValue(), 7.0f);
    EXPECT_FLOAT_EQ(controller.GetAttribute(ZBStatsList::PAWN_STRENGTH)->baseValue(), 4.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Stat override without a stat id"), 1);
}

TEST_F(AttributeSet, SpellStatWithAParentModifiesTheParentAndLeavesCleanly) {
    ZBStatsId speedId, boostId, missingId;
    speedId.id = ZBStatsList::PAWN_SPEED_LEVEL;
    boostId.id = "Spell.GodSpeed.Boost";
    boostId.parent = &speedId;
    missingId.id = ZBStatsList::PAWN_WEIGHT;
    speed->RegisterNewModifier(Mod(&floor, 1.0f, Op::Sum));

    float upgraded = 50.0f;
    // The value comes from a callable and is read whenever a modifier is made. It captures
    // `upgraded` by reference, so that variable has to outlive the register.
    SpellModfierRegister boost(&boostId, Op::SumPercentage, [&upgraded] { return upgraded; });
    boost.CreateFirstModifier(&pawn, controller);
    EXPECT_FALSE(controller.HasAttribute("Spell.GodSpeed.Boost"));
    EXPECT_FLOAT_EQ(speed->GetValue(), 16.5f);  // (10 + 1) raised by 50 %
    upgraded = 100.0f;
    boost.CreateNewModifier();  // reads the upgraded value again
    // The second modifier stacks on the first and does not replace it: 11 * 1.5 = 16.5, then
    // raised by 100 % to 33. A replacement would have given 22.
    EXPECT_FLOAT_EQ(speed->GetValue(), 33.0f);
    EXPECT_EQ(speed->GetModifier(&pawn), boost.modifiers.front());

    // Takes out both of the spell's modifiers and leaves the one owned by `floor`.
    boost.CleanAttributesModifiers();
    EXPECT_TRUE(boost.modifiers.empty());
    ASSERT_EQ(speed->modifiers.size(), 1u);
    EXPECT_EQ(speed->modifiers[0]->Owner.Get(), &floor);

    // A stat the pawn lacks becomes an attribute at the spell's value; that stays.
    controller.hasChanges = false;
    // Without a parent or an existing attribute, the 3 becomes the base of a new attribute and no
    // modifier is made, so the Multiply is not applied to it.
    SpellModfierRegister heavy(&missingId, Op::Multiply, [] { return 3.0f; });
    heavy.CreateFirstModifier(&pawn, controller);
    EXPECT_TRUE(controller.hasChanges);
    ZBAttribute* weight = controller.GetAttribute(ZBStatsList::PAWN_WEIGHT);
    ASSERT_NE(weight, nullptr);
    EXPECT_TRUE(weight->modifiers.empty());
    heavy.CleanAttributesModifiers();
    EXPECT_FLOAT_EQ(weight->GetValue(), 3.0f);
}

// Lookups match labels exactly, so changing one letter or dot in a constant changes which
// attribute it finds. These spellings are therefore part of the contract.
TEST(ZBStatsList, KeysAreExactStringsOddSpellingsIncluded) {
    const std::pair<std::string_view, std::string_view> pinned[] = {
        {ZBStatsList::PAWN_AI_ACCEPT_RADIUS, "Pawn.Ai.AceptanceRadius"},
        {ZBStatsList::PAWN_AI_AVOID_COMBAT, "Pawn.AI.AvoidCombat"},
        {ZBStatsList::PAWN_GRAVITY, "Panw.Movement.Gravity"},
        {ZBStatsList::PAWN_STEAR_LOSE_IGNITED, "Pawn.Movement..StearLoseIgnited"},
        {ZBStatsList::PAWN_ATTACK_MELEE_DETECT_RADIUS, "Pawn.Attack.Melee.DetectRadius"},
        {ZBStatsList::PAWN_ATTACK_MELEE_DAMAGE, "Pawn.AttackMelee.Damage"},
        {ZBStatsList::PROFILE_CURRENCY_REFILL_RATE, "Profile.currency.RefillRate"},
        {ZBStatsList::PAWN_COLLECT_CURRENCY_CHANCE, "Pawn_Collect_Currency_Chance"},
        {ZBStatsList::PAWN_GORGON_CAST_POWER_TIME, "Pawn.Gorgon.Cast.Power.TIme"},
        {ZBStatsList::PAWN_WEAPON_INITIAL_LIFE, "Pawn.Stats.WeaponInitialife"},
        {ZBStatsList::PAWN_EXORCIST_RADIUS_LIGHTPROTECT, "Pawn.Exorcist.RadiusLigth"},
        {ZBStatsList::SPELL_COINS_AMOUNT, "Spell.CointsAmount"},
        {ZBStatsList::PAWN_STEP_HEIGHT, "Panw.Movement.stepHeight"},
        {ZBStatsList::SHRINE_COST, "Shrine.Stats.Cost"},
    };
    for (auto [constant, key] : pinned) EXPECT_EQ(constant, key);
}

}  // namespace
