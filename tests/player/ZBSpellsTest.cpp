/*
 * Checks how spell values follow the player's upgrades, how the spell list hands out indices, and
 * what loading a spell asset folds in or reports. The upgrade tests build everything in memory:
 * Hold fills the current profile with cards, and the spell's getters then work from that profile.
 * The asset tests load through Resources instead, from a fixture folder or from the game's data,
 * and read the outcome from the loaded objects, AssetErrors and the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "core/ZBStatsId.h"
#include "profile/ZBUpgradableStat.h"
#include "engine/assets/Resources.h"
#include "pawns/ZBPawnTemplatesData.h"
#include "profile/ZBSpells.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "support/EngineFixture.h"

namespace spells_test {

using Op = AttributeOperation;

// One upgrade card of a spell stat, held by the player at a level.
struct Upgrade {
    Op operation;
    float perLevel;
    // Counts from 0: a card at level 0 already applies, and a negative level means the player does
    // not hold it.
    int level;
};

class SpellUpgrades : public ::testing::Test {
protected:
    // Cards in the order given, which is the order of the player's upgrade list.
    void Hold(const std::vector<Upgrade>& upgrades, const ZBStatsId* stat) {
        cards_.clear();
        profile_.upgrades.clear();
        for (const Upgrade& u : upgrades) {
            // Each card is allocated on its own because the profile entry keeps its address, which
            // must stay valid while cards_ grows.
            ZBUpgradeData& card = *cards_.emplace_back(std::make_unique<ZBUpgradeData>());
            ZBUpgradableStat& changed = card.upgradableStats.emplace_back();
            changed.upgradeType = UpgradableStatType::spell;
            changed.ownerSpell = &spell_;
            changed.connectedStat = const_cast<ZBStatsId*>(stat);
            changed.operation = u.operation;
            // Levels 0 and 1 carry the same value, so in these cases the level decides only
            // whether a card applies, not how much it changes.
            changed.valuesPerLevel = {u.perLevel, u.perLevel};
            ZBUpgradeProgress& entry = profile_.upgrades.emplace_back();
            entry.upgradeData = &card;
            entry.currentLevel = u.level;
        }
    }

    ZBPlayerProfile profile_;
    // Declared after profile_ so that it is destroyed first and the current profile never outlives
    // the object behind it.
    ZBPlayerProfile::ScopedCurrent current_{profile_};
    std::vector<std::unique_ptr<ZBUpgradeData>> cards_;
    ZBSpells spell_;
    ZBStatsId reward_, radius_, speed_;
};

TEST_F(SpellUpgrades, RewardRadiusAndStatChangesFollowThePlayersUpgradesInOrder) {
    spell_.spellActionReward.conectedStat = &reward_;
    spell_.effectRadiusStat.conectedStat = &radius_;
    struct Case {
        const char* what;
        float base;
        std::vector<Upgrade> upgrades;
        int reward;
    };
    // Upgrades chain on the running result, and only the final float is cut to an int. From 3,
    // adding 1 and then doubling gives 8, while doubling first gives 7. The sum -2 - 0.9 = -2.9
    // becomes -2, where rounding down would give -3.
    const Case cases[] = {
        {"no upgrades", 10.0f, {}, 10},
        {"truncated", 2.0f, {{Op::Sum, 0.9f, 0}}, 2},
        {"truncated towards zero", -2.0f, {{Op::Sum, -0.9f, 0}}, -2},
        {"level below 0 is not held", 3.0f, {{Op::Sum, 5.0f, -1}}, 3},
        {"chained in list order", 3.0f, {{Op::Sum, 1.0f, 1}, {Op::Multiply, 2.0f, 0}}, 8},
        {"the other order", 3.0f, {{Op::Multiply, 2.0f, 0}, {Op::Sum, 1.0f, 1}}, 7},
    };
    for (const Case& c : cases) {
        Hold(c.upgrades, &reward_);
        spell_.spellActionReward.floatValue = c.base;
        EXPECT_EQ(spell_.GetSpellActionRewardValue(), c.reward) << c.what;
        // Cards of the reward stat leave the radius alone, 0 included.
        spell_.effectRadiusStat.floatValue = 0.0f;
        EXPECT_EQ(spell_.GetEffectRadius(), 0.0f) << c.what;
    }

    // A stat change reads the upgrades of its owner spell and its own stat only.
    Hold({{Op::SumPercentage, 50.0f, 0}}, &speed_);
    ZBSpellStats change;
    change.id = &speed_;
    change.value = 10.0f;
    EXPECT_EQ(change.GetUpgradedValue(), 10.0f);  // no owner spell yet
    change.ownerSpell = &spell_;
    // The percentage is taken of the base: 10 + 10 * 50 / 100 = 15. Both the owner spell and the
    // stat must match the card, so the same change owned by another spell falls back to 10.
    EXPECT_EQ(change.GetUpgradedValue(), 15.0f);
    ZBSpells other;
    change.ownerSpell = &other;
    EXPECT_EQ(change.GetUpgradedValue(), 10.0f);
}

TEST(SpellList, PositionsGiveTheSavedIndicesAndEmptyEntriesAreReported) {
    ZBSpells bomb, leap, speed;
    leap.Type = SpellType::changeStats;
    leap.pawnType = ZBPawnType::PawnBomber;  // a stat spell makes no pawn
    ZBSpellOptions list;
    list.spells = {&bomb, nullptr, &leap};
    // Left over on purpose: the exact comparison below holds only if ValidateList drops earlier
    // errors before it collects new ones.
    list.errors = {"stale"};
    list.ValidateList();
    EXPECT_EQ(bomb.idx, 0);
    // The null entry still takes up position 1, so the spell after it gets 2 rather than closing
    // the gap.
    EXPECT_EQ(leap.idx, 2);
    EXPECT_EQ(leap.pawnType, ZBPawnType::Invalid);
    EXPECT_EQ(list.errors, std::vector<std::string>{"spell 1 is null"});
    EXPECT_EQ(list.At(1), nullptr);
    // At answers null both for an empty entry and for an index just past the three entries, so
    // callers need one check for either.
    EXPECT_EQ(list.At(3), nullptr);

    // Appending keeps what saves refer to; moving a spell changes it.
    list.spells.push_back(&speed);
    list.ValidateList();
    EXPECT_EQ(bomb.idx, 0);
    EXPECT_EQ(speed.idx, 3);
    // Indices are assigned afresh from position on every validation, so bomb goes from 0 to 1
    // here. The null entry is gone too, which is why the error list ends up empty.
    list.spells = {&leap, &bomb};
    list.ValidateList();
    EXPECT_EQ(bomb.idx, 1);
    EXPECT_TRUE(list.errors.empty());
}

class SpellData : public zbtest::EngineFixture {
protected:
    SpellData() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/spells") {}
};

TEST_F(SpellData, TheOlderValueFormIsFoldedInAndStatsKnowTheirSpell) {
    const ZBSpells* spell = engine::Resources::Load<ZBSpells>("Spells/OldForm");
    ASSERT_NE(spell, nullptr);
    ASSERT_EQ(spell->statsToChange.size(), 1u);
    const ZBSpellStats& change = spell->statsToChange[0];
    EXPECT_EQ(change.ownerSpell, spell);
    EXPECT_EQ(change.value, 4.0f);
    EXPECT_EQ(change.GetOperation(), Op::Multiply);
    // After loading, the number lives in value and the operation beside it; nothing stays behind
    // in values that could be read as a second source.
    EXPECT_TRUE(change.values.empty());
    EXPECT_TRUE(engine::Resources::AssetErrors("Spells/OldForm").empty());
}

TEST_F(SpellData, ASpellNamingAKindWithoutAPawnTemplateIsAnErrorNamingFileAndField) {
    // Must exist before the first load, since the errors counted below are logged while assets
    // load.
    engine::LogCapture log;
    ASSERT_NE(engine::Resources::Load<ZBSpells>("Spells/NoTemplate"), nullptr);
    const std::vector<std::string>& errors = engine::Resources::AssetErrors("Spells/NoTemplate");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Spells/NoTemplate.asset.json: pawnType: PawnGorgon has no pawn template in "
                             "Pawns/PawnTemplatesData"),
              std::string::npos)
        << errors[0];
    // The counterpart with a valid kind. The total of one error below spans both loads, so it also
    // shows that this spell logged nothing.
    ASSERT_NE(engine::Resources::Load<ZBSpells>("Spells/Bomber"), nullptr);
    EXPECT_TRUE(engine::Resources::AssetErrors("Spells/Bomber").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "PawnGorgon has no pawn template"), 1);
}

TEST_F(SpellData, AMissingLookOrASoundWithoutAClipIsAnErrorNamingFileAndField) {
    engine::LogCapture log;
    const ZBSpells* spell = engine::Resources::Load<ZBSpells>("Spells/SilentLook");
    ASSERT_NE(spell, nullptr);
    // Matches part of a message, so the checks hold whatever else an asset reports and in whatever
    // order.
    auto mentions = [](const std::vector<std::string>& errors, const std::string& text) {
        for (const std::string& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    };
    const std::vector<std::string>& errors = engine::Resources::AssetErrors("Spells/SilentLook");
    EXPECT_TRUE(mentions(errors, "Spells/SilentLook.asset.json: particleInPawn[0]"))
        << ::testing::PrintToString(errors);
    // The sound's error is filed under the sound's own asset name, although the test asks only for
    // the spell.
    EXPECT_TRUE(mentions(engine::Resources::AssetErrors("Audio/NoClip"), "Audio/NoClip.asset.json: audioRef"))
        << ::testing::PrintToString(engine::Resources::AssetErrors("Audio/NoClip"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SilentLook.asset.json: particleInPawn[0]"), 2);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "NoClip.asset.json: audioRef: names no clip"), 1);
}

class BundledSpells : public zbtest::EngineFixture {
protected:
    BundledSpells() : EngineFixture(ZB_DATA_DIR) {}
};

TEST_F(BundledSpells, TheListLoadsCleanWithEverySpellAtItsIndex) {
    const ZBSpellOptions* list = ZBSpellOptions::Get();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(engine::Resources::AssetErrors(ZBSpellOptions::kResourceName).empty());
    ASSERT_FALSE(list->spells.empty());
    for (size_t i = 0; i < list->spells.size(); ++i) {
        // The null check has to end the test at once, because the lines after it dereference the
        // spell.
        const ZBSpells* spell = list->At(static_cast<int32_t>(i));
        ASSERT_NE(spell, nullptr) << i;
        EXPECT_TRUE(engine::Resources::AssetErrors(spell->resourceName()).empty()) << spell->resourceName();
        EXPECT_EQ(spell->idx, static_cast<int32_t>(i));
        // What a spell must carry depends on its type: one that spawns a pawn needs a valid kind,
        // and any other needs at least one stat change, or casting it would have nothing to work
        // with.
        if (spell->Type == SpellType::spawnSpecialPawn)
            EXPECT_NE(spell->pawnType, ZBPawnType::Invalid) << spell->resourceName();
        else
            EXPECT_FALSE(spell->statsToChange.empty()) << spell->resourceName();
    }
}

}  // namespace
