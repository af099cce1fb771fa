/*
 * Drives the in-level HUD and several small widgets through their public fields, then checks the
 * texts, colours and active flags that come out. The HUD tests share one fixture: it builds a
 * dormant level root, wires a HUD by hand and runs EarlyInit then Init, after which a test writes
 * round figures into the root and calls Tick to have them read. Two tests load the bundled
 * template instead and must run EarlyInit and Init on their own copy. The damage flash and the
 * coins preview play over time, so their tests advance whole application frames.
 */
#include "level_ui/ZBUIGameplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/BoonsType.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level_objects/ZBLevelContext.h"
#include "level_ui/ZBUIBarWithNumber.h"
#include "level_ui/ZBUIBoonSelection.h"
#include "level_ui/ZBUICoinsCounter.h"
#include "level_ui/ZBUIConfiguration.h"
#include "level_ui/ZBUIFeedBack.h"
#include "level_ui/ZBHudStepReader.h"
#include "level_ui/ZBUIScoreStar.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "menus/ZBUIButton.h"
#include "support/DormantRoot.h"
#include "support/LevelRules.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::ui::Text;

// A HUD wired to a dormant level root with one team, its labels and buttons plain objects.
class ZBUIGameplayTest : public zbtest::EngineFixture {
protected:
    // The "UI/Gameplay" template and the interface options are loaded by name, so this fixture
    // hands its base the data folder. The widget fixtures further down build their objects by hand
    // and keep the default constructor.
    ZBUIGameplayTest() : EngineFixture(ZB_DATA_DIR) {}

    // The fields and the application are in place before EarlyInit and Init, so both run against a
    // wired HUD. Tests that assign a field later, such as flashImage or the star indicator, rely
    // on the HUD reading it at the time of use.
    void SetUp() override {
        EngineFixture::SetUp();
        gm_ = zbtest::CreateDormantRoot();
        gm_->gameStats = std::make_unique<ZBGameStats>();
        // Team() indexes element 0 without a check, so the entry has to exist before the first
        // call.
        gm_->gameStats->teamStats.resize(1);
        GameObject* go = GameObject::Create("UIGameplay");
        hud_ = go->AddComponent<ZBUIGameplay>();
        hud_->streakText = Label("Streak");
        hud_->survivorsText = Label("Survivors");
        hud_->plodletsDeadTxt = Label("DeadPlodlets");
        hud_->pawnsPercentageTxt = Label("Efficiency");
        hud_->score = Label("Score");
        hud_->pauseMenuBtn = GameObject::Create("Pause", go->transform())->AddComponent<ZBUIButton>();
        hud_->buttonEndGame = GameObject::Create("EndGame", go->transform())->AddComponent<engine::ui::Button>();
        hud_->levelNameSceneObject = GameObject::Create("LevelName", go->transform());
        // Hidden by hand, so a title found active later was shown by the HUD's own code.
        hud_->levelNameSceneObject->SetActive(false);
        // The root's own application: a fresh visit, which shows the intro.
        app_.needToShowIntro = true;
        gm_->app = &app_;
        hud_->EarlyInit(gm_);
        hud_->Init(gm_);
    }
    // The override flag is static and would carry over into the next test, where SetUIActive would
    // then only record its wish.
    void TearDown() override {
        ZBUIGameplay::isVisibilityOverriden = false;
        EngineFixture::TearDown();
    }

    // Parents the label under the HUD, so hud_ must be assigned before the first call.
    Text* Label(const char* name) {
        return GameObject::Create(name, hud_->gameObject()->transform())->AddComponent<Text>();
    }
    // Gives a reference into the root's stats: what a test writes here is what the HUD's next Tick
    // reads.
    ZBTeamStats& Team() { return gm_->gameStats->teamStats[0]; }
    // Reads the button's own flag, so hiding one of its parents would not change the answer.
    bool PauseShows() const { return hud_->pauseMenuBtn->gameObject()->activeSelf(); }

