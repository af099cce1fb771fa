/*
 * Checks how a profile receives its starting spells and free shards, first with fixture assets and
 * then with the bundled ones. ApplyDefaultsToProfile changes the profile in place: spells are kept
 * as indices into the spell list, cards as upgrade entries with a level and shards, so the tests
 * inspect both, plus the log messages that tell which branch ran. Another test calls OnLoaded by
 * hand to see the fallback player. The bundled test swaps the process-wide data root and puts it
 * back at its end.
 */
#include "profile/ZBPlayerDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "profile/ZBSpells.h"
#include "profile/ZBUpgradeData.h"
#include "profile/HoldingsFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using zbtest::HoldingsTest;

TEST_F(HoldingsTest, TheDefaultsAssetHoldsTheNewPlayerAndTheSpellsEveryPlayerOwns) {
    const ZBPlayerDefaults* defaults = ZBPlayerDefaults::Get();
    ASSERT_NE(defaults, nullptr);
    EXPECT_TRUE(defaults->skipLogin);
    EXPECT_EQ(defaults->defaultPlayer.currentAccountLevel, 2);

    // Index 0 is owned beforehand so that one call takes both branches: 0 is kept and logged, 1 is
    // appended.
    profile.inventory.spellIds = std::vector<int32_t>{0};
    LogCapture log;
    ZBPlayerDefaults::ApplyDefaultsToProfile(profile);
    EXPECT_EQ(*profile.inventory.spellIds, (std::vector<int32_t>{0, 1}));  // an owned one only logs
    EXPECT_EQ(log.Count(LogLevel::Info, "Trying to give spell Bomber but player already has it"), 1);
    // Bomber's card had no entry: it gets a free shard; Bridger has no card.
    EXPECT_EQ(log.Count(LogLevel::Info, "Giving free shard: Bomber"), 1);
    ASSERT_EQ(profile.upgrades.size(), 1u);
    EXPECT_EQ(profile.upgrades[0].shards, 1);
    EXPECT_EQ(profile.upgrades[0].currentLevel, 0);
    EXPECT_GT(profile.uploadTimeout, 0.0f);

    // Applying the defaults again must change nothing: both indices are present and the card
    // already holds its shard.
    ZBPlayerDefaults::ApplyDefaultsToProfile(profile);
    EXPECT_EQ(profile.inventory.spellIds->size(), 2u);
    EXPECT_EQ(profile.upgrades[0].shards, 1);  // one shard held is enough
}

TEST_F(HoldingsTest, AFreeShardGoesOnlyToADefaultSpellsCardStillAtLevelZeroOrBelow) {
    struct Case {
        int level;
        int shards;
        int shardsAfter;
    };
    // A shard is added when the level is 0 or below and none is held: {-1, 0} ends with 1, {1, 0}
    // stays at 0 and {0, 2} keeps its 2.
    const Case cases[] = {{0, 0, 1}, {-1, 0, 1}, {1, 0, 0}, {0, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Spells given in the first pass stay in the profile, yet the {-1, 0} row still gains a
        // shard: the gift depends on the card, not on the spell being new.
        profile.upgrades.clear();
        OwnCard("bomber_card", c.level, c.shards);
        ZBPlayerDefaults::ApplyDefaultsToProfile(profile);
        ASSERT_EQ(profile.upgrades.size(), 1u);
        EXPECT_EQ(profile.upgrades[0].shards, c.shardsAfter);
    }
}

TEST_F(HoldingsTest, ADefaultPlayerThatCannotBeReadIsNamedAndANewRecordStandsIn) {
    for (const char* document : {"BrokenPlayer", "NoSuchPlayer"}) {
        SCOPED_TRACE(document);
        ZBPlayerDefaults defaults;
        defaults.defaultPlayerDocument = document;
        LogCapture log;
        // Reads the document named just above, so the name has to be set first.
        defaults.OnLoaded();
        EXPECT_EQ(log.Count(LogLevel::Error, document), 1);
        EXPECT_EQ(defaults.defaultPlayer.currentAccountLevel, ZBPlayerProfile{}.currentAccountLevel);
    }
}

// The bundled defaults name their spells by their own assets, before anything has loaded the
// spell list that gives each spell its index: a new player must still own them by those indices.
TEST(BundledPlayerDefaults, ANewPlayerOwnsGodSpeedAndLeapByTheirIndicesInTheSpellList) {
    const std::string previous = engine::Resources::DataRoot();
    engine::Resources::SetDataRoot(ZB_DATA_DIR);
    // Assets cached under the previous root would otherwise still be served, and the spell list
    // would already be loaded when the defaults are applied.
    engine::Resources::ClearCache();
    ZBPlayerProfile player;
    ZBPlayerDefaults::ApplyDefaultsToProfile(player);
    const std::vector<const ZBSpells*>& owned = player.inventory.GetOwnedSpells();
    ASSERT_EQ(owned.size(), 2u);
    ASSERT_NE(owned[0], nullptr);
    ASSERT_NE(owned[1], nullptr);
    EXPECT_EQ(owned[0]->typeSpell, ZBTypeSpells::GodSpeed);
    EXPECT_EQ(owned[0], ZBSpellOptions::Get()->At(4));
    EXPECT_EQ(owned[1]->typeSpell, ZBTypeSpells::Leap);
    EXPECT_EQ(owned[1], ZBSpellOptions::Get()->At(3));
    // Each named card is the one the list of cards gives the spell, and holds its free shard.
    const ZBPlayerDefaults* defaults = ZBPlayerDefaults::Get();
    const ZBUpgradeDatasList* list = ZBUpgradeDatasList::Get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(defaults->defaultSpellCards.size(), defaults->defaultSpells.size());
    for (size_t i = 0; i < defaults->defaultSpells.size(); ++i) {
        const ZBSpells* spell = defaults->defaultSpells[i].Get();
        const std::vector<ZBUpgradeData*> cards = list->GetSpellUpgrades();
        const auto card = std::find_if(cards.begin(), cards.end(),
                                       [spell](const ZBUpgradeData* c) { return c->attachedSpell.Get() == spell; });
        ASSERT_NE(card, cards.end()) << spell->name;
        EXPECT_EQ(defaults->defaultSpellCards[i].Get(), *card) << spell->name;
        EXPECT_EQ(player.GetShardAmount(*card), 1) << spell->name;
    }
    engine::Resources::ClearCache();
    engine::Resources::SetDataRoot(previous);
}

}  // namespace
