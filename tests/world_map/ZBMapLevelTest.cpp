// The level buttons' rules: what a record shows, when a level is locked, what a map build
// writes into the profile; and the map's searches over its islands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ZBAppContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/document/ZBProfileDocument.h"
#include "support/EngineFixture.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMap3DItem.h"

namespace map_level_test {

// Checks how a level's saved record turns into what its map button shows, and how the map finds
// levels, islands and chests. One fixture works on a single loose level and calls the static rules
// Evaluate and RevealInProfile directly; the other builds two islands of buttons and goes through
// the controller. Records are written first, then a build reveals levels and binds the buttons,
// and only after that are states and searches read. The memory of the current run is static, so
// both fixtures reset it before and after each test.
struct StatusCase {
    const char* name;
    bool hasRecord, unlocked, unlockedInMenu, perfect;
    int stars;
    float efficiency;
    bool showPurple;
    levelState state;
    int shownStars;
};

// Works on a level that belongs to no list, so a test can change its place and its spell demands
// freely without touching the loaded catalogue. The bundled data is still needed for the spells
// and the tutorial levels.
class MapLevelRules : public zbtest::EngineFixture {
protected:
    MapLevelRules() : EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        EngineFixture::SetUp();
        // Whether the map has already been built in this run is kept in static fields. Without the
        // reset, an earlier test could turn a first build into a later one.
        ZB3DWorldMenuController::ResetRunMemory();
        profile.inventory.Validate();
        level.levelId = "Some";
        // Place 5 is past the first four levels, which have reveal rules of their own (see the
        // reveal test), so by default the level follows the general rule.
        level.idx = 5;
    }
    void TearDown() override {
        ZB3DWorldMenuController::ResetRunMemory();
        EngineFixture::TearDown();
    }

    ZBPlayerProfile profile;
    ScriptableLevelData level;
};

TEST_F(MapLevelRules, TheRecordGivesTheButtonItsStateAndStars) {
    using S = levelState;
    // A closed record hides even its stars. A non-zero efficiency is enough to count as won, even
    // with no reveal in the menu, and then at least one star is shown. The perfect state needs the
    // perfect flag and three stars; with purple allowed, the flag is enough at two stars.
    const StatusCase cases[] = {
        {"no record", false, false, false, false, 0, 0.0f, false, S::notAvailable, 0},
        {"closed record, even with stars", true, false, true, false, 2, 0.0f, false, S::notAvailable, 0},
        {"open, its reveal not shown yet", true, true, false, false, 0, 0.0f, false, S::notAvailable, 0},
        {"open and shown", true, true, true, false, 0, 0.0f, false, S::available, 0},
        {"won with two stars", true, true, true, false, 2, 0.8f, false, S::conquered, 2},
        {"won with no star record shows one", true, true, false, false, 0, 0.5f, false, S::conquered, 1},
        {"three stars, perfect", true, true, true, true, 3, 1.0f, false, S::perfect, 3},
        {"three stars, not perfect", true, true, true, false, 3, 1.0f, false, S::conquered, 3},
        {"perfect with two stars", true, true, true, true, 2, 1.0f, false, S::conquered, 2},
        {"perfect with two stars, purple allowed", true, true, true, true, 2, 1.0f, true, S::perfect, 2},
    };
    for (const StatusCase& c : cases) {
        // Starts each row without records, so the first row really has none. Passing true to
        // GetLevelProgress makes the missing record; the others get theirs that way.
        profile.levelsProgress.clear();
        if (c.hasRecord) {
            ZBPlayerLevelProgression* record = profile.GetLevelProgress(level.levelId, true);
            record->unlocked = c.unlocked;
            record->unlockedInMenu = c.unlockedInMenu;
            record->perfect = c.perfect;
            record->stars = c.stars;
            record->efficiency = c.efficiency;
        }
        const ZBMapLevelStatus status = ZBMap3DLevel::Evaluate(level, profile, c.showPurple);
        EXPECT_EQ(status.state, c.state) << c.name;
        EXPECT_EQ(status.stars, c.shownStars) << c.name;
        EXPECT_EQ(status.CanPlay(), c.state != S::notAvailable) << c.name;
    }
}