    ZBLevelContext::Scope level_;
    // The root is given this object's address, so it has to live as long as the fixture. Members
    // are destroyed in reverse order, which leaves the level scope above until after it.
    ZBAppContext app_;
    ZBGameManager* gm_ = nullptr;
    ZBUIGameplay* hud_ = nullptr;
};

// Each row writes the team's death total before every 0.1 s tick and checks only after the last
// one. The number is a running total, not an increase, so a row that repeats the previous number
// adds no death and only lets time pass.
TEST_F(ZBUIGameplayTest, TheDeathStreakCountsDeathsCloseTogetherAndResetsAfterAQuietSpell) {
    struct Step {
        float seconds;  // ticked at 0.1 s before the check
        int dead;       // team 0's deaths during the step
        const char* label;
        bool active;
    };
    // Default options: a streak goes on while deaths are under 1 s apart, the label resets at 3 s.
    const Step steps[] = {
        {0.1f, 1, "", false},    // one death is kept, nothing shown
        {10.0f, 1, "", false},   // and kept however long
        {0.1f, 2, "02", true},   // the second makes a streak
        {0.5f, 3, "03", true},   // a third within the second
        {1.2f, 3, "03", true},   // the count drops, the label stays
        {2.0f, 3, "00", false},  // the quiet spell writes the reset count
        {0.1f, 4, "00", false},  // a lone death again shows nothing
    };
    float elapsed = 0.0f;
    // The third death lands on the first tick of the 0.5 s row, so about 0.4 s has passed when
    // that row ends. The 1.2 s row brings it to about 1.6 s: past the 1 s streak limit but short
    // of 3 s, so "03" stays. The 2.0 s row brings it to about 3.6 s, and the label is set to "00"
    // and hidden.
    for (const Step& step : steps) {
        // The assignment inside the trace adds the row's length, so a failure message names the
        // time at which the row ends.
        SCOPED_TRACE(elapsed += step.seconds);
        // t is a rounded sum of 0.1 s steps and may land just below the row's length. The small
        // slack keeps that from adding a tick, so 0.5 s means five ticks.
        for (float t = 0.0f; t < step.seconds - 1e-4f; t += 0.1f) {
            Team().deadPawns = step.dead;
            hud_->Tick(0.1f);
        }
        EXPECT_EQ(hud_->streakText->GetText(), step.label);
        EXPECT_EQ(hud_->activeStreak, step.active);
        EXPECT_EQ(hud_->streakText->gameObject()->activeSelf(), step.active);  // seen only in a streak
    }
}

TEST_F(ZBUIGameplayTest, CountersFollowTheRoundAndCapTheDeadBasicPawns) {
    Team().survivors = 3;
    Team().pawnsAtGoal = 2;
    Team().cumulativeDeadPlodlets = 1500;
    gm_->efficiencyPaths = 0.456f;
    hud_->Tick(0.016f);
    // The label adds survivors and pawnsAtGoal: 3 + 2 = 5.
    EXPECT_EQ(hud_->survivorsText->GetText(), "5");
    // The label stops at 999, so a total of 1500 is cut to that.
    EXPECT_EQ(hud_->plodletsDeadTxt->GetText(), "999");
    // The share 0.456 is rounded to the nearest whole percent, 46; dropping the decimals would
    // give 45.
    EXPECT_EQ(hud_->pawnsPercentageTxt->GetText(), "46%");
    EXPECT_EQ(hud_->score->GetText(), "0");

    // After a restart the counter writes again even when the value did not move.
    hud_->survivorsText->SetText("stale");
    hud_->Tick(0.016f);
    // The sum is still 5, so the tick writes nothing and the foreign text survives.
    EXPECT_EQ(hud_->survivorsText->GetText(), "stale");
    hud_->Restart();
    // A sum of two counts cannot be -1, so the next tick is sure to see a difference and write 5
    // again.
    EXPECT_EQ(hud_->survivors, -1);
    hud_->Tick(0.016f);
    EXPECT_EQ(hud_->survivorsText->GetText(), "5");
}

