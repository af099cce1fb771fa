/*
 * Checks how a panel opens and closes. Both calls set a target, tell the delegate and, if there is
 * a fade time, leave it to Tick to move the transition level; alpha, input and the active state of
 * the object follow from there. The fixture builds a panel with its canvas group and delegate on
 * one object. The last test covers the animation controller, which has to finish a close by itself
 * when it has no clip.
 */
#include "menus/ZBUiPanel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/ZBUIAnimController.h"
#include "support/EngineFixture.h"

namespace ui_panel_test {

struct CountingDelegate : ZBUIPanelDelegate {
    int shown = 0;
    int hidden = 0;
    void PanelShow() override { ++shown; }
    void PanelHide() override { ++hidden; }
};

class ZBUiPanelTest : public zbtest::EngineFixture {
protected:
    // A panel on an object with its canvas group and a delegate, found by Awake.
    ZBUiPanel* Make(float fadeTime, bool deactivate = true) {
        // Each call builds a new panel and points go, group and delegate at it, so the fixture's
        // fields refer to the latest panel only.
        go = engine::GameObject::Create("Panel");
        group = go->AddComponent<engine::ui::CanvasGroup>();
        delegate = go->AddComponent<CountingDelegate>();
        // The panel comes last because its Awake looks for the group and the delegate on the same
        // object. The fade time is set after that, so Awake does not adjust it.
        ZBUiPanel* panel = go->AddComponent<ZBUiPanel>();
        panel->fadeLerpSpeed = fadeTime;
        panel->deactiveObjectOnClosePanel = deactivate;
        return panel;
    }
    engine::GameObject* go = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    CountingDelegate* delegate = nullptr;
};

TEST_F(ZBUiPanelTest, AwakeTakesTheObjectsOwnGroupAndDelegateAndDropsTinyFadeTimes) {
    ZBUiPanel* panel = Make(0.5f);
    EXPECT_EQ(panel->canvasGroup.Get(), group);
    EXPECT_EQ(panel->panelDelegate.Get(), delegate);
    // The default 0.01 was below what a fade can show: read as "at once".
    EXPECT_EQ(engine::GameObject::Create("Other")->AddComponent<ZBUiPanel>()->fadeLerpSpeed, 0.0f);
}

TEST_F(ZBUiPanelTest, OpenAppliesAtOnceOnlyWithoutAFadeTimeOrWhenImmediate) {
    const struct {
        float fadeTime;
        bool immediately;
        // No fade time gives level 1 at once, a fade time leaves it at 0 until a tick, and the
        // immediate flag outweighs the fade time.
        float levelBeforeTick;
    } cases[] = {{0.0f, false, 1.0f}, {0.5f, false, 0.0f}, {0.5f, true, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fadeTime << " " << c.immediately);
        ZBUiPanel* panel = Make(c.fadeTime);
        panel->OpenPanel(c.immediately);
        EXPECT_TRUE(go->activeSelf());  // active at once, even at level 0
        EXPECT_EQ(panel->transitionLevel, c.levelBeforeTick);
        // Input depends on being fully open: at any level below 1 the panel does not take it.
        EXPECT_EQ(panel->interactable, c.levelBeforeTick == 1.0f);
        EXPECT_EQ(group->alpha, c.levelBeforeTick);
    }
}

TEST_F(ZBUiPanelTest, TicksStopExactlyOnTheTargetAndHalfwayIsVisibleButNotInteractable) {
    ZBUiPanel* panel = Make(0.5f);
    panel->OpenPanel(false);
    // 0.25 seconds of a 0.5 second fade move the level by half.
    panel->Tick(0.25f);
    EXPECT_FLOAT_EQ(panel->transitionLevel, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);  // smoothstep's midpoint
    EXPECT_TRUE(panel->isOpenAndVisible);
    EXPECT_FALSE(panel->interactable);
    EXPECT_FALSE(group->interactable);
    EXPECT_TRUE(panel->IsTransitioning());

    // A step of 20 fade lengths must stop at 1 exactly, which is why the next checks can compare
    // without a tolerance.
    panel->Tick(10.0f);  // far past the target
    EXPECT_EQ(panel->transitionLevel, 1.0f);
    EXPECT_TRUE(panel->interactable);
    EXPECT_TRUE(group->interactable);
    EXPECT_FALSE(panel->IsTransitioning());
    panel->Tick(10.0f);  // at the target: nothing moves
    EXPECT_EQ(panel->transitionLevel, 1.0f);

    panel->ClosePanel(false);
    panel->Tick(0.125f);
    EXPECT_FLOAT_EQ(panel->transitionLevel, 0.75f);
    // With t = 0.75 this is 1.6875 - 0.84375 = 0.84375: the level falls evenly while alpha follows
    // the smooth curve.
    EXPECT_FLOAT_EQ(group->alpha, 0.84375f);  // 3t^2 - 2t^3
}

// From a close on the panel is still drawn while it fades, but a tap on it does nothing; opened
// again before it has gone, it takes input once fully open.
TEST_F(ZBUiPanelTest, AClosingPanelTakesNoInputWhileItFades) {
    ZBUiPanel* panel = Make(0.5f);
    panel->OpenImmediately();
    panel->ClosePanel(false);
    // No tick has passed, so level and alpha are still full; it is the closing target that takes
    // the input away.
    EXPECT_EQ(panel->transitionLevel, 1.0f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(panel->isOpenAndVisible);
    EXPECT_FALSE(panel->interactable);
    EXPECT_FALSE(group->interactable);

    // Brings the level to 0.5, so the panel turns round in the middle of its fade.
    panel->Tick(0.25f);
    panel->OpenPanel(false);
    EXPECT_FALSE(group->interactable);
    panel->Tick(10.0f);
    EXPECT_TRUE(panel->interactable);
    EXPECT_TRUE(group->interactable);
}

TEST_F(ZBUiPanelTest, TheDelegateHearsEveryOpenAndCloseEvenWithoutAChange) {
    ZBUiPanel* panel = Make(0.0f);
    panel->OpenPanel(false);
    // The second call changes nothing on screen, yet the delegate has to be told again; the same
    // holds for the two closes below.
    panel->OpenPanel(false);
    EXPECT_EQ(delegate->shown, 2);
    EXPECT_EQ(panel->transitionLevel, 1.0f);
    panel->ClosePanel(false);
    panel->ClosePanel(true);
    EXPECT_EQ(delegate->hidden, 2);
}

TEST_F(ZBUiPanelTest, ClosingDeactivatesTheObjectOnlyWhenAskedTo) {
    for (bool deactivate : {true, false}) {
        SCOPED_TRACE(deactivate);
        ZBUiPanel* panel = Make(0.5f, deactivate);
        panel->OpenImmediately();
        panel->ClosePanel(false);
        // Half of the fade: the level is 0.5 and the object has to stay active, or the rest of the
        // fade would not be seen.
        panel->Tick(0.25f);
        EXPECT_TRUE(go->activeSelf());  // not yet at 0
        panel->Tick(0.25f);
        // The object is switched off only at level 0 and only if asked; in the other case alpha 0
        // alone makes the panel disappear.
        EXPECT_EQ(go->activeSelf(), !deactivate);
        EXPECT_EQ(group->alpha, 0.0f);
        EXPECT_FALSE(panel->isOpenAndVisible);
        EXPECT_FALSE(panel->interactable);
    }
}

TEST_F(ZBUiPanelTest, AnimControllerDisappearWithoutAClipFinishesTheCloseAtOnce) {
    for (bool deactivate : {true, false}) {
        go = engine::GameObject::Create("Anim");
        auto* anim = go->AddComponent<ZBUIAnimController>();
        anim->deactiveOnClose = deactivate;
        anim->Appear();  // no clip: nothing to play, no fault
        // With no clip there is no end of a clip to wait for, so the object has to be switched off
        // within this call.
        anim->Disappear();
        EXPECT_EQ(go->activeSelf(), !deactivate);
    }
}

}  // namespace
