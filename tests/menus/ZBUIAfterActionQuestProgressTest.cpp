/*
 * Checks which completed quests the after-action panel shows, first on the panel alone and then in
 * a played level. The panel walks the held quests in order, showing each one that is completed and
 * allowed to show, and stops at the first that is not. The panel tests hand it an inventory and
 * advance its clips by hand. The play test runs the first tutorial headless and reaches the panel
 * through the game manager and the end report.
 */
#include "menus/ZBUIAfterActionQuestProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Text.h"
#include "application/ZBHeadlessRun.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBUIEndgame.h"
#include "level_ui/ZBUIGame.h"
#include "profile/ZBQuestInventory.h"
#include "profile/ZBQuestScriptable.h"
#include "support/EngineFixture.h"
#include "support/LevelFixture.h"

namespace ui_after_action_quest_progress_test {

using QC = QuestChallenge;

struct Held {
    QuestChallenge kind;
    bool completed;
    // Defaults to true so that a test only spells it out when a completed quest is to be held
    // back.
    bool showsInAfterAction = true;
};

// Builds the expected text from the same quest data the game uses, so a change of wording in the
// data does not break the tests.
std::string Description(QuestChallenge kind) {
    return ZBQuestScriptable::Get()->GetData(QuestGod::Zeus)->GetQuest(kind)->GetDescription();
}

// The bundled panel on the bundled quests of Zeus, the god of the first island.
class AfterActionQuestsTest : public zbtest::EngineFixture {
protected:
    AfterActionQuestsTest() : EngineFixture(ZB_DATA_DIR) {}

    void SetUp() override {
        EngineFixture::SetUp();
        const engine::GameObject* source = engine::Resources::LoadTemplate("UI/AfterActionQuests");
        ASSERT_NE(source, nullptr);
        panel = engine::Instantiate(*source)->GetComponent<ZBUIAfterActionQuestProgress>();
        ASSERT_NE(panel, nullptr);
        // The panel gets a pointer, not a copy, so quests that Hold adds later are seen by the
        // next Show.
        panel->handedQuests = &quests;
    }
    void TearDown() override {
        EngineFixture::TearDown();
    }
    // Appends in the given order, which matters because the panel stops at the first quest that
    // does not qualify. Calling it twice adds to what is already held.
    void Hold(const std::vector<Held>& held) {
        ZBQuestInventoryGod& god = quests.GetGod(QuestGod::Zeus);
        for (const Held& h : held) {
            ZBQuestInventoryChallenge& c = god.challenges.emplace_back();
            c.questId = h.kind;
            c.completed = h.completed;
            c.showsInAfterAction = h.showsInAfterAction;
        }
    }
    // Runs the item's clips to their ends, as the frames would.
    void RunOut() {
        // 100 steps of 0.5 s make 50 s of clip time, enough for the item to finish and hide.
        for (int i = 0; i < 100; ++i) panel->Advance(0.5f);
    }
    bool ItemShown() const { return panel->item->gameObject()->activeSelf(); }
    bool HintShown() const { return panel->notificationIcons.at(0)->activeSelf(); }