// A spell asked for the first play locks the level, open or not, until the player owns it.
TEST_F(MapLevelRules, AMissingFirstTimeSpellLocksTheLevelAndIsNamed) {
    ZBSpells* metal = engine::Resources::Load<ZBSpells>("Spells/Metal");
    ZBSpells* bomber = engine::Resources::Load<ZBSpells>("Spells/Bomber");
    ASSERT_TRUE(metal && bomber);
    // The missing spell is listed second and the first one is given to the player below, so the
    // check has to pass over an owned spell and name the one that is really absent.
    level.spellRequired = {bomber, metal};
    ZBPlayerLevelProgression* record = profile.GetLevelProgress(level.levelId, true);
    // Both flags are set so that the level would be playable; any lock seen below then comes from
    // the spells alone.
    record->unlocked = record->unlockedInMenu = true;

    EXPECT_EQ(ZBMap3DLevel::Evaluate(level, profile, false).state, levelState::available);  // not asked the first time
    level.isFirstTimeRequiredSpell = true;
    profile.inventory.GiveSpell(bomber);
    ZBMapLevelStatus status = ZBMap3DLevel::Evaluate(level, profile, false);
    EXPECT_EQ(status.state, levelState::locked);
    EXPECT_FALSE(status.CanPlay());
    EXPECT_EQ(status.missingSpell, metal);
    // A spell that the tutorial hands out does not lock the level, even though the player still
    // lacks it. The flag is then taken back, so that the last check passes only because the spell
    // is owned.
    level.unlockSpellByTutorial = true;
    EXPECT_EQ(ZBMap3DLevel::Evaluate(level, profile, false).state, levelState::available);
    level.unlockSpellByTutorial = false;
    profile.inventory.GiveSpell(metal);
    EXPECT_EQ(ZBMap3DLevel::Evaluate(level, profile, false).state, levelState::available);

    // A null list and an empty list are different answers: null gives false, while an empty list
    // with nothing asked for gives true.
    EXPECT_FALSE(ZBMap3DLevel::GetIsUnlockChallenge({}, nullptr));
    const std::vector<const ZBSpells*> none;
    EXPECT_TRUE(ZBMap3DLevel::GetIsUnlockChallenge({}, &none));
}

// What a build writes: the first three levels are shown in the menu at every build; on the
// run's first build an open level is marked shown and revealed, except the fourth, whose
// reveal is its unlock show's; later builds leave new levels to that show.
TEST_F(MapLevelRules, ABuildRevealsInTheMenuByTheLevelsPlaceAndTheRunsFirstBuild) {
    // The last two fields are separate results: inMenu is the flag saved in the record, and shown
    // is whether the level joined this run's list of revealed levels. The fourth level, idx 3,
    // gets only the second.
    struct Case {
        const char* name;
        int idx;
        bool unlocked, firstBuild;
        bool inMenu, shown;
    };
    const Case cases[] = {
        {"first level, closed", 0, false, true, true, false},
        {"third level, closed, later build", 2, false, false, true, false},
        {"open level, first build", 5, true, true, true, true},
        {"fourth level, first build", 3, true, true, false, true},
        {"open level, later build", 5, true, false, false, false},
        {"closed level", 5, false, true, false, false},
    };
    for (const Case& c : cases) {
        ZB3DWorldMenuController::ResetRunMemory();
        // Set after the reset, which would otherwise be free to overwrite it. The flag means a
        // build has already happened, hence the negation.
        ZB3DWorldMenuController::LEVELES_WAS_LOADED = !c.firstBuild;
        profile.levelsProgress.clear();
        level.idx = c.idx;
        profile.GetLevelProgress(level.levelId, true)->unlocked = c.unlocked;
        ZBMap3DLevel::RevealInProfile(level, profile);
        EXPECT_EQ(profile.GetLevelProgress(level.levelId, false)->unlockedInMenu, c.inMenu) << c.name;
        // The list was emptied for this row and only one level is revealed, so its size can only
        // be 0 or 1.
        EXPECT_EQ(ZB3DWorldMenuController::SHOWED_LEVELS_ID.size(), c.shown ? 1u : 0u) << c.name;
    }
}

