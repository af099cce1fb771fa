/*
 * Checks the experience bar of the selected special pawn, which follows the shards in the profile,
 * levels the card up once they reach the cost and then reveals the stats that grew. The fixture
 * puts one card with six made-up stats into a profile of its own, and Bar builds the widget by
 * hand and points it at that profile. A test selects a bomber, sets the shards and calls Tick; the
 * reveal is timed, so it needs application frames as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "profile/ZBUpgradableStat.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level_ui/ZBUIBarWithNumber.h"
#include "level_ui/ZBUIPawnExperienceBar.h"
#include "pawns/PawnManagerFixture.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBTransaction.h"
#include "profile/ZBUpgradeData.h"
#include "profile/ZBUpgradeProgress.h"

namespace {

using engine::GameObject;
using engine::ui::Text;

class ZBUIPawnExperienceBarTest : public zbtest::PawnManagerFixture {
protected:
    void SetUp() override {
        PawnManagerFixture::SetUp();
        engine::Resources::SetDataRoot(std::string(ZB_FIXTURES_DIR) + "/upgrades");
        ZBTransaction::Reset();
        // Shards 2, 4, 8 to leave levels 0, 1, 2.
        card_ = ZBUpgradeData::FromId("Card.Instant");
        // The card stays cached; the pawns read their defaults from the game's data.
        engine::Resources::SetDataRoot(ZB_DATA_DIR);
        ASSERT_NE(card_, nullptr);
        card_->thumbnailIcon = "Textures/BomberThumb.png";
        // Keeps the list at exactly six even when the lookup hands back a card that already has
        // stats.
        card_->cosmeticStats.clear();
        // Six stats: the first grows, the second does not, the sixth is past the five lines.
        const std::vector<std::vector<float>> values = {{1, 2, 3}, {5, 5, 5}, {1, 1, 2},
                                                        {0, 3, 3}, {2, 2, 2}, {1, 9, 9}};
        for (const auto& v : values) {
            ZBUpgradableStat stat;
            stat.valuesPerLevel = v;
            stat.upgradeIcon = "Textures/Stat.png";
            card_->cosmeticStats.push_back(stat);
        }
        ZBUpgradeProgress& entry = profile_.upgrades.emplace_back();
        entry.upgradeData = card_;
        entry.currentLevel = 0;
        // One short of the 2 shards needed to leave level 0, so a test that changes nothing sees
        // no level-up.
        entry.shards = 1;
    }

    static Text* Label(const char* name, GameObject* parent) {
        return GameObject::Create(name, parent->transform())->AddComponent<Text>();
    }

    ZBUIPawnExperienceBar* Bar() {
        GameObject* root = GameObject::Create("ExperienceBar");
        auto* exp = root->AddComponent<ZBUIPawnExperienceBar>();
        GameObject* barGo = GameObject::Create("Bar", root->transform());
        barGo->AddComponent<engine::ui::RectTransform>();
        auto* bar = barGo->AddComponent<ZBUIBarWithNumber>();
        bar->iconImage = GameObject::Create("Icon", barGo->transform())->AddComponent<engine::ui::Image>();
        bar->txtLevel = Label("Level", barGo);
        bar->txtCurrentLevel = Label("Current", barGo);
        bar->txtNextLevel = Label("Next", barGo);
        bar->txtPawnSelected = Label("Name", barGo);
        bar->txtAmount = Label("Amount", barGo);
        exp->bar = bar;
        // One line more than the bar uses, so the tests can see that the sixth stays hidden
        // although its stat grows.
        for (int i = 0; i < 6; ++i) {
            GameObject* line = GameObject::Create("Line", barGo->transform());
            LevelUpStats stats;
            stats.icon = line->AddComponent<engine::ui::Image>();
            stats.txtPrevLevel = Label("Value", line);
            exp->levelUpStatsObjs.push_back(stats);
        }
        exp->timeToShowStats = 0.5f;
        exp->timeBetweenStats = 0.1f;
        {
            engine::LogCapture quiet;  // no account manager in a test: the profile is set below
            exp->Init(nullptr);
        }
        // Set after Init, which is given no manager here, so that Init cannot overwrite them.
        exp->player = &profile_;
        exp->pawnManager = &Manager();
        return exp;
    }

    // The pawn is pointed at the test's card, because the profile entry is looked up by that card.
    ZBPawn* SelectedBomber() {
        ZBPawn* bomber = Spawn(ZBPawnType::PawnBomber);
        bomber->upgradeData = card_;
        Manager().customSelectedPawns.emplace_back(bomber);
        return bomber;
    }

    // A line is the text's parent object, which also holds the icon, so the parent's flag is the
    // one to read.
    static bool LineShown(const LevelUpStats& line) {
        return line.txtPrevLevel->transform()->parent()->gameObject()->activeSelf();
    }
    // Dereferences the lookup without a check and so relies on the entry that SetUp adds.
    ZBUpgradeProgress& Entry() { return *profile_.GetUpgradeProgress(card_); }

    ZBUpgradeData* card_ = nullptr;
    ZBPlayerProfile profile_;
};

TEST_F(ZBUIPawnExperienceBarTest, HiddenUntilASpecialPawnIsSelectedThenShowsItsProgress) {
    Manager();
    ZBUIPawnExperienceBar* exp = Bar();
    exp->Tick();
    EXPECT_FALSE(exp->bar->gameObject()->activeSelf());
    SelectedBomber();
    exp->Tick();
    EXPECT_TRUE(exp->bar->gameObject()->activeSelf());
    // Levels are stored from 0 and shown from 1, so level 0 reads "1".
    EXPECT_EQ(exp->bar->txtLevel->text, "1");
    EXPECT_EQ(exp->nextLevelShards, 2);
    EXPECT_EQ(exp->bar->iconImage->spriteName, "Textures/BomberThumb.png");
    EXPECT_EQ(Entry().currentLevel, 0) << "1 shard of 2";
}

TEST_F(ZBUIPawnExperienceBarTest, ReachingTheCostLevelsUpAndRevealsOnlyTheStatsThatGrew) {
    Manager();
    ZBUIPawnExperienceBar* exp = Bar();
    SelectedBomber();
    Entry().shards = 2;
    // The 2 shards meet the cost of level 0 and are spent, which leaves 0. The stored level
    // becomes 1, the labels read "1" to "2", and the next cost is 4.
    exp->Tick();
    ASSERT_EQ(Entry().currentLevel, 1);
    EXPECT_EQ(Entry().shards, 0);
    EXPECT_EQ(exp->bar->txtCurrentLevel->text, "1");
    EXPECT_EQ(exp->bar->txtNextLevel->text, "2");
    EXPECT_EQ(exp->bar->txtLevel->text, "2");
    EXPECT_EQ(exp->nextLevelShards, 4);
    // From level 0 to 1 the first stat goes from 1 to 2 and the fourth from 0 to 3, hence "+1" and
    // "+3". The third stays at 1 until level 2, and the sixth jumps from 1 to 9 but has no line
    // among the five.
    const bool grew[] = {true, false, false, true, false, false};
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(exp->levelUpStatsObjs[static_cast<size_t>(j)].mustShow, grew[j]);
        // The level-up only marks the lines; the timed routine shows them later.
        EXPECT_FALSE(LineShown(exp->levelUpStatsObjs[static_cast<size_t>(j)]));
    }
    EXPECT_EQ(exp->levelUpStatsObjs[0].txtPrevLevel->text, "+1");
    EXPECT_EQ(exp->levelUpStatsObjs[3].txtPrevLevel->text, "+3");

    // Two seconds in total. The wait of 0.5 s and 0.1 s for each line need about one, so the
    // reveal has ended by then.
    for (int i = 0; i < 20; ++i) engine::Application::RunFrame(0.1f);
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(LineShown(exp->levelUpStatsObjs[static_cast<size_t>(j)]), grew[j]);
    }

    // A second level-up in the same scene hides the lines and reveals nothing.
    Entry().shards = 4;
    exp->Tick();
    ASSERT_EQ(Entry().currentLevel, 2);
    for (int i = 0; i < 20; ++i) engine::Application::RunFrame(0.1f);
    // The third stat does grow on this step, from 1 to 2, so the lines are not hidden for want of
    // a change.
    for (const LevelUpStats& line : exp->levelUpStatsObjs) EXPECT_FALSE(LineShown(line));
}

TEST_F(ZBUIPawnExperienceBarTest, TheLastLevelShowsItsCostAndNeverLevelsUp) {
    Manager();
    ZBUIPawnExperienceBar* exp = Bar();
    SelectedBomber();
    // Each stat has three values, so level 2 is the last. The 50 shards are well above the
    // displayed cost of 8 and must still not be spent.
    Entry().currentLevel = 2;
    Entry().shards = 50;
    exp->Tick();
    EXPECT_EQ(Entry().currentLevel, 2);
    EXPECT_EQ(Entry().shards, 50);
    EXPECT_EQ(exp->nextLevelShards, 8);
}

TEST_F(ZBUIPawnExperienceBarTest, ARefusedUpgradeLeavesEveryLineHidden) {
    Manager();
    ZBUIPawnExperienceBar* exp = Bar();
    ZBPawn* bomber = SelectedBomber();
    // Sets by hand the pawn, the entry and the cost, then calls LevelUp directly, because with 1
    // shard of 2 a Tick would not try the upgrade at all.
    exp->SetPawn(bomber);
    exp->upgradeProgress = &Entry();
    exp->nextLevelShards = 2;
    Entry().shards = 1;  // the profile refuses: too few shards
    exp->LevelUp();
    EXPECT_EQ(Entry().currentLevel, 0);
    for (const LevelUpStats& line : exp->levelUpStatsObjs) {
        EXPECT_FALSE(line.mustShow);
        EXPECT_FALSE(LineShown(line));
    }
    // An empty handle shows that no reveal was started.
    EXPECT_EQ(exp->rutineActive, engine::RoutineHandle{});
}

TEST_F(ZBUIPawnExperienceBarTest, ASecondPawnOfTheSameTypeKeepsTheBarsPawn) {
    Manager();
    ZBUIPawnExperienceBar* exp = Bar();
    ZBPawn* first = SelectedBomber();
    exp->Tick();
    // The second bomber is another object with the same type and card. The bar must hold on to the
    // first even though that one is no longer in the selection.
    Manager().customSelectedPawns.clear();
    SelectedBomber();
    exp->Tick();
    EXPECT_EQ(exp->pawn.Get(), first);
}

}  // namespace