// The star indicator turns when the step reports a special pawn's death, not before.
TEST_F(ZBUIGameplayTest, TheStarIndicatorFollowsTheStepsReportOfASpecialPawnsDeath) {
    // The target on the dormant root is 0, so the condition holds with no special pawn lost and
    // fails with the first one.
    zbtest::Rules(*gm_).winStarCondition = {
        {ZBStarWinConditionTypes::EspecialPawnDeath, Comparisions::LessOrEqualThan, false, 0.0f}};
    auto* indicator = GameObject::Create("Indicator", hud_->gameObject()->transform())->AddComponent<engine::ui::Image>();
    hud_->demigodAlivestarConditionIndicator = indicator;
    // The indicator was assigned after Init, so the colours are refreshed by hand to start from a
    // known one.
    hud_->RefreshStarConditionsUI();
    ASSERT_EQ(indicator->color, hud_->demigodAlivestarCondNormalColor);

    Team().cumulativeDeadSpecialPawns = 1;
    ZBStepEvents events;
    // The total already stands at 1, but the event list is empty and the colour stays. The report
    // triggers the repaint, not the changed total.
    ZBHudStepReader::Read(events, hud_, nullptr);
    EXPECT_EQ(indicator->color, hud_->demigodAlivestarCondNormalColor);
    events.hud.push_back(ZBStepHudChange::StarConditionsOf());
    // The total has not moved since the last call; only the report is new. The condition is judged
    // again, 1 <= 0 fails, and the indicator takes the lost colour.
    ZBHudStepReader::Read(events, hud_, nullptr);
    EXPECT_EQ(indicator->color, hud_->demigodAlivestarCondLostColor);
}

// The bundled HUD in a dormant root: the path box and the star goals show only what the level
// uses, and a goal line carries its value now and its target.
TEST_F(ZBUIGameplayTest, ThePathBoxAndTheStarGoalsShowOnlyWhatTheLevelUses) {
    const GameObject* hudTemplate = engine::Resources::LoadTemplate("UI/Gameplay");
    ASSERT_NE(hudTemplate, nullptr);
    // This copy is separate from the fixture's hud_, although both read the same root.
    ZBUIGameplay* hud = engine::Instantiate(*hudTemplate)->GetComponent<ZBUIGameplay>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->efficiencyPanel.Get(), nullptr);
    ASSERT_NE(hud->starGoalsText.Get(), nullptr);
    // Asks for the state in the hierarchy, so goals hidden through a parent count as hidden too.
    const auto goalsShown = [hud] { return hud->starGoalsText->gameObject()->activeInHierarchy(); };

    hud->EarlyInit(gm_);
    hud->Init(gm_);
    hud->Tick(0.016f);
    EXPECT_FALSE(hud->efficiencyPanel->activeSelf());
    EXPECT_FALSE(goalsShown());

    // A preview that found no way has no efficiency to show.
    gm_->showSpawnToGoalPath = true;
    hud->Tick(0.016f);
    EXPECT_FALSE(hud->efficiencyPanel->activeSelf());
    // The box needs both the preview flag and at least one path. The flag alone, with the amount
    // still 0, left it hidden above.
    gm_->pathsToGoalAmount = 1;
    zbtest::Rules(*gm_).winStarCondition = {{ZBStarWinConditionTypes::Time, Comparisions::LessThan},
                                            {ZBStarWinConditionTypes::PlodletDeath, Comparisions::LessOrEqualThan}};
    gm_->timeToActiveAction = 30.0f;
    gm_->cumulativeTimeAction = 17.920218f;
    gm_->maxDeadplodlets = 0;
    Team().cumulativeDeadPlodlets = 2;
    // There were no star conditions at the first Init, so Init runs again on the same HUD now that
    // two are set.
    hud->Init(gm_);
    hud->Tick(0.016f);
    EXPECT_TRUE(hud->efficiencyPanel->activeSelf());
    ASSERT_TRUE(goalsShown());
    // The goals come one per line in the order of the conditions. The time 17.920218 is shown with
    // one decimal and is below 30, which gives the filled star; 2 lost pawns exceed the limit of
    // 0, which gives the hollow one.
    EXPECT_EQ(hud->starGoalsText->GetText(),
              "\u2605 Time: 17.9s  (< 30.0s)\n\u2606 Pawns lost: 2  (\u2264 0)");
    // A steady round writes nothing; the next tenth of a second does.
    hud->starGoalsText->SetText("stale");
    hud->Tick(0.016f);
    EXPECT_EQ(hud->starGoalsText->GetText(), "stale");
    gm_->cumulativeTimeAction = 18.0f;
    hud->Tick(0.016f);
    EXPECT_EQ(hud->starGoalsText->GetText(), "\u2605 Time: 18.0s  (< 30.0s)\n\u2606 Pawns lost: 2  (\u2264 0)");
    // A boon in use takes the goals' place.
    hud->OnActionBoon(true, BoonsType::thunderbolt);
    EXPECT_FALSE(goalsShown());
}