template <class T>
T* Make(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

// Two islands over the fixture list L0 > L1 > L2 > Hid (hidden) > Last: L0, L1 on the first,
// L2, Hid, Last on the second, one main button per visible level.
class MapSearches : public zbtest::EngineFixture {
protected:
    MapSearches() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/levels") {}
    void SetUp() override {
        EngineFixture::SetUp();
        ZB3DWorldMenuController::ResetRunMemory();
        // The app context is shared between tests, so a level remembered from an earlier one is
        // cleared before the map is built.
        ZBAppContext::Current().lastPlayedLevel = nullptr;
        profile.inventory.Validate();
        map = Make<ZBMap3DController>("Map");
        const std::vector<std::vector<const char*>> islands = {{"L0", "L1"}, {"L2", "Hid", "Last"}};
        for (const auto& ids : islands) {
            ZBMap3DBiome* island = Make<ZBMap3DBiome>("Island");
            for (const char* id : ids) {
                ScriptableLevelData* level = ScriptableActiveLevels::Get()->GetLevelData(id);
                // The island's data keeps the hidden level but its buttons do not, so the two
                // lists do not line up: on the second island Last is data entry 2 but button 1.
                // Code must not use an index from one list in the other.
                island->mainLevelsData2.emplace_back(level);
                if (!level->Hidden) island->mainLevels3DBtns.emplace_back(Make<ZBMap3DLevel>(id));
            }
            map->instantiatedBiomes.emplace_back(island);
        }
    }
    void TearDown() override {
        ZB3DWorldMenuController::ResetRunMemory();
        EngineFixture::TearDown();
    }
    ZBMap3DBiome& Island(int i) { return *map->instantiatedBiomes[static_cast<size_t>(i)]; }
    // Takes a position among the island's buttons, not a level's place in the game: Button(1, 1)
    // is Last. The buttons have no level until the map's Init binds them.
    ZBMap3DLevel* Button(int island, int k) { return Island(island).mainLevels3DBtns[static_cast<size_t>(k)].Get(); }
    void Open(const char* id) { profile.GetLevelProgress(id, true)->unlocked = true; }
    // Opens the level first, since a closed record shows nothing however many stars it holds.
    // Efficiency is not set, so the stars have to carry the win.
    void Win(const char* id) {
        Open(id);
        profile.GetLevelProgress(id, true)->completed = true;
        profile.GetLevelProgress(id, true)->stars = 1;
    }

    // Captures what is logged from before SetUp onward, so the counts in the tests include
    // anything that building the islands might log.
    engine::LogCapture log;
    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current{profile};
    ZBMap3DController* map = nullptr;
};

// With L0 and L1 won and L2 open, the last open level is on the second island, so that island must
// become the current one and the only open one.
TEST_F(MapSearches, ABuildBindsTheButtonsAndMakesTheIslandOfTheLastOpenLevelCurrent) {
    Win("L0");
    Win("L1");
    Open("L2");
    map->Init(false);
    EXPECT_EQ(Button(1, 0)->levelData->levelId, "L2");
    EXPECT_EQ(Button(1, 1)->levelData->levelId, "Last");  // the hidden level has no button
    EXPECT_EQ(map->currBiomeInstanceIndex, 1);
    EXPECT_EQ(map->state, Map3DStates::SelectingLevel);
    EXPECT_TRUE(Island(1).isOpen);
    EXPECT_FALSE(Island(0).isOpen);
    // The build marks itself as done, so the next one in this run will follow the rules for later
    // builds.
    EXPECT_TRUE(ZB3DWorldMenuController::LEVELES_WAS_LOADED);
    EXPECT_EQ(Button(0, 1)->currentState, levelState::conquered);
    EXPECT_EQ(Button(1, 0)->currentState, levelState::available);  // the first build reveals it
    EXPECT_EQ(Button(1, 1)->currentState, levelState::notAvailable);
    EXPECT_TRUE(Island(0).isUnlock && Island(1).isUnlock);

    // The number is the level's place in the whole list, counting the hidden one: 0 is L0, 3 is
    // Hid and 4 is Last.
    EXPECT_EQ(map->GetLevelButtonInAllBiomeById(4), Button(1, 1));
    EXPECT_EQ(map->GetLevelButtonInAllBiomeById(0), Button(0, 0));
    EXPECT_EQ(map->GetLevelButtonInAllBiomeById(3), nullptr);  // hidden: no button
    // This is a position among the current island's buttons: L2 is the first button of the second
    // island, hence 0.
    EXPECT_EQ(map->GetLastLevelButtonUnlock(), 0);
    EXPECT_FALSE(map->CompletedCurrBiomeMainGoals());
    EXPECT_EQ(Island(1).GetLastUnlockedMainLevel(profile), Button(1, 0));
    EXPECT_TRUE(Island(0).IsIslandComplete(profile));
    EXPECT_FALSE(Island(1).IsIslandComplete(profile));
}

// The level after an island's last main level is the next island's first: found there, and
// that island is marked for its unlock show once the level is open.
TEST_F(MapSearches, TheNextLevelAfterAnIslandsLastIsOnTheNextIsland) {
    Win("L0");
    map->Init(false);
    ASSERT_EQ(map->currBiomeInstanceIndex, 0);
    // An out value: the search writes whether the button it found is on the current island. It
    // starts false so that the true below must have been written by the call.
    bool sameIsland = false;
    EXPECT_EQ(map->TryGetNextLevelBtnFromLevel(*Button(0, 0)->levelData, sameIsland), Button(0, 1));
    EXPECT_TRUE(sameIsland);

    EXPECT_EQ(map->TryGetNextLevelBtnFromLevel(*Button(0, 1)->levelData, sameIsland), Button(1, 0));
    EXPECT_FALSE(sameIsland);
    EXPECT_FALSE(Island(1).needUnlockAnim);  // L2 is not open yet
    // The same search is repeated with only the record changed, which shows that the unlock mark
    // depends on the next level being open and not merely on its being found.
    Open("L2");
    map->TryGetNextLevelBtnFromLevel(*Button(0, 1)->levelData, sameIsland);
    EXPECT_TRUE(Island(1).needUnlockAnim);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    // The search covers the current island and the one after it, so the second island is made
    // current by hand. Nothing follows Last, and the result is null with one warning.
    map->currBiomeInstanceIndex = 1;
    EXPECT_EQ(map->TryGetNextLevelBtnFromLevel(*Button(1, 1)->levelData, sameIsland), nullptr);  // the last level
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "New unlocked level button was not found neither on the current or next island, is this the "
                        "last level of the game? if not, check if the data for each island is correctly assigned"),
              1);
}

