/*
 * Checks that lookups of levels, islands and map buildings return the right asset and log the
 * right complaint, first on a small authored catalogue, then on the bundled data, last on a
 * catalogue with broken lists. The fixture classes differ in the data root they hand to
 * EngineFixture, and that root decides what Resources::Load and the static Get calls find. Found
 * assets are mostly compared by pointer, so two levels sharing an id still count as different
 * answers. Validation writes names and numbers into the level assets it walks, so a test that
 * wants the authored values has to copy them before it validates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ZBUtils.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "support/EngineFixture.h"
#include "world_map/ZBMap3DBiome.h"

namespace zbtest {
namespace {

class Catalogue : public EngineFixture {
protected:
    // The std::string around the macro turns the + into a string append, since two C strings
    // cannot be added.
    Catalogue() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/catalogue") {}

    // The name is the asset's path under Levels, not its levelId. The two part ways for "A2", an
    // asset whose id is "A", and several tests below depend on that difference.
    static ScriptableLevelData* Level(const char* name) {
        return engine::Resources::Load<ScriptableLevelData>(std::string("Levels/") + name);
    }
};

// Pins two rules for an id that occurs twice: a plain lookup returns the first entry in list
// order, while the next-level search also considers the later entry.
TEST_F(Catalogue, ALevelIsFoundByIdAndItsNextLevelMustShareItsKind) {
    const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
    ASSERT_NE(list, nullptr);  // levels: A, C (optional), A2 (id A), B, H
    EXPECT_EQ(list->GetLevelData("A"), Level("A"));
    EXPECT_EQ(ScriptableLevelData::Get("B"), Level("B"));
    EXPECT_EQ(list->GetLevelData("Z"), nullptr);

    // The flag is the kind wanted of the following level, and only the entry directly behind a
    // match counts. For ("A", true) the first A is followed by the optional C, so the search goes
    // on to A2, whose follower B is a main level. A search that merely skipped C would have
    // returned A2. For ("B", false) the follower H is a main level, so the answer is null.
    const struct {
        const char* id;
        bool main;
        ScriptableLevelData* next;
    } cases[] = {
        {"A", true, Level("B")},  // after the first A comes an optional level; the second A is followed by B
        {"A", false, Level("C")}, {"C", true, Level("A2")},
        {"B", true, Level("H")},  {"H", true, nullptr},  // the last level
        {"B", false, nullptr},    {"Z", true, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(list->GetNextLevelFrom(c.id, c.main), c.next) << c.id << " " << c.main;

    EXPECT_EQ(ScriptableActiveLevels::GetLevelDataByScenePath("scenes/B", 3), Level("B"));
    EXPECT_EQ(Level("B")->ToString(), "idx: B + Name: Level B");
}

// Pins the constructor's values, so a changed default shows up here.
TEST_F(Catalogue, NewLevelDataTakesTheDefaultsOfAFreshAsset) {
    const ScriptableLevelData level;
    EXPECT_TRUE(level.isMainLevel);
    EXPECT_EQ(level.activeTimeAction, 10.0f);
    EXPECT_EQ(level.maxDeadPlodlets, 10);
    EXPECT_EQ(level.maxActions, 10);
    // Exact equality works because both sides are floats. Against the double 0.3 this would fail,
    // as the two round differently.
    EXPECT_EQ(level.amountDrain, 0.3f);
    EXPECT_EQ(level.triesBeforeShowHintHelp, 3);
    EXPECT_EQ(level.puzzleSolutionData.lastStepAmounts, -1);
    // -1 stands for no difference found, because 0 is already the position of the first block in a
    // chain.
    EXPECT_EQ(level.firstMismatch, -1);
}

TEST_F(Catalogue, LevelListValidationWarnsAboutARepeatedLevelAndRenumbers) {
    ScriptableLevelData a, b;
    // A stale number, so the test can tell that validation overwrites idx and does not merely fill
    // in a missing one.
    a.idx = 7;
    ScriptableActiveLevels list;
    // The list refers to these two local objects, which are declared before it and so outlive it.
    list.levels = {&a, &b, &a};
    engine::LogCapture log;
    list.ValidateLevels();
    // The pair is reported once with both of its positions, 0 and 2, and not once from either
    // side.
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning,
                  "You have errors on the level assignment, too see full details click here \n CAREFULL!, you have "
                  "the same level applied two times on the scriptableActiveLevels : index: 0 and: 2.\n"),
        1);
    EXPECT_EQ(a.idx, 2);  // the last position written wins
    EXPECT_EQ(b.idx, 1);
}

// Two kinds of lookup are compared: GetBiomeTemplateForLevel matches the level asset itself,
// GetBiomeForLevel matches an id.
TEST_F(Catalogue, IslandsAreFoundByTheirLevelsMainLevelsFirst) {
    const ZBActiveIslandsScriptable* islands = ZBActiveIslandsScriptable::Get();
    ASSERT_NE(islands, nullptr);  // Forest (A B H, optional C), empty slot, Beach (C A2), Bare
    auto* forest = engine::Resources::Load<ZBMap3DBiomeData>("Islands/Forest");
    auto* beach = engine::Resources::Load<ZBMap3DBiomeData>("Islands/Beach");

    // C is an optional level of Forest at position 0 and a main level of Beach at position 2, so
    // island order outranks the kind of list it sits in.
    EXPECT_EQ(islands->GetBiomeTemplateForLevel(Level("C")), forest->Template());  // earlier island wins
    // A2 carries the id "A", which Forest's own main level has too. A match by id would return
    // Forest here.
    EXPECT_EQ(islands->GetBiomeTemplateForLevel(Level("A2")), beach->Template());  // by asset, not id
    engine::LogCapture log;
    // A null level is answered with null and a warning whose name part is left empty, hence the
    // two spaces in the expected text.
    EXPECT_EQ(islands->GetBiomeTemplateForLevel(nullptr), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Searching island for level:  but was not found anywhere"), 1);

    EXPECT_EQ(ZBMap3DBiomeData::GetBiomeForLevel("A"), forest);
    EXPECT_EQ(ZBMap3DBiomeData::GetBiomeForLevel("C"), forest);  // through the optional levels
    EXPECT_EQ(ZBMap3DBiomeData::GetBiomeForLevel("Z"), nullptr);
    // The empty slot keeps its place in the count: Forest 0, empty 1, Beach 2. Dropping empty
    // slots would shift the number of each island behind them.
    EXPECT_EQ(islands->GetIndex(beach), 2);
    // Null matches the empty slot, so a non-negative index does not prove that an island was asked
    // for.
    EXPECT_EQ(islands->GetIndex(nullptr), 1);
    // The four entries include the empty slot, so code that walks this list has to expect a null
    // among them.
    EXPECT_EQ(ZBMap3DBiomeData::GetBiomes().size(), 4u);
}

TEST_F(Catalogue, AnIslandsStarsSumItsMainLevelsRecordsAndCanLeaveHiddenOnesOut) {
    const ZBActiveIslandsScriptable* islands = ZBActiveIslandsScriptable::Get();
    ZBPlayerProfile profile;
    // With true the call makes the record when the profile has none. The star sums below must not
    // do that, which the count of three records confirms.
    profile.GetLevelProgress("A", true)->stars = 3;
    profile.GetLevelProgress("H", true)->stars = 2;
    profile.GetLevelProgress("C", true)->stars = 1;  // optional: never counted
    // Forest's main levels are A with 3, B without a record, which adds 0, and H with 2, giving 5.
    // With the flag set, H drops out as hidden and 3 remains.
    EXPECT_EQ(islands->GetAllOwnedStarsForIslandActiveIndex(profile, 0, false), 5);
    EXPECT_EQ(islands->GetAllOwnedStarsForIslandActiveIndex(profile, 0, true), 3);
    EXPECT_EQ(profile.levelsProgress.size(), 3u);  // B's missing record was not made

    ZBMap3DBiomeData hiddenOnly;
    ScriptableLevelData hidden;
    // The id matches the record of H with its 2 stars, so the 0 expected below can come only from
    // the Hidden flag and not from a missing record.
    hidden.levelId = "H";
    hidden.Hidden = true;
    hiddenOnly.mainLevels = {&hidden};
    ZBActiveIslandsScriptable list;
    list.biomes = {&hiddenOnly};
    EXPECT_EQ(list.GetAllOwnedStarsForIslandActiveIndex(profile, 0, true), 0);
}

// Follows one validation run through its results: the warnings, the rebuilt level order and the
// analytics names written into the levels.
TEST_F(Catalogue, IslandValidationNamesMainLevelsForAnalyticsAndRebuildsTheLevelList) {
    // Both numbers are padded to two digits but not cut: 3 gives "03", 12 stays "12" and 100 stays
    // "100".
    const struct {
        int island;
        int level;
        const char* expected;
    } ids[] = {{0, 12, "00_forest-12_a"}, {100, 5, "100_forest-05_a"}, {3, 0, "03_forest-00_a"}};
    for (const auto& c : ids) EXPECT_EQ(ZBLevelAnalyticsId(c.island, "forest", c.level, "a"), c.expected);

    const ZBActiveIslandsScriptable* islands = ZBActiveIslandsScriptable::Get();
    ScriptableActiveLevels rebuilt;
    engine::LogCapture log;
    // The list passed in is the output. It starts empty and is filled island by island, an
    // island's main levels ahead of its optional ones.
    islands->ValidateIslands(rebuilt);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Found empty field in islands list at position 1"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Unable to get levels data for island Bare"), 1);
    // The loop below reads six entries, so a shorter list has to end the test here.
    ASSERT_EQ(rebuilt.levels.size(), 6u);
    // Forest gives A, B, H and then its optional C; Beach gives C and A2. C stands there twice, so
    // building the list does not remove repeats.
    const ScriptableLevelData* order[] = {Level("A"), Level("B"), Level("H"), Level("C"), Level("C"), Level("A2")};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(rebuilt.levels[i].Get(), order[i]) << i;
    // Island 0 and main-level position 1. The island part is lower case, while the level's id
    // keeps its capital B.
    EXPECT_EQ(Level("B")->fullAnalyticsId, "00_forest-01_B");
    // Beach is numbered 02 because the empty slot before it counts, and the last part is A2's id,
    // not its asset name.
    EXPECT_EQ(Level("A2")->fullAnalyticsId, "02_beach-01_A");
    EXPECT_EQ(Level("C")->fullAnalyticsId, "02_beach-00_C");  // written as Beach's main level

    ZBMap3DBiomeData unnamed;
    // Filled beforehand to show that validation replaces the list with the template's and does not
    // add to it.
    unnamed.mainLevels = {Level("A")};
    // With no analytics id set, one is made from the name passed in, in lower case and with
    // underscores for spaces.
    unnamed.ValidateBiome("Deep Forest Island");
    EXPECT_EQ(unnamed.analyticsId, "deep_forest_island");
    EXPECT_TRUE(unnamed.mainLevels.empty());  // always the template's, and there is none
    EXPECT_TRUE(unnamed.optionalLevels.empty());
}

TEST_F(Catalogue, BuildingLookupsPickTheirMatchAndLogWhatTheyMiss) {
    engine::LogCapture log;
    EXPECT_EQ(ScriptableStatueData::GetStatueInMap("s"), engine::Resources::Load<ScriptableStatueData>("Map/Statue2"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Statue with id sis null in statueInMapDefinitions"), 1);
    EXPECT_EQ(ScriptableStatueData::GetStatueInMap("t"), engine::Resources::Load<ScriptableStatueData>("Map/Other"));
    // The complaint comes with a successful lookup too: asking for "s" and then "t" leaves two
    // errors although both statues were found.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);  // one per lookup
    EXPECT_EQ(ScriptableBarrierData::GetBarrierInMap("b"),
              engine::Resources::Load<ScriptableBarrierData>("Map/Barrier2"));
    EXPECT_EQ(ScriptableBonus3DMapData::GetBonusInMap("x"),
              engine::Resources::Load<ScriptableBonus3DMapData>("Map/Bridge2"));
    EXPECT_EQ(ZBChestInMapDefinition::GetChestInMap("c"),
              engine::Resources::Load<ZBChestInMapDefinition>("Map/Chest1"));

    // The four kinds of building share the null answer but not the severity of the message: a
    // missing statue is a warning, a barrier or bonus an error, a chest only information. Code
    // that filters the log by level sees them differently.
    EXPECT_EQ(ScriptableStatueData::GetStatueInMap("no"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Requested statue in map: no , but not found on the Statues/Data/Resources folder"),
              1);
    EXPECT_EQ(ScriptableBarrierData::GetBarrierInMap("no"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Requested Barrier in map: no , but not found on the Barrier/Data/Resources folder"),
              1);
    EXPECT_EQ(ScriptableBonus3DMapData::GetBonusInMap("no"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Requested bonus3D in map: no , but not found on the Bonus/Data/Resources folder"),
              1);
    EXPECT_EQ(ZBChestInMapDefinition::GetChestInMap("no"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Requested chest_map: no , but not found on the ChestInMap List"), 1);
}

TEST_F(Catalogue, ABuildingWithoutConditionsCanOpenAndOneWithAConditionAsksIt) {
    auto* open = engine::Resources::Load<ZBChestInMapDefinition>("Map/Chest1");
    auto* locked = engine::Resources::Load<ZBChestInMapDefinition>("Map/Locked");
    ZBPlayerProfile player;
    EXPECT_TRUE(open->EvaluateCanOpenChest(player));
    engine::LogCapture log;  // a new player: the level condition cannot hold
    EXPECT_FALSE(locked->EvaluateCanOpenChest(player));
    EXPECT_TRUE(engine::Resources::Load<ScriptableStatueData>("Map/Other")->EvaluateCanOpen(player));
    // A freshly built barrier has no conditions, and with nothing to ask the answer is yes.
    ScriptableBarrierData barrier;
    EXPECT_TRUE(barrier.EvaluateCanOpen(player));
}

TEST_F(Catalogue, EditorChecksNumberChestsMakeIdsAndCatchLopsidedStatueArt) {
    ZBChestInMapDefinition first, second;
    second.chestName = "Golden Chest";
    second.generateId = true;
    ScriptableActiveChests active;
    // The chests are listed in the reverse of their declaration, so the numbers checked below can
    // come only from their position in this list.
    active.activeChest.chests = {{&second}, {&first}};
    active.ValidateChests();
    EXPECT_EQ(second.idx, 0);
    EXPECT_EQ(first.idx, 1);
    second.ValidateChest();
    // generateId works as a one-time request: validation makes the id from chestName and clears
    // the flag, so a later run is not asked to make it again.
    EXPECT_FALSE(second.generateId);
    EXPECT_EQ(second.Id, ZBUtils::CreateIDBaseOnName("Golden Chest"));

    engine::LogCapture log;
    // Loading by itself raises the error, as nothing here calls a validation, so the capture has
    // to be open beforehand. The asset is still returned despite the mismatch.
    ASSERT_NE(engine::Resources::Load<ScriptableStatueData>("Map/Lopsided"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Check statueMaterial or statueMaterialString or statueMaterialSprite, the length its "
                        "different in Map/Lopsided"),
              1);
}

// The chain is rebuilt in rounds. Blocks are compared by position with the round before, and
// ResetBlockChain turns the current chain into the previous one.
TEST_F(Catalogue, TheCheckChainNotesTheFirstBlockThatDiffersFromTheLastRound) {
    ScriptableLevelData level;
    level.PushAndCheck("a", 1);
    level.Indent("open", 2);
    level.PushAndCheck("b", 5);
    EXPECT_EQ(level.firstMismatch, -1);  // no previous round
    // Positions are a at 0, open at 1 and b at 2, so b was recorded with the indent of 2 that the
    // block before it opened.
    EXPECT_EQ(level.currentChain.IndentAt(2), 2);

    level.ResetBlockChain();
    EXPECT_EQ(level.indent, 0);
    level.PushAndCheck("a", 1);
    level.Indent("open", 2);
    // Same name and position as before but 6 where the last round had 5: the value alone makes a
    // block differ, and position 2 is noted.
    level.PushAndCheck("b", 6);
    level.PushAndCheck("c", 7);  // past the previous chain: still the first difference
    EXPECT_EQ(level.firstMismatch, 2);
    // The count of 3 shows that Indent adds an entry of its own beside the two pushed blocks.
    EXPECT_EQ(level.prevChain.Count(), 3);
    level.ResetBlockChain();
    EXPECT_EQ(level.firstMismatch, -1);
}

// The bundled levels carry what the island list's validation writes into them.
class BundledCatalogue : public EngineFixture {
protected:
    BundledCatalogue() : EngineFixture(ZB_DATA_DIR) {}
};

TEST_F(BundledCatalogue, TheLevelListIsTheOneTheIslandsBuild) {
    const ZBActiveIslandsScriptable* islands = ZBActiveIslandsScriptable::Get();
    const ScriptableActiveLevels* levels = ScriptableActiveLevels::Get();
    ASSERT_NE(islands, nullptr);
    ASSERT_NE(levels, nullptr);
    // Names and numbers are copied out now because the rebuilt list refers to the same level
    // assets. Read after validation, both sides would be the same fields and the comparison could
    // not fail.
    std::vector<std::string> analytics;
    for (const auto& ref : levels->levels) analytics.push_back(ref->fullAnalyticsId);
    std::vector<int> positions;
    for (const auto& ref : levels->levels) positions.push_back(ref->idx);

    ScriptableActiveLevels rebuilt;
    // The order matters: the islands fill the list and write the names, and only then can
    // ValidateLevels number the levels by their position in it.
    islands->ValidateIslands(rebuilt);
    rebuilt.ValidateLevels();
    ASSERT_EQ(rebuilt.levels.size(), levels->levels.size());
    for (size_t i = 0; i < rebuilt.levels.size(); ++i) {
        EXPECT_EQ(rebuilt.levels[i].Get(), levels->levels[i].Get()) << i;
        EXPECT_EQ(rebuilt.levels[i]->fullAnalyticsId, analytics[i]) << i;
        EXPECT_EQ(rebuilt.levels[i]->idx, positions[i]) << i;
    }
    // What the asset keeps of its template's lists is the template's, as validation copies it.
    for (const auto& ref : islands->biomes) {
        const ZBMap3DBiome* island = ref->Template();
        ASSERT_NE(island, nullptr) << ref->assignedTemplate;
        // A fresh island given nothing but the template's name, so whatever lists it holds after
        // validation were copied from the template.
        ZBMap3DBiomeData copied;
        copied.assignedTemplate = ref->assignedTemplate;
        copied.ValidateBiome(ref->name);
        const auto same = [](const std::vector<engine::Ref<ScriptableLevelData>>& a,
                             const std::vector<engine::Ref<ScriptableLevelData>>& b) {
            // The sizes are compared first because std::equal with three iterators would otherwise
            // read past the end of a shorter second list.
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                       return x.Get() == y.Get();
                   });
        };
        EXPECT_TRUE(same(ref->mainLevels, island->mainLevelsData2)) << ref->assignedTemplate;
        ASSERT_EQ(ref->optionalLevels.size(), copied.optionalLevels.size()) << ref->assignedTemplate;
        for (size_t i = 0; i < copied.optionalLevels.size(); ++i)
            EXPECT_TRUE(same(ref->optionalLevels[i].levelData, copied.optionalLevels[i].levelData))
                << ref->assignedTemplate << " chain " << i;
    }
}

// A win opens the next level of its own chain: a main level's the next main level, past the
// side levels listed between (so Island0's last main level opens Island1's first), and a side
// level's the next on its bonus island, none after the island's last.
TEST_F(BundledCatalogue, AWinOpensTheNextLevelOfItsOwnChain) {
    const ScriptableActiveLevels* levels = ScriptableActiveLevels::Get();
    ASSERT_NE(levels, nullptr);
    const struct {
        const char* won;
        const char* opens;  // null: nothing
    } cases[] = {
        {"Tutorial3", "ShieldWall"}, {"SpookRoam", "PlankPile"}, {"BarrierPlate", "BellAltar"},
        {"CloudSocket", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won);
        // A new profile for each win, so the unlocked records found afterwards come from this win
        // alone.
        ZBPlayerProfile profile;
        ZBPlayerProfile::ScopedCurrent current{profile};
        profile.inventory.Validate();
        const ScriptableLevelData* won = levels->GetLevelData(c.won);
        ASSERT_NE(won, nullptr);
        const ScriptableLevelData* next = ZBActiveIslandsScriptable::NextLevelInChain(*won);
        EXPECT_EQ(next, c.opens ? levels->GetLevelData(c.opens) : nullptr);
        profile.CompleteNormalLevel(*won, 1, false, 1.0f);
        std::vector<std::string> open;
        for (const ZBPlayerLevelProgression& record : profile.levelsProgress)
            if (record.unlocked) open.push_back(record.name);
        // Comparing the whole list also catches an extra unlock. The won level is not in it, since
        // this profile completed it without having it unlocked first.
        EXPECT_EQ(open, c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
    }
}

// The islands' test levels are fixtures: they load, but the player's list never shows them and
// winning one leads nowhere, so the tutorials lead straight on to the first optional level.
TEST_F(BundledCatalogue, TestLevelsStayOffThePlayersListAndItsUnlockChain) {
    const ZBActiveIslandsScriptable* islands = ZBActiveIslandsScriptable::Get();
    const ScriptableActiveLevels* levels = ScriptableActiveLevels::Get();
    ASSERT_NE(islands, nullptr);
    ASSERT_NE(levels, nullptr);
    std::vector<const ScriptableLevelData*> fixtures;
    for (const auto& biome : islands->biomes)
        for (const auto& ref : biome->testLevels) fixtures.push_back(ref.Get());
    // A fixed count keeps the loops below from passing without having checked a level.
    ASSERT_EQ(fixtures.size(), 2u);
    for (const ScriptableLevelData* fixture : fixtures) {
        ASSERT_NE(fixture, nullptr);
        SCOPED_TRACE(fixture->levelId);
        EXPECT_TRUE(fixture->sceneRef.IsSet());
        EXPECT_EQ(levels->GetLevelData(fixture->levelId), nullptr);
        // A negative idx marks a level that list validation has not numbered, as positions start
        // at 0.
        EXPECT_LT(fixture->idx, 0);
    }

    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current{profile};
    profile.inventory.Validate();
    profile.CompleteNormalLevel(*levels->GetLevelData("Tutorial3"), 1, false, 1.0f);
    const ZBPlayerLevelProgression* next = profile.GetLevelProgress("ShieldWall", false);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->unlocked);
    // Counted after the tutorial win, so the growth measured below belongs to the two test levels
    // only.
    const size_t records = profile.levelsProgress.size();
    for (const ScriptableLevelData* fixture : fixtures) profile.CompleteNormalLevel(*fixture, 1, false, 1.0f);
    EXPECT_EQ(profile.levelsProgress.size(), records + fixtures.size());  // their own records only
    // Still the level opened by the tutorial: the test levels won since then unlocked nothing.
    EXPECT_EQ(profile.GetLastUnlockedLevelId(), "ShieldWall");
}

}  // namespace
}  // namespace zbtest

namespace zbtest {
namespace {

class BrokenCatalogue : public EngineFixture {
protected:
    BrokenCatalogue() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/catalogue_broken") {}
};

TEST_F(BrokenCatalogue, ABrokenListIsReportedByFileAndFieldAndItsLookupsFindNothing) {
    engine::LogCapture log;
    // A list that cannot be read ends in a null answer and a logged error, so a lookup survives
    // bad data and the log says which file and field to mend.
    EXPECT_EQ(ScriptableStatueData::GetStatueInMap("s"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "StatuesInMapList.asset.json: statueInMapDefinitions"), 1);
    EXPECT_EQ(ZBChestInMapDefinition::GetChestInMap("c"), nullptr);
    // The path carries the index of the bad entry, here the first.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ChestInMapList.asset.json: chestInMapDefinitions[0]"), 1);
    EXPECT_EQ(ZBActiveIslandsScriptable::Get(), nullptr);  // missing altogether
    // The static island lookups go on without the island list: no biome for an id, and an empty
    // list instead of a null one.
    EXPECT_EQ(ZBMap3DBiomeData::GetBiomeForLevel("A"), nullptr);
    EXPECT_TRUE(ZBMap3DBiomeData::GetBiomes().empty());
}

}  // namespace
}  // namespace zbtest