TEST_F(ZBUIGameplayTest, AStarGoalLineShowsItsTypesValueAndTargetWithItsComparison) {
    const struct {
        ZBStarWinningCondition condition;
        const char* line;
    } cases[] = {
        // The dormant root has every value and target at 0.
        {{ZBStarWinConditionTypes::Efficiency, Comparisions::GreaterOrEqualThan}, "\u2605 Path Efficiency: 0%  (\u2265 0%)"},
        {{ZBStarWinConditionTypes::Actions, Comparisions::GreaterThan}, "\u2606 Action Count: 0  (> 0)"},
        {{ZBStarWinConditionTypes::EspecialPawnDeath, Comparisions::isDiferentThan}, "\u2606 Special pawns lost: 0  (\u2260 0)"},
        {{static_cast<ZBStarWinConditionTypes>(9), Comparisions::Equals}, ""},
    };
    // With value and target both 0, the comparison alone picks the star: 0 >= 0 holds and gets the
    // filled one, while 0 > 0 and 0 != 0 fail and get the hollow one. The type cast from 9 has no
    // line of its own and must give an empty string, not a half-built one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ZBUIGameplay::StarGoalLine(c.condition, gm_), c.line);
    }
}

TEST_F(ZBUIGameplayTest, AScriptedOverrideHoldsTheVisibilityAndItsClearAppliesTheLastWish) {
    // SetUp leaves this group unset; its alpha is how the test sees whether the HUD as a whole is
    // shown.
    hud_->completeSafeAreaCanvasGroup = hud_->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    engine::LogCapture log;
    // Forced: the pause button is locked first, so it keeps its state, saying so.
    hud_->SetUIActiveOverrideWithOutIntro(false);
    EXPECT_TRUE(PauseShows());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Trying to change btn active state, but state is lock"), 1);

    hud_->SetUIActive(true, false, true);  // a round state's wish, only recorded
    EXPECT_TRUE(hud_->desiredVisibility);
    EXPECT_FALSE(hud_->desactiveInNextInit);
    hud_->SetUIActive(false, false, true);
    // The wish to hide was only recorded, because the override still holds, so the alpha has not
    // moved from 1.
    EXPECT_FLOAT_EQ(hud_->completeSafeAreaCanvasGroup->alpha, 1.0f);
    // The lock on the pause button is separate from the override: clearing the override applies
    // the last wish, yet the button does not follow it.
    hud_->ClearUIActiveOverride();
    EXPECT_FALSE(ZBUIGameplay::isVisibilityOverriden);
    EXPECT_TRUE(PauseShows());  // still locked

    hud_->SetPauseBtnVisiblilityLockState(false);
    // The same call as before now goes through, since neither the override nor the lock is left to
    // hold it back, and it reaches both the button and the alpha.
    hud_->SetUIActive(false, false, true);
    EXPECT_FALSE(PauseShows());
    EXPECT_FLOAT_EQ(hud_->completeSafeAreaCanvasGroup->alpha, 0.0f);
    // The pause button also has a call of its own, which it obeys now that it is unlocked.
    hud_->SetPauseBtnVisibility(true, true);
    EXPECT_TRUE(PauseShows());
}

