/*
 * Checks the report shown when a round ends: its cards, score count, stars, condition lines and
 * buttons. Each test loads a real level, writes the wanted result into the game manager's stats
 * and rules, then flips the state to Ended and runs frames so that the report notices. A victory
 * plays a timed sequence and accepts its way-out buttons once interactable is set, whereas a
 * defeat can be left at once. Button effects are read from captured analytics events, the log and
 * the fade to the main menu. A separate test at the end covers the small stat widget without a
 * level.
 */
#include "level_ui/ZBUIEndgame.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Json.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "core/ZBSceneManager.h"
#include "level_ui/ZBUIGame.h"
#include "core/ZBAppContext.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "services/analytics/ZBAnalytics.h"
#include "support/LevelFixture.h"
#include "support/LevelRules.h"

namespace ui_endgame_test {

using Cond = ZBStarWinningCondition;
using T = ZBStarWinConditionTypes;

// Tutorial1 with its own interface template, its round ended by hand with the result a case
// needs: the report reads only the root's stats and star conditions.
class EndReport : public zbtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        gm = Load("scenes/Levels/Tutorial1");
        ASSERT_NE(gm, nullptr);
        RunUntilSetUp(*gm);
        ui = gm->uiGame.Get();
        ASSERT_NE(ui, nullptr);
        report = ui->uiEndgame.Get();
        ASSERT_NE(report, nullptr);
        card = report->victoryCard.Get();
        ASSERT_NE(card, nullptr);
        // The listener captures this fixture, so TearDown has to remove it before the fixture
        // goes. Only interface events are kept, which lets tests compare the whole list.
        analytics = ZBAnalytics::AddListener([this](const ZBAnalytics::Event& e) {
            if (e.name == "uiInteraction") uiEvents.push_back(e.params["UIAction"].get<std::string>());
        });
    }
    void TearDown() override {
        ZBAnalytics::RemoveListener(analytics);
        LevelFixture::TearDown();
    }
    // Ends the round with a chosen result. Stats and rules are all written before the frame runs,
    // because that frame is when the report reads them. Values that are not set here, such as the
    // defeat reason or the special pawn deaths, keep what the test wrote beforehand.
    void End(bool victory, int stars, std::vector<Cond> conditions = {}, int teamScore = 10, int survivorsLeft = 0) {
        zbtest::Rules(*gm).winStarCondition = std::move(conditions);
        gm->gameStats->victory = victory;
        gm->gameStats->earnedStars = stars;
        ASSERT_FALSE(gm->gameStats->teamStats.empty());
        gm->gameStats->teamStats[0].teamTotalScore = teamScore;
        // Every released pawn home unless a case says otherwise: the score line counts to 100%.
        if (victory) {
            // A defeat skips this block, so a test can set pawnsAtGoal itself. With survivorsLeft
            // = 1 the share is 5 of 6, which is 83%.
            ZBTeamStats& team = gm->gameStats->teamStats[0];
            team.pawnsAtGoal = 5;
            team.survivors = survivorsLeft;
            team.deadPawns = 0;
        }
        gm->simulating = false;
        gm->gameState = ZBGameState::Ended;
        // One frame is enough for the report to open, but not to play a victory's sequence.
        Run(1);
    }
    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine::Application::RunFrame(kFrame);
    }
    void RunUntilInteractable() {
        // Bounded at 600 frames so that a stuck sequence fails the test and does not hang it. The
        // ASSERT below leaves only this helper, not the calling test.
        for (int i = 0; i < 600 && !report->interactable; ++i) Run(1);
        ASSERT_TRUE(report->interactable);
    }
    // Looks at the whole hierarchy, so a button under a hidden parent counts as not shown.
    bool Shown(const engine::Ref<ZBUIButton>& b) const { return b && b->gameObject()->activeInHierarchy(); }
    std::string Score() const { return card->scoreCard.txtScore->text; }
    std::vector<bool> StarsLit() const {
        std::vector<bool> lit;
        // An empty slot counts as unlit, so the result keeps one value per slot.
        for (const auto& ref : card->starsCard->currentStars) lit.push_back(ref && ref->shownFull);
        return lit;
    }
    bool FadingToMenu() const {
        // Asks for the destination too: a fade alone could just as well be leading to another
        // scene.
        const ZBUITransitionFadePanel* fade = ZBUITransitionFadePanel::Of(ZBAppContext::Current());
        return ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()) && fade &&
               fade->sceneInTransition() == ZBSceneManager::SCENE_ID_MAINMENU;
    }

    ZBGameManager* gm = nullptr;
    ZBUIGame* ui = nullptr;
    ZBUIEndgame* report = nullptr;
    ZBUIEndGameCardVictory* card = nullptr;
    int analytics = 0;
    std::vector<std::string> uiEvents;
};