// The hand-off refuses before any fade: no level, a level a tutorial blocks, one not playable.
TEST_F(MapSearches, SelectingALevelRefusesAMissingABlockedAndAClosedLevel) {
    ZB3DWorldMenuController* world = Make<ZB3DWorldMenuController>("World");
    // Starts false so that the check at the end can show that none of the refusals asked for
    // energy to be spent.
    ZBAppContext::Current().needToConsumeEnergy = false;
    EXPECT_FALSE(world->TryToSelectLevel(nullptr));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Trying to select a level that is not on current island"), 1);

    Open("L0");
    map->Init(false);
    ZBMap3DLevel* open = Button(0, 0);
    // The level must be playable before it is blocked; otherwise the refusal below could come from
    // its being closed and not from the block.
    ASSERT_TRUE(open->GetCanPlayLevel());
    open->SetLevelBlockState(true, profile);
    EXPECT_FALSE(world->TryToSelectLevel(open));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Trying to select a level but is blocked"), 1);
    Button(0, 1)->SetLevelBlockState(true, profile);  // only an open level can be blocked
    EXPECT_FALSE(Button(0, 1)->selectionBlocked);
    EXPECT_FALSE(world->TryToSelectLevel(Button(0, 1)));  // closed: nothing, and no message
    // The count is still the one from the blocked level, which shows that a closed level is
    // refused silently.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_FALSE(world->goToGameLevel);
    EXPECT_FALSE(ZBAppContext::Current().needToConsumeEnergy);
}

