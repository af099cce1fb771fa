// A bonus island waits under the sea until its condition holds at a map build, rises, and opens
// its first level with that button's reveal; a main island under clouds lifts them once when it
// unlocks. Fixture islands over the fixture level list (L0, L1, L2, Hid, Last).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/effects/ZBFbxSelector.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "support/EngineFixture.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DBonusIsland.h"
#include "world_map/ZBMap3DItem.h"

namespace zbtest {
namespace map3_d_bonus_island_test {

constexpr float kFrame = 0.05f;

template <class T>
T* Make(const char* name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent)->AddComponent<T>();
}

class BonusIsland : public EngineFixture {
protected:
    BonusIsland() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/levels") {}

    void SetUp() override {
        EngineFixture::SetUp();
        ZB3DWorldMenuController::ResetRunMemory();
        ZBPlayerProfile::hasPendingLevelSecuence = false;
        profile.inventory.Validate();
        data.bonusIslandId = "bonus";
        // Side levels, as a bonus island's are.
        for (const char* id : {"L1", "L2", "Hid"}) Level(id)->isMainLevel = false;
        Reset();
    }
    // A new island over L0, a new run and a profile with nothing played; the island before is
    // put away (its routines stop with it).
    void Reset() {
        if (island) island->gameObject()->SetActive(false);
        ZB3DWorldMenuController::ResetRunMemory();
        ZBPlayerProfile::hasPendingLevelSecuence = false;
        profile.levelsProgress.clear();
        data.conditionToOpen.conditions.clear();
        island = Make<ZBMap3DBiome>("Island");
        island->mainLevelsData2.emplace_back(Level("L0"));
        island->mainLevels3DBtns.emplace_back(MakeButton("L0", island->transform()));
    }
    void TearDown() override {
        for (const char* id : {"L1", "L2", "Hid"}) Level(id)->isMainLevel = true;
        ZB3DWorldMenuController::ResetRunMemory();
        ZBPlayerProfile::hasPendingLevelSecuence = false;
        EngineFixture::TearDown();
    }

    static ScriptableLevelData* Level(const char* id) { return ScriptableActiveLevels::Get()->GetLevelData(id); }
    static ZBMap3DLevel* MakeButton(const char* id, engine::Transform* parent) {
        ZBMap3DLevel* button = Make<ZBMap3DLevel>(id, parent);
        for (const char* mesh : {"Open", "Won", "Perfect", "Locked"})
            button->meshButton.emplace_back(engine::GameObject::Create(mesh, button->transform()));
        button->lockedObject = engine::GameObject::Create("Lock", button->transform());
        return button;
    }
    // A bonus island of those levels, with a button each, as the island's only record.
    ZBMap3DBonus_Island* AddBonus(const std::vector<const char*>& ids) {
        ZBMap3DBonus_Island* bonus = Make<ZBMap3DBonus_Island>("Bonus", island->transform());
        bonus->bonusIslandData = &data;
        bonus->durationShowAnimation = 1.0f;
        OptionalLevels record;
        for (const char* id : ids) {
            record.levelData.emplace_back(Level(id));
            bonus->levels3DBtns.emplace_back(MakeButton(id, bonus->transform()));
        }
        island->optionalLevels.push_back(record);
        island->bonusIslands.emplace_back(bonus);
        return bonus;
    }
    void OpenWhenWon(const char* id) {
        ZBCondition won;
        won.connectedLevel = Level(id);
        won.levelCondition = ZBConditionOptionsForLevels::completed;
        data.conditionToOpen.conditions = {won};
    }
    void Win(const char* id) {
        ZBPlayerLevelProgression* record = profile.GetLevelProgress(id, true);
        record->unlocked = record->completed = true;
    }
    bool IsOpen(const char* id) {
        const ZBPlayerLevelProgression* record = profile.GetLevelProgress(id, false);
        return record && record->unlocked;
    }
    void Build() { island->Init(0, profile, false); }
    void Frames(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            engine::Application::RunFrame(kFrame);
            island->TickItems(kFrame);
        }
    }