TEST_F(EndReport, AVictoryPlaysItsCardsThenOffersTheWayOn) {
    // Three stars are all this level can give: one for the victory and one for each of the two
    // conditions.
    End(true, 3, {{T::Time, Comparisions::LessOrEqualThan}, {T::PlodletDeath, Comparisions::LessOrEqualThan}});
    EXPECT_TRUE(report->gameObject()->activeInHierarchy());
    EXPECT_FALSE(ui->uiGameplay->desiredVisibility);  // the HUD gives way
    EXPECT_FALSE(report->interactable);
    EXPECT_TRUE(Shown(report->buttSkip));
    EXPECT_FALSE(Shown(report->buttGo));
    EXPECT_EQ(card->txtConditions[0]->text, "Time: ");
    EXPECT_EQ(card->txtConditions[1]->text, "Pawns lost: ");
    EXPECT_EQ(card->txtValueConditions[1]->text, "0");

    // While the count runs the buttons do nothing.
    Run(60);
    EXPECT_TRUE(card->scoreCard.parent->activeSelf());
    // The count has begun but is not finished, which is what makes the press below an early one.
    EXPECT_NE(Score(), "100%");
    report->buttRestart->OnClick();
    Run(1);
    // The early press is dropped, not stored: no event comes out on the following frame.
    EXPECT_TRUE(uiEvents.empty());

    RunUntilInteractable();
    EXPECT_EQ(Score(), "100%");
    EXPECT_EQ(StarsLit(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(card->confettiSceneObject->activeSelf());
    EXPECT_TRUE(card->titleObject->activeSelf());
    EXPECT_TRUE(Shown(report->buttGo));
    EXPECT_FALSE(Shown(report->buttSkip));
    EXPECT_TRUE(card->idleMusicPlaying);
}

TEST_F(EndReport, ItsButtonsArePressedByScreenPointAndReadAsWritten) {
    End(true, 3, {{T::Time, Comparisions::LessOrEqualThan}});
    Run(30);  // the transition screen's cover fades out over the level first
    // The skip button sits over the running sequence; Continue is not there to press yet.
    EXPECT_FALSE(engine::ui::UiQuery::Press(report->buttGo->gameObject()));
    // Press goes by the button's point on the screen and reports whether it got through, while
    // OnClick in the other tests reaches the button whatever lies over it.
    EXPECT_TRUE(engine::ui::UiQuery::Press(report->buttSkip->gameObject()));
    Run(1);
    EXPECT_TRUE(report->interactable);
    EXPECT_EQ(engine::ui::UiQuery::TextOf(card->titleObject.Get()), "Victory!");
    EXPECT_EQ(engine::ui::UiQuery::TextOf(report->buttGo->gameObject()), "Continue");
    EXPECT_EQ(engine::ui::UiQuery::TextOf(report->buttRestart->gameObject()), "Restart");
    EXPECT_EQ(engine::ui::UiQuery::TextOf(report->buttBack->gameObject()), "Home");
    EXPECT_TRUE(engine::ui::UiQuery::Press(report->buttGo->gameObject()));
    Run(1);
    // Continue sends the same event as Home does in the defeat test.
    EXPECT_EQ(uiEvents, (std::vector<std::string>{"back to map"}));
    EXPECT_TRUE(FadingToMenu());
}

TEST_F(EndReport, ADefeatShowsOnlyItsButtonsAndTheyWorkAtOnce) {
    End(false, 0);
    // Already true after the single frame in End: a defeat has no sequence to wait for.
    EXPECT_TRUE(report->interactable);
    EXPECT_FALSE(card->gameObject()->activeSelf());
    EXPECT_TRUE(report->defeatTitle->activeSelf());
    // Continue belongs to a victory; after a defeat only Home and Restart are offered.
    EXPECT_FALSE(Shown(report->buttGo));
    EXPECT_TRUE(Shown(report->buttBack));
    EXPECT_TRUE(Shown(report->buttRestart));
    EXPECT_TRUE(card->idleMusicPlaying);
    report->buttBack->OnClick();
    Run(1);
    EXPECT_EQ(uiEvents, (std::vector<std::string>{"back to map"}));
    EXPECT_TRUE(FadingToMenu());
}

TEST_F(EndReport, SkipShowsTheEndStateAtOnce) {
    // Two stars of three, so the skipped end state has to leave the last one unlit.
    End(true, 2, {{T::Time, Comparisions::LessOrEqualThan}, {T::PlodletDeath, Comparisions::LessOrEqualThan}});
    Run(50);  // into the count
    // The press is acted on in the next frame, so the checks follow a Run(1).
    report->buttSkip->OnClick();
    Run(1);
    EXPECT_TRUE(report->interactable);
    EXPECT_EQ(Score(), "100%");
    EXPECT_EQ(StarsLit(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(card->titleObject->activeSelf());
    EXPECT_TRUE(Shown(report->buttGo));
    EXPECT_FALSE(card->confettiSceneObject->activeSelf());  // not every star
    // Nothing of the stopped sequence comes back later.
    Run(200);
    // Checked again after 200 frames, because a count or star animation that was still running
    // would have changed these by now.
    EXPECT_EQ(Score(), "100%");
    EXPECT_EQ(StarsLit(), (std::vector<bool>{true, true, false}));
}

TEST_F(EndReport, ANegativeTeamScoreShowsTheCardsWithoutCounting) {
    // One star is earned, yet with a score of -1 neither the count nor the lighting of stars runs,
    // so all three stay unlit.
    End(true, 1, {}, -1);
    RunUntilInteractable();
    EXPECT_TRUE(card->starsCard->gameObject()->activeSelf());
    EXPECT_TRUE(card->scoreCard.parent->activeSelf());
    EXPECT_EQ(Score(), "0%");  // the template's text: the count never ran
    EXPECT_EQ(StarsLit(), (std::vector<bool>{false, false, false}));
}

TEST_F(EndReport, MoreThanTwoStarConditionsGetTheirOwnRowsAndStars) {
    // The victory plus three conditions make four stars, one more than the level shows with two
    // conditions.
    End(true, 4,
        {{T::Time, Comparisions::LessOrEqualThan},
         {T::PlodletDeath, Comparisions::LessOrEqualThan},
         {T::Actions, Comparisions::LessOrEqualThan}});
    ASSERT_EQ(card->txtConditions.size(), 3u);
    EXPECT_EQ(card->txtConditions[2]->text, "Action Count: ");
    EXPECT_TRUE(card->txtConditions[2]->gameObject()->activeInHierarchy());
    // The third line hangs under another parent than the second, so hiding the extra row does not
    // touch the first two lines.
    EXPECT_NE(card->txtConditions[2]->transform()->parent(), card->txtConditions[1]->transform()->parent());
    RunUntilInteractable();
    EXPECT_EQ(StarsLit(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(card->confettiSceneObject->activeSelf());

    // A later round with fewer conditions hides the extra row and reuses the stars.
    gm->gameState = ZBGameState::Waiting;
    // A frame outside Ended separates the rounds, so the next End is a new change of state and the
    // report is filled again.
    Run(1);
    End(true, 2, {{T::Time, Comparisions::LessOrEqualThan}});
    EXPECT_FALSE(card->txtConditions[1]->gameObject()->activeInHierarchy());
    // Widgets are kept for reuse: the list still holds four, while starCount says that this round
    // uses two, the victory and one condition.
    EXPECT_EQ(card->starsCard->currentStars.size(), 4u);
    EXPECT_EQ(card->starsCard->starCount, 2);
}

// A star no condition can earn is not drawn: a level without conditions shows its one star.
TEST_F(EndReport, OnlyTheStarsTheLevelCanEarnShow) {
    // Without conditions only the victory star can be earned; with two there are three stars, of
    // which this round earns one.
    for (const size_t conditions : {0u, 2u}) {
        SCOPED_TRACE(conditions);
        End(true, 1, std::vector<Cond>(conditions, Cond{T::PlodletDeath, Comparisions::LessOrEqualThan}));
        RunUntilInteractable();
        std::vector<bool> shown;
        for (const auto& ref : card->starsCard->currentStars) shown.push_back(ref && ref->gameObject()->activeSelf());
        // The list has three slots in both passes, and the stars that cannot be earned are
        // switched off, not removed.
        EXPECT_EQ(shown, (std::vector<bool>{true, conditions > 0, conditions > 0}));
        EXPECT_EQ(StarsLit(), (std::vector<bool>{true, false, false}));
        // Every star the level has was earned: the confetti falls.
        EXPECT_EQ(card->confettiSceneObject->activeSelf(), conditions == 0);
        gm->gameState = ZBGameState::Waiting;
        Run(1);
    }
}

TEST_F(EndReport, TheConfettiFalls) {
    End(true, 1);
    RunUntilInteractable();
    ASSERT_TRUE(card->confettiSceneObject->activeInHierarchy());
    engine::Transform* bits = card->confettiSceneObject->transform();
    ASSERT_GT(bits->childCount(), 0);
    // Looks the position up anew on each call, so the same lambda serves before and after. y grows
    // upwards here, so falling makes it smaller.
    const auto y = [bits] { return bits->GetChild(0)->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y; };
    const float before = y();
    Run(10);
    EXPECT_LT(y(), before);
}

TEST_F(EndReport, TheScoreCountsToTheShareOfReleasedPawnsThatGotHome) {
    // Share of those home among all released, in whole percent: 5 of 5 + 1 is 83.3, shown as 83,
    // and 3 of 3 + 1 is 75. With nobody released there is nothing to divide by, and the target is
    // 100.
    const struct {
        int atGoal, survivors, dead;
        float target;
    } cases[] = {{5, 1, 0, 83.0f}, {3, 0, 1, 75.0f}, {5, 0, 0, 100.0f}, {0, 0, 0, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        ZBGameStats stats;
        stats.teamStats.resize(1);
        stats.teamStats[0].pawnsAtGoal = c.atGoal;
        stats.teamStats[0].survivors = c.survivors;
        stats.teamStats[0].deadPawns = c.dead;
        // Compared exactly, which works because the target is already a whole number.
        EXPECT_EQ(ZBUIEndgame::ScoreTarget(stats), c.target);
    }
    End(true, 1, {}, 10, 1);
    RunUntilInteractable();
    EXPECT_EQ(Score(), "83%");
    // Pressing skip after the sequence has ended must not push the score on to 100%.
    report->buttSkip->OnClick();
    Run(1);
    EXPECT_EQ(Score(), "83%");
}

TEST_F(EndReport, ADefeatSaysWhy) {
    // The first reason is completed with numbers, pawns home and pawns needed, here 2 of 5. The
    // second is a fixed sentence.
    const struct {
        std::string_view reason;
        const char* shown;
    } cases[] = {{kDefeatTooFewAtGoal, "Too few pawns reached the goal: 2 of 5"}, {kDefeatTimeUp, "Time is up"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Written before End, which leaves the reason and a defeat's pawnsAtGoal alone.
        gm->gameStats->defeatReason = std::string(c.reason);
        gm->gameStats->teamStats[0].pawnsAtGoal = 2;
        zbtest::Rules(*gm).plodletsCountNeededToWin = 5;
        End(false, 0);
        ASSERT_NE(report->defeatReasonText.Get(), nullptr);
        EXPECT_TRUE(report->defeatReasonText->gameObject()->activeInHierarchy());
        EXPECT_EQ(report->defeatReasonText->text, c.shown);
        gm->gameState = ZBGameState::Waiting;
        Run(1);
    }
    // The stats still hold the last case's reason, so it is the victory that must hide the line.
    End(true, 1);
    EXPECT_FALSE(report->defeatReasonText->gameObject()->activeSelf());
}

TEST_F(EndReport, ContinueAndRestartPressedTogetherOnlyLeave) {
    End(false, 0);
    engine::LogCapture log;
    // A defeat hides Continue, so it is switched on by hand to get both buttons pressed in one
    // frame.
    report->buttGo->gameObject()->SetActive(true);
    report->buttGo->OnClick();
    // Both presses wait for the same frame. Leaving wins, so the level is not restarted underneath
    // a fade to the menu.
    report->buttRestart->OnClick();
    Run(1);
    EXPECT_EQ(uiEvents, (std::vector<std::string>{"back to map"}));
    EXPECT_TRUE(FadingToMenu());
    // Once the fade is running, a later press of Restart is ignored as well.
    report->buttRestart->OnClick();
    Run(1);
    EXPECT_EQ(uiEvents.size(), 1u);
    EXPECT_FALSE(log.Contains("Called ZBGameManager.Restart"));
}

TEST_F(EndReport, RestartSendsItsEventsAndRestartsTheLevel) {
    End(false, 0);
    engine::LogCapture log;
    report->buttRestart->OnClick();
    Run(1);
    EXPECT_EQ(uiEvents, (std::vector<std::string>{"restart round"}));
    EXPECT_EQ(gm->lastMissionStatusName, "victory_restart");
    // The log line is how the test sees that the press reached the game manager.
    EXPECT_TRUE(log.Contains("Called ZBGameManager.Restart"));
    EXPECT_FALSE(FadingToMenu());
}

TEST_F(EndReport, WithoutTheAfterActionScreenTheButtonsStillLeadOut) {
    // Must be off before the round ends, as the report chooses its form when it opens.
    report->canShowAfterAction = false;
    End(true, 3, {{T::Time, Comparisions::LessOrEqualThan}});
    // Without the card there is no sequence to sit through, so even a three-star victory can be
    // left after one frame.
    EXPECT_TRUE(report->interactable);
    EXPECT_FALSE(card->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(report->buttBack));
    EXPECT_TRUE(Shown(report->buttRestart));
    report->buttBack->OnClick();
    Run(1);
    EXPECT_TRUE(FadingToMenu());
}

TEST_F(EndReport, ConditionValuesFollowTheirType) {
    gm->cumulativeTimeAction = 17.920218f;
    // End resets deadPawns for a victory but not this count, so the 1 is still there when the
    // report reads it.
    gm->gameStats->teamStats[0].cumulativeDeadSpecialPawns = 1;
    End(true, 1, {{T::Time, Comparisions::LessOrEqualThan}, {T::EspecialPawnDeath, Comparisions::Equals}});
    // Times are shown with one decimal and a unit: 17.920218 becomes 17.9s.
    EXPECT_EQ(card->txtValueConditions[0]->text, "17.9s");
    EXPECT_EQ(card->txtConditions[1]->text, "Special pawns lost: ");
    EXPECT_EQ(card->txtValueConditions[1]->text, "1");
}

TEST_F(EndReport, EfficiencyCountsUpFromTheSavedBestAndIsLeftAloneBelowIt) {
    // In the first case the text starts from the saved 50% and climbs to 60%. In the second 0.4 is
    // below the saved 0.9, so nothing is written.
    const struct {
        float saved;
        float now;
        std::string shown;
    } cases[] = {{0.5f, 0.6f, "60%"}, {0.9f, 0.4f, "unchanged"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // A marker placed before the round ends: if it is still there afterwards, the report never
        // wrote to this line.
        card->txtValueConditions[0]->SetText("unchanged");
        gm->prevPlayerLevelData.efficiency = c.saved;
        gm->efficiencyPaths = c.now;
        End(true, 1, {{T::Efficiency, Comparisions::GreaterOrEqualThan}});
        EXPECT_EQ(card->txtConditions[0]->text, "Path Efficiency: ");
        if (c.now > c.saved) {
            // Read after the single frame in End, when the count still stands at its starting
            // value.
            EXPECT_EQ(card->txtValueConditions[0]->text, "50%");
        }
        // Sixty frames are enough for this count to reach its end, and in the second case to show
        // that none started.
        Run(60);
        EXPECT_EQ(card->txtValueConditions[0]->text, c.shown);
        gm->gameState = ZBGameState::Waiting;
        Run(1);
    }
}

TEST_F(EndReport, AStarsConfigWithoutTheWidgetLogsAndGoesOn) {
    ZBUIEndGameStarsCard* stars = card->starsCard.Get();
    // The only configuration left has no star widget in it, so each lookup checked below comes
    // back empty.
    stars->starConfigs = {{-1, {}}};
    engine::LogCapture log;
    End(true, 3, {{T::Time, Comparisions::LessOrEqualThan}, {T::PlodletDeath, Comparisions::LessOrEqualThan}});
    RunUntilInteractable();
    // Stars are numbered from 0, so three give 0 to 2; the first and the last are looked for. One
    // error per star shows that a missing widget is reported once and does not stop the sequence.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No star defined for 0 and earned stars 3"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No star defined for 2 and earned stars 3"), 1);
}

}  // namespace

namespace ui_endgame_test {

TEST(AfterActionStat, ShowsTheValueRoundedAndTheGainOnlyWhenThereIsOne) {
    // This test has no fixture, so it clears the scene itself, both here and at the end.
    engine::SceneManager::Reset();
    engine::GameObject* go = engine::GameObject::Create("Stat");
    auto* stat = go->AddComponent<ZBUIAfterActionStat>();
    stat->txtValue = engine::GameObject::Create("Value", go->transform())->AddComponent<engine::ui::Text>();
    stat->txtSecondValue = engine::GameObject::Create("Gain", go->transform())->AddComponent<engine::ui::Text>();
    // Values are rounded to the nearest whole number: 12.4 gives 12 and 7.6 gives 8. A negative
    // gain leaves its text empty, while a gain of zero still counts and reads (+0).
    const struct {
        float value;
        float gain;
        const char* shown;
        const char* gainShown;
    } cases[] = {{12.4f, 3.0f, "12", "(+3)"}, {7.6f, -1.0f, "8", ""}, {0.0f, 0.0f, "0", "(+0)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The same widget serves all cases, so the empty gain in the second one also shows that
        // the earlier (+3) is wiped.
        stat->SetValue(c.value, c.gain);
        EXPECT_EQ(stat->txtValue->text, c.shown);
        EXPECT_EQ(stat->txtSecondValue->text, c.gainShown);
    }
    engine::SceneManager::Reset();
}

}  // namespace