// The chests are listed so that each of the first two fails one condition: the first is ready but
// already claimed, the second is not ready. The search must pass over both, and once the third is
// claimed it returns null and logs a warning.
TEST_F(MapSearches, TheFirstUnlockedChestIsTheFirstReadyOneNotClaimed) {
    ZBMap3DChest* claimed = Make<ZBMap3DChest>("Claimed");
    claimed->isChestReadyToStartUnlockTime = claimed->claimed = true;
    ZBMap3DChest* waiting = Make<ZBMap3DChest>("Waiting");
    ZBMap3DChest* ready = Make<ZBMap3DChest>("Ready");
    ready->isChestReadyToStartUnlockTime = true;
    Island(0).chest3DBtns = {claimed, waiting, ready};
    EXPECT_EQ(Island(0).GetFirstUnlockedChest(), ready);
    ready->claimed = true;
    EXPECT_EQ(Island(0).GetFirstUnlockedChest(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Looking for first availableChest but no chest was found"), 1);
}

}  // namespace

namespace map_level_test {

// A profile written before the map kept its own keys: only level records, no building lists.
TEST_F(MapLevelRules, AProfileSavedBeforeTheMapKeysShowsItsWonLevelsAsWon) {
    // Neither record carries the unlockedInMenu flag, and Tutorial3 has no record at all. These
    // are the gaps the loading and the reveal have to cope with.
    const std::string text = R"({"saveVersion": 2, "levelsProgress": [
        {"name": "Tutorial1", "unlocked": true, "completed": true, "stars": 2, "efficiency": 0.7},
        {"name": "Tutorial2", "unlocked": true}]})";
    ZBPlayerProfile loaded;
    std::string error;
    ASSERT_TRUE(ZBProfileDocument::ReadDocument(text, "profile", loaded, error)) << error;
    // The loaded profile is made current before the login step and stays so to the end of the
    // test; the fixture's own profile is not used here.
    ZBPlayerProfile::ScopedCurrent current{loaded};
    loaded.OnLoginSucced();
    const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
    ASSERT_NE(list, nullptr);
    const ScriptableLevelData& first = *list->GetLevelData("Tutorial1");
    const ScriptableLevelData& second = *list->GetLevelData("Tutorial2");
    const ScriptableLevelData& third = *list->GetLevelData("Tutorial3");
    // The reveal has to come before Evaluate. An open level whose reveal is not recorded reads as
    // notAvailable, so Tutorial2 becomes available only through this step. Tutorial3 stays closed,
    // because revealing a level does not open it.
    for (const ScriptableLevelData* level : {&first, &second, &third}) ZBMap3DLevel::RevealInProfile(*level, loaded);
    const ZBMapLevelStatus won = ZBMap3DLevel::Evaluate(first, loaded, false);
    EXPECT_EQ(won.state, levelState::conquered);
    EXPECT_EQ(won.stars, 2);
    EXPECT_EQ(ZBMap3DLevel::Evaluate(second, loaded, false).state, levelState::available);
    EXPECT_EQ(ZBMap3DLevel::Evaluate(third, loaded, false).state, levelState::notAvailable);
}

}  // namespace