    engine::LogCapture log;
    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current{profile};
    ScriptableMap3DBonusIsland data;
    ZBMap3DBiome* island = nullptr;
};

TEST_F(BonusIsland, ItRisesWhenItsConditionHoldsAtABuildAndOpensItsFirstClosedLevel) {
    struct Case {
        const char* name;
        std::vector<const char*> levels;
        bool conditionSet, conditionHolds, firstOpen;
        bool sunkAfterBuild, rises;
        std::vector<const char*> openAfter;  // the bonus levels open once it has risen
    };
    const Case cases[] = {
        {"its condition holds", {"L1", "L2"}, true, true, false, true, true, {"L1"}},
        {"no levels: it still rises, and opens nothing", {}, true, true, false, true, true, {}},
        {"its first level is open: up at once, no rise, no reveal", {"L1", "L2"}, true, true, true, false, false,
         {"L1"}},
        {"its condition does not hold", {"L1", "L2"}, true, false, false, true, false, {}},
        {"an empty condition group never holds", {"L1", "L2"}, false, false, false, true, false, {}},
        {"main levels kept on a record: up, the chain opens them", {"Last"}, false, false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ZBMap3DBonus_Island* bonus = AddBonus(c.levels);
        if (c.conditionSet) OpenWhenWon("L0");
        if (c.conditionHolds) Win("L0");
        if (c.firstOpen) profile.GetLevelProgress("L1", true)->unlocked = true;

        Build();
        const float sunkY = bonus->startYPosition;
        EXPECT_EQ(bonus->gameObject()->activeSelf(), c.rises || !c.sunkAfterBuild);
        EXPECT_EQ(bonus->transform()->localPosition().y, c.sunkAfterBuild ? sunkY : bonus->finalYPosition);
        Frames(0.9f);  // it waits a second before it moves
        EXPECT_EQ(bonus->transform()->localPosition().y, c.sunkAfterBuild ? sunkY : bonus->finalYPosition);
        Frames(0.6f);
        if (c.rises) {
            const float y = bonus->transform()->localPosition().y;
            EXPECT_GT(y, sunkY);
            EXPECT_LT(y, bonus->finalYPosition);
        }
        Frames(1.0f);
        EXPECT_EQ(bonus->rises, c.rises ? 1 : 0);
        EXPECT_EQ(bonus->IsRaised(), c.rises || !c.sunkAfterBuild);
        for (const char* id : {"L1", "L2"}) {
            const bool open = std::find_if(c.openAfter.begin(), c.openAfter.end(),
                                           [id](const char* o) { return std::string(o) == id; }) != c.openAfter.end();
            EXPECT_EQ(IsOpen(id), open) << id;
        }
        const auto& shown = ZB3DWorldMenuController::SHOWED_BONUS_ISLANDS_ID;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "bonus"), c.rises ? 1 : 0);
        // The opened level plays its button's reveal; none plays on a level open before.
        if (!c.levels.empty()) {
            const ZBMap3DLevel* first = bonus->GetButtonByLevelData(Level(c.levels.front()));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->isUnlocking || first->unlocked, c.rises);
        }
        EXPECT_FALSE(ZBPlayerProfile::hasPendingLevelSecuence);  // its own reveal showed the unlock
    }
}

// A later build of the run finds it up: an island with levels by its open first level, one
// without by the run's memory; neither rises again.
TEST_F(BonusIsland, ALaterBuildShowsARisenIslandUpWithoutASecondRise) {
    for (const bool withLevels : {true, false}) {
        SCOPED_TRACE(withLevels ? "with levels" : "without levels");
        Reset();
        ZBMap3DBonus_Island* bonus = withLevels ? AddBonus({"L1", "L2"}) : AddBonus({});
        OpenWhenWon("L0");
        Win("L0");
        Build();
        Frames(3.0f);
        ASSERT_TRUE(bonus->IsRaised());
        Build();
        EXPECT_TRUE(bonus->IsRaised());
        Frames(3.0f);
        EXPECT_EQ(bonus->rises, 1);
        EXPECT_EQ(IsOpen("L2"), false);
    }
}

