/*
 * Checks the entries a profile keeps for the chests, statues, 3D bonuses and barriers on the map.
 * The Ensure calls bring each list in line with the catalogue, and the getters and setters then
 * find an entry by its building's definition. Tests that write to buildings therefore call Ensure
 * first, while the last test leaves it out to see what reads and writes do without an entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "support/EngineFixture.h"

namespace zbtest {
namespace {

class ProfileMap : public EngineFixture {
protected:
    // The sizes and log counts expected below depend on this catalogue, which holds repeated ids
    // and an empty list slot on purpose.
    ProfileMap() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/catalogue") {}
    void TearDown() override {
        // The pinned clock is not part of the fixture object and would outlive the test that set
        // it.
        ZBTime::UseDeviceClock();
        EngineFixture::TearDown();
    }
    template <class T>
    static T* Asset(const char* name) {
        return engine::Resources::Load<T>(name);
    }
};

TEST_F(ProfileMap, LoadingDropsEntriesOfGoneBuildingsAndAddsFreshOnesForNewBuildings) {
    auto* chest1 = Asset<ZBChestInMapDefinition>("Map/Chest1");
    auto* chest2 = Asset<ZBChestInMapDefinition>("Map/Chest2");
    ZBPlayerProfile profile;
    ZBChestInMapProgress gone;  // its chest left the catalogue: the reader found no definition
    ZBChestInMapProgress kept;
    kept.assignedChest = chest2;
    kept.claimed = true;
    // The two entries without a definition are dropped, so the kept one moves from index 1 to
    // index 0. Two fresh entries follow it, Chest1 first, which brings the size back to 3.
    profile.chestInMapProgress = {gone, kept, gone};

    engine::LogCapture log;
    profile.EnsureChestInMapProgressExistance();
    profile.EnsureStatueInMapProgressExistance();
    profile.EnsureBonus3DInMapProgressExistance();
    profile.EnsureBarrierInMapProgressExistance();

    ASSERT_EQ(profile.chestInMapProgress.size(), 3u);
    EXPECT_EQ(profile.chestInMapProgress[0].assignedChest.Get(), chest2);
    EXPECT_TRUE(profile.chestInMapProgress[0].claimed);  // state kept
    EXPECT_EQ(profile.chestInMapProgress[1].assignedChest.Get(), chest1);
    // An id used twice in the catalogue is reported once per kind of building, and the load still
    // goes on.
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Duplicated chest with id c Take a look because is creating infinite "
                        "chest or is generating a null"),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Duplicated statue with id s"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Duplicated bonus3D with id x"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Duplicated barrier with id b"), 1);

    ASSERT_EQ(profile.statuesInMapProgress.size(), 3u);  // the empty list slot gets none
    const ZBStatuesInMapProgress& statue = profile.statuesInMapProgress[0];
    // A fresh statue starts at -1, below its first built level: finishing a build takes it to 0.
    EXPECT_EQ(statue.statueLevel, -1);
    EXPECT_TRUE(statue.isNew);
    EXPECT_FALSE(statue.wasLooked || statue.showed || statue.isBuilding || statue.unlock);
    EXPECT_EQ(statue.lastClaimTime, 0);
    EXPECT_EQ(profile.bonus3DInMapProgress.size(), 2u);
    ASSERT_EQ(profile.barrierInMapProgress.size(), 2u);
    EXPECT_TRUE(profile.barrierInMapProgress[0].isNew);

    profile.EnsureChestInMapProgressExistance();  // a second load adds nothing
    EXPECT_EQ(profile.chestInMapProgress.size(), 3u);
}

TEST_F(ProfileMap, AChestIsNewWhileThePlayerCanPayForItUnlessItWasClaimed) {
    auto* chest1 = Asset<ZBChestInMapDefinition>("Map/Chest1");  // both cost 100 gems
    auto* chest2 = Asset<ZBChestInMapDefinition>("Map/Chest2");
    ZBPlayerProfile profile;
    engine::LogCapture quiet;  // the fixture's duplicate ids
    profile.EnsureChestInMapProgressExistance();
    // Chest2 costs the same as Chest1, so the claim is the only thing that can keep it from being
    // new.
    profile.SetChestInMapClaimed(*chest2, true);
    // Declared after the profile, so it is destroyed first and the current player never points at
    // a dead object.
    ZBPlayerProfile::ScopedCurrent current{profile};
    profile.inventory.Validate();
    // The currencies must exist before they are indexed, which is why Validate runs first. The
    // reference points into the inventory, so a later write to amount is what the next refresh
    // sees.
    ZBItem& gems =
        (*profile.inventory.currencies)[ZBCurrencyDefinitionList::Get()->GetCurrencyIndex(CurrencyTypes::Gems)];
    // Exactly the price, so 100 is enough and 99 below is not.
    gems.amount = 100;

    profile.RefreshChestInMapProgress();
    EXPECT_TRUE(profile.GetChestInMapProgressCopy(*chest1).newChest);
    EXPECT_FALSE(profile.GetChestInMapProgressCopy(*chest2).newChest);

    gems.amount = 99;
    // A refresh also takes the flag away again: Chest1 was new at 100 gems and is no longer at 99.
    profile.RefreshChestInMapProgress();
    EXPECT_FALSE(profile.GetChestInMapProgressCopy(*chest1).newChest);

    profile.SetChestInMapNew(*chest1, true);
    profile.pendingNormalStars = 3;
    // Besides the chests' flags this clears the stars still waiting to be shown, so 3 becomes 0.
    profile.ClearAllNewChestInMapVariables();
    EXPECT_FALSE(profile.GetChestInMapProgressCopy(*chest1).newChest);
    EXPECT_EQ(profile.pendingNormalStars, 0);
}

TEST_F(ProfileMap, TheMapsWritesLandOnTheBuildingsEntry) {
    // A claim time of -1 is replaced by the current time, which can be compared exactly only on a
    // pinned clock.
    ZBTime::PinClock(1'700'000'000'123LL, 0);
    auto* statue = Asset<ScriptableStatueData>("Map/Other");
    auto* bridge1 = Asset<ScriptableBonus3DMapData>("Map/Bridge1");
    auto* bridge2 = Asset<ScriptableBonus3DMapData>("Map/Bridge2");
    auto* barrier = Asset<ScriptableBarrierData>("Map/Barrier1");
    auto* chest = Asset<ZBChestInMapDefinition>("Map/Chest1");
    ZBPlayerProfile profile;
    engine::LogCapture quiet;  // duplicate ids, and saves with no accounts manager
    profile.EnsureChestInMapProgressExistance();
    profile.EnsureStatueInMapProgressExistance();
    profile.EnsureBonus3DInMapProgressExistance();
    profile.EnsureBarrierInMapProgressExistance();

    // Far above 2,147,483,647, the largest 32-bit value, so a narrowed field would show here.
    profile.SetChestStartUnlockTime(*chest, 5'000'000'000'000LL);
    profile.SetChestWasUnlock(*chest);
    profile.SetChestopenAnimationInMap(*chest);
    // Chests are returned by value, so the copy has to be taken after the setters have run.
    const ZBChestInMapProgress copy = profile.GetChestInMapProgressCopy(*chest);
    EXPECT_EQ(copy.startUnlockTime, 5'000'000'000'000LL);  // 64-bit times
    EXPECT_TRUE(copy.unlock && copy.openAnimationInMap);

    // In spite of its name this returns a pointer to the live entry. The writes below are seen
    // through it without another lookup.
    ZBStatuesInMapProgress* entry = profile.GetStatueInMapProgressCopy(*statue);
    ASSERT_NE(entry, nullptr);
    profile.SetStatueClaimGold(*statue, -1);
    EXPECT_EQ(entry->lastClaimTime, 1'700'000'000'123LL);
    profile.SetStatueClaimGold(*statue, 42);
    EXPECT_EQ(entry->lastClaimTime, 42);
    // The last argument marks the wait as skipped. Finishing the build clears both flags and
    // raises the level from -1 to 0.
    profile.SetStatueBuildingTime(*statue, 77, true);
    EXPECT_TRUE(entry->isBuilding && entry->wasSkipped);
    profile.SetStatueFinishBuilding(*statue);
    EXPECT_EQ(entry->statueLevel, 0);
    EXPECT_FALSE(entry->isBuilding || entry->wasSkipped);
    profile.SetStatueIsNotNew(*statue);
    EXPECT_TRUE(!entry->isNew && entry->wasLooked);

    // A negative quantity means one more, so two calls give 2. Any other value replaces the count,
    // as the 5 below does.
    profile.BarrierPlusOnePathShowed(*barrier, -1);
    profile.BarrierPlusOnePathShowed(*barrier, -1);
    EXPECT_EQ(profile.GetBarrierInMapProgressCopy(*barrier)->pathsShowedQuantity, 2);
    profile.BarrierPlusOnePathShowed(*barrier, 5);
    EXPECT_EQ(profile.GetBarrierInMapProgressCopy(*barrier)->pathsShowedQuantity, 5);

    profile.SetBonus3DBuildBridgeTime(*bridge1, 1000);
    // A bridge does not count as blocking itself; only the other one is told that a build is
    // running. Finishing the first bridge lifts that.
    EXPECT_FALSE(profile.GetIsBuildingOtherBridgeBonus3DBuild(*bridge1));
    EXPECT_TRUE(profile.GetIsBuildingOtherBridgeBonus3DBuild(*bridge2));
    profile.SetBonus3DFinishBuildBridge(*bridge1);
    EXPECT_TRUE(profile.GetBonus3DInMapProgressCopy(*bridge1)->alreadyBuilt);
    EXPECT_FALSE(profile.GetIsBuildingOtherBridgeBonus3DBuild(*bridge2));
}

TEST_F(ProfileMap, ABuildingWithoutAnEntryIsLoggedOnReadAndLeftAloneOnWrite) {
    ZBPlayerProfile profile;
    auto* statue = Asset<ScriptableStatueData>("Map/Other");
    auto* chest = Asset<ZBChestInMapDefinition>("Map/Chest1");
    auto* barrier = Asset<ScriptableBarrierData>("Map/Barrier1");
    auto* bridge = Asset<ScriptableBonus3DMapData>("Map/Bridge1");
    engine::LogCapture log;
    // The lookups differ in how they report a miss: a null pointer, an index of -1, or for chests
    // an empty copy whose assignedChest is null.
    EXPECT_EQ(profile.GetStatueInMapProgressCopy(*statue), nullptr);
    EXPECT_EQ(profile.GetStatueInMapProgressIndex(*statue), -1);
    // Both statue lookups log the miss, so the same message appears twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Looking for statue progress: t But was not found"), 2);
    EXPECT_EQ(profile.GetChestInMapProgressCopy(*chest).assignedChest.Get(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Looking for Chest progress: Chest 1 But was not found"), 1);
    EXPECT_EQ(profile.GetChestInMapProgressIndex(*chest), -1);
    EXPECT_EQ(profile.GetBarrierInMapProgressCopy(*barrier), nullptr);
    EXPECT_EQ(profile.GetBonus3DInMapProgressIndex(*bridge), -1);

    // Writes to a building without an entry are dropped. They must not create one, since adding
    // entries is left to the Ensure calls.
    profile.SetStatueFinishBuilding(*statue);
    profile.SetChestWasShowed(*chest);
    profile.BarrierPlusOnePathShowed(*barrier, -1);
    EXPECT_TRUE(profile.statuesInMapProgress.empty());
    EXPECT_TRUE(profile.chestInMapProgress.empty());
    EXPECT_TRUE(profile.barrierInMapProgress.empty());
}

}  // namespace
}  // namespace zbtest