TEST_F(ZBUIGameplayTest, TheEndGameButtonObeysAScriptedOverrideAndSetsTheWishWhenPressed) {
    // Nothing has shown the button yet, so the press is refused: it returns false and leaves no
    // wish behind.
    EXPECT_FALSE(hud_->PressEndGame());
    EXPECT_FALSE(hud_->wantsEndGame);
    hud_->endGameBtnoverrideActiveState = true;
    // The second argument marks the scripted call. While the override flag is set, (false, true)
    // hides the button and the later (true, false) does not bring it back.
    hud_->SetEndGameButtonVisibility(false, true);
    hud_->SetEndGameButtonVisibility(true, false);  // the goal's wish while the script holds it
    EXPECT_FALSE(hud_->buttonEndGame->gameObject()->activeSelf());

    hud_->endGameBtnoverrideActiveState = false;
    // With the flag dropped, the same unscripted call that had no effect above shows the button.
    hud_->SetEndGameButtonVisibility(true, false);
    EXPECT_TRUE(hud_->buttonEndGame->gameObject()->activeSelf());
    // Goes through the button component and not through PressEndGame, so it also proves that the
    // HUD attached its handler during EarlyInit or Init.
    hud_->buttonEndGame->Press();  // the player's click on the button
    EXPECT_TRUE(hud_->wantsEndGame);

    // A new round hides it and forgets the wish.
    hud_->Restart();
    EXPECT_FALSE(hud_->wantsEndGame);
    EXPECT_FALSE(hud_->endGameButtonVisible);
}

TEST_F(ZBUIGameplayTest, ThePauseButtonPausesTheLevelWhenPolled) {
    hud_->pauseMenuBtn->Init();
    // The click is only noted by the button. The HUD picks it up in its next Tick, so the level is
    // not expected to be paused before that.
    hud_->pauseMenuBtn->OnClick();
    hud_->Tick(0.016f);
    EXPECT_TRUE(gm_->paused);
}

TEST_F(ZBUIGameplayTest, TheLevelTitlePlaysInTheFirstRoundOnly) {
    // The first Restart shows the title and clears the first-time flag, and that flag is what
    // keeps the second one from showing it again.
    hud_->Restart();
    EXPECT_TRUE(hud_->levelNameSceneObject->activeSelf());
    EXPECT_FALSE(hud_->isFirstTimeToShowLevelName);
    // Without this the title would still be active from the first round, and the last check could
    // not tell a replay from a leftover.
    hud_->HideLevelName();  // a tap during the intro
    hud_->Restart();
    EXPECT_FALSE(hud_->levelNameSceneObject->activeSelf());
}

TEST_F(ZBUIGameplayTest, TheFlashEndsAfterItsDurationAndANewOneReplacesIt) {
    hud_->flashImage = GameObject::Create("Flash", hud_->gameObject()->transform())->AddComponent<engine::ui::Image>();
    hud_->StartFlashImage(0.3f, engine::Color::red);
    hud_->Tick(0.2f);
    // Red has run 0.2 s of its 0.3 s when white takes over with a fresh 0.3 s. At 0.4 s red would
    // have ended, but white has run only 0.2 s and still shows; at 0.6 s white has run 0.4 s and
    // is over.
    hud_->StartFlashImage(0.3f, engine::Color::white);
    hud_->Tick(0.2f);
    EXPECT_TRUE(hud_->flashImage->gameObject()->activeSelf());
    EXPECT_EQ(hud_->flashImage->color, engine::Color::white);
    hud_->Tick(0.2f);
    EXPECT_FALSE(hud_->IsFlashing());
    EXPECT_FALSE(hud_->flashImage->gameObject()->activeSelf());
}

TEST_F(ZBUIGameplayTest, TheInterfaceOptionsComeFromTheBundledAsset) {
    const ZBUIConfiguration& options = ZBUIConfiguration::Get();
    // The name shows that the values below were read from the asset at this path.
    EXPECT_EQ(options.resourceName(), ZBUIConfiguration::uiConfigurationPath);
    // The rows of the death streak test are timed around these two limits, 1 s and 3 s, so
    // changing the asset means changing those rows as well.
    EXPECT_FLOAT_EQ(options.streakDeathTime, 1.0f);
    EXPECT_FLOAT_EQ(options.streakDeathTimeUIActive, 3.0f);
}