// Its levels are the island's: the searches find them only while it is up.
TEST_F(BonusIsland, ItsLevelsAreFoundOnTheIslandByLevelAndLastOpen) {
    ZBMap3DBonus_Island* bonus = AddBonus({"L1", "Hid", "L2"});
    Build();
    EXPECT_EQ(bonus->GetVisibleOptionalLevels(), (std::vector<ScriptableLevelData*>{Level("L1"), Level("L2")}));
    EXPECT_EQ(bonus->GetLastUnlockLevel(profile), nullptr);
    profile.GetLevelProgress("L1", true)->unlocked = true;
    EXPECT_EQ(bonus->GetLastUnlockLevel(profile), Level("L1"));
    EXPECT_EQ(island->GetOptionalIslandByLevel(Level("L2")), bonus);
    EXPECT_EQ(island->GetOptionalIslandByLevel(Level("L0")), nullptr);
    // A hidden level has no button: the third button is off.
    EXPECT_EQ(bonus->GetButtonByLevelData(Level("L2")), bonus->levels3DBtns[1].Get());
    EXPECT_FALSE(bonus->levels3DBtns[2]->gameObject()->activeSelf());
}

class IslandClouds : public BonusIsland {
protected:
    void AddClouds(int count) {
        island->cloudsParent = engine::GameObject::Create("Clouds", island->transform())->transform();
        for (int i = 0; i < count; ++i) {
            auto* cloud = Make<ZBFbxSelectorCloudsMap>("Cloud", island->cloudsParent.Get());
            cloud->listObjects.emplace_back(engine::GameObject::Create("Puff", cloud->transform())->transform());
        }
    }
    int CloudsShown() const {
        int shown = 0;
        for (const auto& cloud : island->clouds) shown += cloud->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(IslandClouds, ALockedIslandIsUnderCloudsThatLiftOnceWhenItUnlocks) {
    AddClouds(2);
    Build();
    ASSERT_EQ(island->clouds.size(), 2u);
    EXPECT_FALSE(island->isUnlock);
    EXPECT_EQ(CloudsShown(), 2);

    // Asked twice (a reveal and the controller): the second run finds it unlocked.
    island->needUnlockAnim = true;
    Frames(0.1f);
    EXPECT_FALSE(island->needUnlockAnim);
    island->UnlockBiome();
    Frames(0.5f);
    EXPECT_FALSE(island->isUnlock);  // a second's wait first
    EXPECT_FALSE(island->clouds[0]->disappear);
    Frames(0.7f);
    EXPECT_TRUE(island->isUnlock);
    EXPECT_EQ(island->unlockAnimations, 1);
    for (const auto& cloud : island->clouds) EXPECT_TRUE(cloud->disappear || cloud->alpha <= 0.0f);
    Frames(3.0f);
    EXPECT_EQ(island->unlockAnimations, 1);
    EXPECT_EQ(CloudsShown(), 0);  // faded, then hidden
    // A later build keeps them away though its first level is still closed.
    Build();
    EXPECT_EQ(CloudsShown(), 0);
}

TEST_F(IslandClouds, AnIslandWhoseFirstLevelIsOpenShowsNoCloudsAndAPendingUnlockWaitsUntilItIsActive) {
    AddClouds(1);
    profile.GetLevelProgress("L0", true)->unlocked = true;
    profile.GetLevelProgress("L0", true)->unlockedInMenu = true;
    Build();
    EXPECT_TRUE(island->isUnlock);
    EXPECT_EQ(CloudsShown(), 0);
    island->UnlockBiome();
    Frames(1.5f);
    EXPECT_EQ(island->unlockAnimations, 0);

    // An inactive island keeps the request for when it shows.
    Reset();
    AddClouds(1);
    Build();
    island->gameObject()->SetActive(false);
    island->needUnlockAnim = true;
    Frames(1.5f);
    EXPECT_TRUE(island->needUnlockAnim);
    island->gameObject()->SetActive(true);
    Frames(1.5f);
    EXPECT_FALSE(island->needUnlockAnim);
    EXPECT_EQ(island->unlockAnimations, 1);
}

}  // namespace
}  // namespace zbtest
