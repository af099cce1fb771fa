/*
 * Drives a puzzle progress widget by hand: a test sets the manager's currProgress, a Tick lets the
 * widget notice the change, and CountOut runs frames until the count stops. The label, bar,
 * confetti object and sound counters are then read back. The manager has three steps, so the
 * settled labels are 33%, 66% and 100%. The last test instead checks that the widget goes inactive
 * once its manager is initialised with null.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level_ui/ZBUIGamePuzzleProgress.h"
#include "player/ZBPuzzleProgressManager.h"
#include "presentation/audio/ZBAudioController.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// A widget over a manager whose progress the test sets, counting with its default timing.
class PuzzleProgressTest : public zbtest::EngineFixture {
protected:
    // Init comes last, once the manager, label, bar, effects and sounds are all wired in; the
    // tests rely on the cleared state it leaves, with label "0", bar at 0 and confetti off.
    void SetUp() override {
        EngineFixture::SetUp();
        manager_ = GameObject::Create("PuzzleProgressManager")->AddComponent<ZBPuzzleProgressManager>();
        manager_->maxSteps = 3;
        GameObject* root = GameObject::Create("PuzzleProgress");
        widget_ = root->AddComponent<ZBUIGamePuzzleProgress>();
        widget_->puzzleProgressManager = manager_;
        GameObject* label = GameObject::Create("Step", root->transform());
        text_ = label->AddComponent<engine::ui::Text>();
        widget_->step = label->AddComponent<ZBUIGamePuzzleProgressStep>();
        widget_->step->stepTxt = text_;
        bar_ = GameObject::Create("Bar", root->transform())->AddComponent<engine::ui::RectTransform>();
        widget_->bar = bar_;
        vfx_ = GameObject::Create("Confetti", root->transform());
        widget_->fullVFX = {vfx_};
        up_ = GameObject::Create("Up")->AddComponent<ZBAudioController>();
        down_ = GameObject::Create("Down")->AddComponent<ZBAudioController>();
        widget_->counterIncrementAudio = up_;
        widget_->counterDecrementAudio = down_;
        widget_->Init(nullptr);
    }

    // Ticks the widget as the HUD does until its count is over.
    void CountOut() {
        // The cap of 400 frames, 20 seconds of widget time at 0.05 each, turns an endless count
        // into a failure instead of a hang.
        for (int frame = 0; frame < 400; ++frame) {
            widget_->Tick(0.05f);
            engine::Application::RunFrame(0.05f);
            if (!widget_->IsCounting()) return;
        }
        ADD_FAILURE() << "the count never ended";
    }

    ZBPuzzleProgressManager* manager_ = nullptr;
    ZBUIGamePuzzleProgress* widget_ = nullptr;
    engine::ui::Text* text_ = nullptr;
    engine::ui::RectTransform* bar_ = nullptr;
    GameObject* vfx_ = nullptr;
    ZBAudioController* up_ = nullptr;
    ZBAudioController* down_ = nullptr;
};

TEST_F(PuzzleProgressTest, CountsEachSolvedStepUpToAFullBarWithItsEffects) {
    // After a reset the label reads a bare "0".
    EXPECT_EQ(text_->GetText(), "0");
    EXPECT_EQ(bar_->anchorMax.x, 0.0f);
    EXPECT_FALSE(vfx_->activeSelf());

    struct Case {
        int steps;
        const char* text;
        int sounds;  // one per counted percent, both ends included
        bool full;
    };
    // The sound counter runs on across the cases, so each case compares only its own increase: 0
    // to 33 gives 34, 33 to 66 gives 34, 66 to 100 gives 35.
    int before = 0;
    for (const Case c : {Case{1, "33%", 34, false}, Case{2, "66%", 34, false}, Case{3, "100%", 35, true}}) {
        SCOPED_TRACE(c.text);
        manager_->currProgress = c.steps;
        // A zero-length tick is enough to pick up the new step, so the step's look is checked
        // before the count has run.
        widget_->Tick(0.0f);
        EXPECT_EQ(widget_->step->shown,
                  c.full ? ZBUIGamePuzzleProgressStep::Shown::OnFull : ZBUIGamePuzzleProgressStep::Shown::On);
        CountOut();
        EXPECT_EQ(text_->GetText(), c.text);
        EXPECT_EQ(up_->oneShotsRequested - before, c.sounds);
        before = up_->oneShotsRequested;
        EXPECT_EQ(vfx_->activeSelf(), c.full);
    }
    EXPECT_FLOAT_EQ(bar_->anchorMax.x, 1.0f);
}

TEST_F(PuzzleProgressTest, LosingAStepCountsDownWithTheDecrementSound) {
    manager_->currProgress = 2;
    widget_->Tick(0.0f);
    CountOut();
    manager_->currProgress = 1;
    widget_->Tick(0.0f);
    CountOut();
    EXPECT_EQ(text_->GetText(), "33%");
    EXPECT_EQ(down_->oneShotsRequested, 34);  // 66 down to 33
    // Going straight from 0 to 2 steps is a single count, 0 to 66 with both ends, hence 67 and not
    // the 68 of two separate counts.
    EXPECT_EQ(up_->oneShotsRequested, 67);
}

TEST_F(PuzzleProgressTest, AChangeDuringACountRestartsItFromTheLastSeenStep) {
    manager_->currProgress = 1;
    widget_->Tick(0.0f);
    // The first tick starts the count towards 33%; this one and the frame after it leave that
    // count unfinished when the progress jumps to 3.
    widget_->Tick(0.0f);
    engine::Application::RunFrame(0.05f);
    manager_->currProgress = 3;
    widget_->Tick(0.0f);
    CountOut();
    EXPECT_EQ(text_->GetText(), "100%");
    EXPECT_EQ(widget_->prevProgress, 3);
}

TEST_F(PuzzleProgressTest, ALevelWithoutASolutionHidesTheWidget) {
    manager_->Init(nullptr);  // no solution: the manager switches itself off
    widget_->Init(nullptr);
    EXPECT_FALSE(widget_->gameObject()->activeSelf());
}

}  // namespace