    ZBQuestInventory quests;
    ZBUIAfterActionQuestProgress* panel = nullptr;
};

TEST_F(AfterActionQuestsTest, TheRunShowsTheLeadingCompletedQuestsAndStopsAtTheFirstThatIsNot) {
    // The third quest is completed too, but the unfinished one before it ends the walk, so only
    // the first may be shown.
    Hold({{QC::SaveXFollowers, true}, {QC::CollectXCoins, false}, {QC::GetXScoreOrHigher, true}});
    panel->Show(nullptr);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(HintShown());
    ASSERT_TRUE(ItemShown());
    EXPECT_EQ(panel->item->questName->GetText(), Description(QC::SaveXFollowers));
    RunOut();
    EXPECT_FALSE(ItemShown());
    EXPECT_FALSE(panel->showing);
    EXPECT_EQ(panel->ShownQuests(), std::vector<std::string>{Description(QC::SaveXFollowers)});

    // A second report of progress starts over from the first.
    panel->Show(nullptr);
    EXPECT_TRUE(ItemShown());
    // Still 1 and not 2: Show clears the list of shown quests before it starts again.
    EXPECT_EQ(panel->ShownQuests().size(), 1u);
}

TEST_F(AfterActionQuestsTest, NothingShowsWhenTheFirstQuestDoesNotQualifyOrThereIsNone) {
    // The inventory is still empty here: the panel itself comes up, but without hint or item.
    panel->Show(nullptr);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(ItemShown());

    // The first quest is completed but barred from the after-action view, which stops the walk
    // just as an unfinished one would, so the second is not reached.
    Hold({{QC::SaveXFollowers, true, false}, {QC::CollectXCoins, true}});
    panel->Show(nullptr);
    EXPECT_TRUE(HintShown());  // the second can still be claimed
    EXPECT_FALSE(ItemShown());
    EXPECT_TRUE(panel->ShownQuests().empty());
}

class AfterActionQuestsPlayTest : public zbtest::LevelFixture {};

// A won round of the first tutorial saves its followers: the quest it completes is shown over
// the finished report, reached through the frame side only.
TEST_F(AfterActionQuestsPlayTest, AShortPlayShowsTheQuestItCompletedOverTheReport) {
    ZBQuestInventory quests;
    ZBQuestInventoryGod& god = quests.GetGod(QuestGod::Zeus);
    for (QuestChallenge kind : {QC::SaveXFollowers, QC::CollectXCoins}) {
        ZBQuestInventoryChallenge& c = god.challenges.emplace_back();
        c.questId = kind;
        // One follower is within reach of a won round and a million coins are not, so just the
        // first quest can be completed.
        c.goal = kind == QC::SaveXFollowers ? 1.0f : 1e6f;
        c.goalUpdated = true;
    }
    // Makes the local inventory the current one for the length of the play. The pointer must be
    // cleared before quests goes out of scope.
    ZBQuestInventory::SetCurrentForTests(&quests);

    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = "Tutorial1";
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/Tutorial1.txt";
    settings.endWhenWon = true;
    ZBUIAfterActionQuestProgress* panel = nullptr;
    // Goes from the game manager to its interface, the end report and the quest panel, checking
    // each link for null. A missing link sets panel to null rather than leaving an older pointer
    // in it.
    const auto findPanel = [&panel] {
        const ZBGameManager* gm = ZBGameManager::Instance();
        const ZBUIEndgame* report = gm && gm->uiGame ? gm->uiGame->uiEndgame.Get() : nullptr;
        const engine::GameObject* object = report ? report->questProgress.Get() : nullptr;
        panel = object ? object->GetComponent<ZBUIAfterActionQuestProgress>() : nullptr;
    };
    // The level's quest progress reads the current record; the report's panel is handed it.
    settings.onRoundSetUp = [&] {
        findPanel();
        if (panel) panel->handedQuests = &quests;
    };
    std::vector<std::string> shown;
    // Returns true for as long as no quest has been shown. The names are copied into shown because
    // they are compared after Play has returned.
    settings.showAfterEnd = [&] {
        findPanel();
        if (panel) shown = panel->ShownQuests();
        return shown.empty();
    };
    ZBPlayReport report;
    std::string error;
    const auto status = ZBHeadlessRun::Play(settings, report, error);
    // Done before the first ASSERT, since a failing one returns at once and would leave the
    // current inventory pointing at a destroyed local.
    ZBQuestInventory::SetCurrentForTests(nullptr);
    ASSERT_EQ(status, ZBHeadlessRun::PlayStatus::Played) << error;
    ASSERT_TRUE(report.won);
    // After the play the pointer is only compared with null, not followed; it tells whether the
    // last search found a panel.
    ASSERT_NE(panel, nullptr) << "the level's interface has no quest panel";
    EXPECT_TRUE(god.challenges[0].completed);
    EXPECT_EQ(shown, std::vector<std::string>{Description(QC::SaveXFollowers)});
}

}  // namespace