// The instance pointer and the two flags are static and outlive any one HUD. Unless its
// destruction resets them, the next level would start with a dangling pointer and with the old
// round's state.
TEST_F(ZBUIGameplayTest, TheLevelsStaticsEndWithItsHud) {
    hud_->StartGame();
    hud_->SetUIActiveOverride(false);
    ASSERT_EQ(ZBUIGameplay::Instance(), hud_);
    // Asserts that the flags are set first; otherwise the checks after the destruction would pass
    // without any reset.
    ASSERT_TRUE(ZBUIGameplay::startGame && ZBUIGameplay::isVisibilityOverriden);
    // Destroys at once, so no frame is needed before the checks. From here on hud_ must not be
    // used, and TearDown touches only the static flag.
    engine::DestroyImmediate(hud_->gameObject());
    EXPECT_EQ(ZBUIGameplay::Instance(), nullptr);
    EXPECT_FALSE(ZBUIGameplay::startGame);
    EXPECT_FALSE(ZBUIGameplay::isVisibilityOverriden);
}

// The bundled HUD template as a level makes it: wired, with its texts from the string table.
TEST_F(ZBUIGameplayTest, TheBundledTemplateIsWiredAndShowsTheRoundInEnglish) {
    const GameObject* hudTemplate = engine::Resources::LoadTemplate("UI/Gameplay");
    ASSERT_NE(hudTemplate, nullptr);
    // A template that is not null may still have been read with errors, so the error list is
    // checked as well.
    EXPECT_TRUE(engine::Resources::TemplateErrors("UI/Gameplay").empty());
    GameObject* copy = engine::Instantiate(*hudTemplate);
    ZBUIGameplay* hud = copy->GetComponent<ZBUIGameplay>();
    ASSERT_NE(hud, nullptr);
    // These are references that the template itself must carry. Several are used further down
    // without another check.
    for (bool wired :
         {hud->SpellsSelector.Get() != nullptr, hud->pauseMenuBtn.Get() != nullptr, hud->restartButton.Get() != nullptr,
          hud->buttonEndGame.Get() != nullptr, hud->completeSafeAreaCanvasGroup.Get() != nullptr,
          hud->hudFeedBack.Get() != nullptr, hud->survivorsText.Get() != nullptr, hud->pawnsToWinTxt.Get() != nullptr,
          hud->txtTapToBegin.Get() != nullptr, hud->flashImage.Get() != nullptr})
        EXPECT_TRUE(wired);
    Team().pawnsAtGoal = 2;
    zbtest::Rules(*gm_).plodletsCountNeededToWin = 5;
    hud->EarlyInit(gm_);
    hud->Init(gm_);
    EXPECT_FALSE(hud->buttonEndGame->gameObject()->activeSelf());
    // Boons are bought while the round waits to begin, not during the intro or the run.
    ZBUIBoonSelection* boons = hud->BoonSelector.Get();
    ASSERT_NE(boons, nullptr);
    const auto openShown = [boons] { return boons->btnShowBoons->gameObject()->activeSelf(); };
    hud->OnGameIntro();
    EXPECT_FALSE(openShown());
    // The pawns box, caption and all, shows only once the run has a count to put in it.
    ASSERT_NE(hud->survivorsBox.Get(), nullptr);
    const auto boxShown = [hud] { return hud->survivorsBox->activeInHierarchy(); };
    hud->OnGameIsReadyToStart();
    EXPECT_TRUE(openShown());
    // pawnsAtGoal is already 2 here, so the box is kept hidden by the state of the round and not
    // by an empty count.
    EXPECT_FALSE(boxShown());
    hud->Tick(0.016f);
    // Pawns at the goal over the count needed to win, both set before Init.
    EXPECT_EQ(hud->pawnsToWinTxt->GetText(), "2/5");
    EXPECT_EQ(hud->txtTapToBegin->GetText(), "Choose a pawn's card, then tap where it should go");
    // In the template a label can be hidden by any of its parents, so the state in the hierarchy
    // is what the player would see.
    EXPECT_TRUE(hud->txtTapToBegin->gameObject()->activeInHierarchy());
    hud->SetEndGameButtonVisibility(true, false);
    EXPECT_TRUE(hud->buttonEndGame->gameObject()->activeInHierarchy());
    hud->StartGame();
    EXPECT_FALSE(openShown());
    hud->Tick(0.016f);
    EXPECT_TRUE(boxShown());
    EXPECT_TRUE(hud->survivorsText->gameObject()->activeInHierarchy());
    // No survivors are set, so the sum is 0 + 2.
    EXPECT_EQ(hud->survivorsText->GetText(), "2");
}

class ZBUIBarWithNumberTest : public zbtest::EngineFixture {};

TEST_F(ZBUIBarWithNumberTest, FillsByTheShareAndDrawsAnEmptyMaximumFull) {
    struct Case {
        int current, max;
        float fill;
        bool full;
        const char* text;
    };
    // The fill is current / max: 5 / 10 gives 0.5. A maximum of 0 cannot be divided by and counts
    // as full. 12 / 10 would give 1.2 and is held at 1, while the text still shows the true 12.
    const Case cases[] = {{0, 0, 1.0f, true, "0/0"},
                          {5, 10, 0.5f, false, "5/10"},
                          {12, 10, 1.0f, true, "12/10"},
                          {0, 10, 0.0f, false, "0/10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameObject* go = GameObject::Create("Bar");
        auto* bar = go->AddComponent<ZBUIBarWithNumber>();
        // The first placeholder takes the current value and the second the maximum.
        bar->format = "{0}/{1}";
        bar->txtAmount = GameObject::Create("Amount", go->transform())->AddComponent<Text>();
        bar->objFull = GameObject::Create("Full", go->transform());
        bar->fillRect = GameObject::Create("Fill", go->transform())->AddComponent<engine::ui::RectTransform>();
        // The fill moves only the x anchor. An uncommon value on y would show up a write to both
        // axes.
        bar->fillRect->anchorMax.y = 0.75f;
        bar->SetValues(c.current, c.max);
        EXPECT_FLOAT_EQ(bar->fillRect->anchorMax.x, c.fill);
        EXPECT_FLOAT_EQ(bar->fillRect->anchorMax.y, 0.75f);
        EXPECT_EQ(bar->objFull->activeSelf(), c.full);
        EXPECT_EQ(bar->txtAmount->GetText(), c.text);
        // The same values again leave the text alone.
        bar->txtAmount->SetText("kept");
        bar->SetValues(c.current, c.max);
        EXPECT_EQ(bar->txtAmount->GetText(), "kept");
    }
}

class ZBUIFeedBackTest : public zbtest::EngineFixture {};

// The second hit comes 0.1 s into a flash of about 0.25 s. If it restarted the flash, about 0.35 s
// would be seen, which is outside the tolerance of one 0.05 s frame and a little rounding.
TEST_F(ZBUIFeedBackTest, HitsDuringAFlashGiveOneFlashOfItsTime) {
    GameObject* go = GameObject::Create("Feedback");
    auto* feedback = go->AddComponent<ZBUIFeedBack>();
    GameObject* flash = GameObject::Create("Flash", go->transform());
    feedback->animFeed = flash->AddComponent<engine::Animator>();
    feedback->Init();
    EXPECT_FALSE(flash->activeSelf());
    feedback->FeedReceiveDamage();
    float shown = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 2) feedback->FeedReceiveDamage();  // 0.1 s later
        // Counts a whole frame for each one that begins with the flash active, so the sum can be
        // off by up to a frame.
        if (flash->activeSelf()) shown += 0.05f;
        engine::Application::RunFrame(0.05f);
    }
    EXPECT_NEAR(shown, 0.25f, 0.051f);
    EXPECT_FALSE(feedback->IsFlashing());
    feedback->FeedReceiveDamage();  // idle again: a new hit flashes
    EXPECT_TRUE(flash->activeSelf());
}

// The star plays its clips by name, so both names must be in the clip library before a test starts
// one. The clips do not loop.
class ZBUIScoreStarTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* name : {"Star#inactive", "Star#appear"}) {
            auto clip = std::make_unique<engine::AnimationClip>();
            clip->name = name;
            clip->length = 1.0f;
            clip->loop = false;
            // The library takes ownership of the clip, so the local pointer is empty after this.
            engine::ClipLibrary::Add(name, std::move(clip));
        }
    }
    void TearDown() override {
        // The library is shared by all tests in the process, so clips left in it would be found by
        // later ones.
        engine::ClipLibrary::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(ZBUIScoreStarTest, PlaysOnlyWhenTheCountChangesAndAppearsOnceOnReachingItsCount) {
    GameObject* go = GameObject::Create("Star");
    auto* star = go->AddComponent<ZBUIScoreStar>();
    auto* player = go->AddComponent<engine::AnimationPlayer>();
    star->animPlayer = player;
    star->animStarInactive = "Star#inactive";
    star->animStarAppear = "Star#appear";
    // A count of 0 against the star's own 3: still below, so it starts with the inactive clip.
    star->Init(0, 3);
    // An empty name means that nothing is playing.
    auto current = [&] { return player->currentState() ? player->currentState()->name() : std::string(); };
    EXPECT_EQ(current(), "Star#inactive");

    star->UpdateInfo(3);
    EXPECT_EQ(current(), "Star#appear");
    // Stopping leaves no current state, so a clip started by the next two calls would be noticed.
    player->Stop();
    star->UpdateInfo(3);  // the same count plays nothing
    star->UpdateInfo(4);  // above, already lit
    EXPECT_EQ(current(), "");
    // From 4 to 1 the count falls back below 3, so the star goes dark again.
    star->UpdateInfo(1);
    EXPECT_EQ(current(), "Star#inactive");
}

}  // namespace

namespace {

class ZBUICoinsCounterTest : public zbtest::EngineFixture {};

TEST_F(ZBUICoinsCounterTest, AChangeShowsItsDifferenceThenTheNewAmount) {
    GameObject* go = GameObject::Create("Coins");
    auto* counter = go->AddComponent<ZBUICoinsCounter>();
    counter->txtCoins = GameObject::Create("Amount", go->transform())->AddComponent<Text>();
    counter->txtPreviewEarnCoins = GameObject::Create("Preview", go->transform())->AddComponent<Text>();
    counter->durationPreview = 1.0f;
    counter->Init();
    EXPECT_EQ(counter->txtCoins->GetText(), "0");
    EXPECT_FALSE(counter->txtPreviewEarnCoins->gameObject()->activeSelf());

    struct Case {
        float value;
        const char* preview;
    };
    // Both cases run on one counter, so their order matters: the first difference is 12 - 0, the
    // second 7 - 12 = -5.
    for (const Case& c : {Case{12.0f, "+12"}, Case{7.0f, "-5"}}) {
        SCOPED_TRACE(c.preview);
        counter->Refresh(c.value);
        EXPECT_EQ(counter->txtPreviewEarnCoins->GetText(), c.preview);
        EXPECT_TRUE(counter->txtPreviewEarnCoins->gameObject()->activeSelf());
        // The preview lasts 1 s and the limit is 30 frames of 0.05 s, or 1.5 s. The bound lets a
        // routine that does not end fail the checks below instead of hanging the test.
        for (int frame = 0; frame < 30 && counter->previewRoutine.IsRunning(); ++frame)
            engine::Application::RunFrame(0.05f);
        EXPECT_EQ(counter->txtCoins->GetText(), std::to_string(static_cast<int>(c.value)));
        // The stored value is the base for the next difference, so it must have moved on before
        // the following case.
        EXPECT_FLOAT_EQ(counter->lastValue, c.value);
        EXPECT_FALSE(counter->txtPreviewEarnCoins->gameObject()->activeSelf());
    }
}

}  // namespace
