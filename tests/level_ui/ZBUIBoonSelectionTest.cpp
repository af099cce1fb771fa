/*
 * Drives the drawer of boon buttons from a template built in code. A press is followed by a panel
 * Tick, which passes it on to the boons manager, and the tests read the outcome from its
 * boonInQueue and from the grey material on the icons. They cover which kinds get a button,
 * queueing and cancelling, the hint's visibility toggle, and closing the drawer. The last test
 * runs real frames to see how a drag ends when the window loses focus.
 */
#include "level_ui/ZBUIBoonSelection.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "level_ui/ZBUIButtonBoon.h"
#include "menus/ZBUIButton.h"
#include "profile/ZBBoon.h"
#include "player/ZBBoonsManager.h"
#include "profile/HoldingsFixture.h"

namespace {

using engine::GameObject;

// The holdings player's four boon kinds in a panel built from a button template, each kind
// configured; the hint kind carries the visibility toggle.
class BoonPanelTest : public zbtest::HoldingsTest {
protected:
    void SetUp() override {
        HoldingsTest::SetUp();
        // The old scene is cleared before anything is created; done later, the reset would take
        // the new panel with it.
        engine::SceneManager::Reset();
        boons_ = GameObject::Create("Boons")->AddComponent<ZBBoonsManager>();
        boons_->player = &profile;  // as its root's Init hands it
        GameObject* root = GameObject::Create("BoonPanel");
        panel_ = root->AddComponent<ZBUIBoonSelection>();
        panel_->boonManager = boons_;
        panel_->btnShowBoons = GameObject::Create("Open", root->transform())->AddComponent<ZBUIButton>();
        panel_->pawnCreationRow =
            GameObject::Create("Row", root->transform())->AddComponent<engine::ui::RectTransform>();
        // The order matters: the first test pops the last entry to leave reinforcements without a
        // configuration.
        panel_->configsPerType = {
            {BoonsType::hint, true},
            {BoonsType::EnergyRefill, false},
            {BoonsType::thunderbolt, false},
            {BoonsType::reinforcements, false}};
        panel_->spellButtonTemplate = MakeTemplate();
        // Given before Init, which the tests call themselves. Reinforcements gets none, and the
        // grey checks rely on that.
        profile.inventory.GiveBoons(BoonsType::thunderbolt, 2);
        profile.inventory.GiveBoons(BoonsType::hint, 3);
    }

    void TearDown() override {
        engine::Lifecycle::SetInFrame(false);
        // The manager points at profile and the buttons at grey_, both members of the fixture, so
        // the scene goes while they still exist.
        engine::SceneManager::Reset();
        HoldingsTest::TearDown();
    }

    ZBUIButtonBoon* MakeTemplate() {
        GameObject* go = GameObject::Create("BoonButton");
        go->AddComponent<engine::ui::RectTransform>();
        auto* button = go->AddComponent<ZBUIButtonBoon>();
        button->button = go->AddComponent<ZBUIButton>();
        button->imgIcon = GameObject::Create("Icon", go->transform())->AddComponent<engine::ui::Image>();
        // Grey() compares this address, so the template must carry the fixture's own material.
        button->matGrayscale = &grey_;
        button->amountPanel = GameObject::Create("Amount", go->transform());
        button->lockImage = GameObject::Create("Lock", go->transform());
        button->visibilityBtnContainer = GameObject::Create("Visibility", go->transform());
        button->visibilityBtn =
            GameObject::Create("Toggle", button->visibilityBtnContainer->transform())->AddComponent<ZBUIButton>();
        go->SetActive(false);
        return button;
    }

    void Click(ZBUIButton* button) {
        // The press takes effect in the panel's Tick, so the two go together. A step of zero
        // handles the press without moving time on.
        button->OnClick();
        panel_->Tick(0.0f);
    }

    // Ask only for kinds that have a button: GetBoonBtnFor returns null for the others, and the
    // result is used unchecked.
    bool Grey(BoonsType type) { return panel_->GetBoonBtnFor(type)->imgIcon->material.Get() == &grey_; }

    engine::Material grey_;
    ZBBoonsManager* boons_ = nullptr;
    ZBUIBoonSelection* panel_ = nullptr;
};

TEST_F(BoonPanelTest, MakesAButtonPerOfferedBoonAndWarnsOfAKindWithoutConfiguration) {
    ZBBoonOptions::Get()->boons[1]->isActive = false;  // energy refill is not offered
    panel_->configsPerType.pop_back();                 // nor is reinforcements configured
    engine::LogCapture log;
    panel_->Init(nullptr);
    // Four kinds less energy refill. Reinforcements still counts and gets its button: a missing
    // configuration costs a warning, not the boon.
    EXPECT_EQ(panel_->amountBoons, 3);
    EXPECT_EQ(panel_->boonButtons.size(), 3u);
    EXPECT_EQ(panel_->GetBoonBtnFor(BoonsType::EnergyRefill), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Config not found for boon type: reinforcements"), 1);
    EXPECT_FALSE(panel_->isPanelActive);
    // No clips fold this drawer: its row shows only while it is open.
    EXPECT_FALSE(panel_->pawnCreationRow->gameObject()->activeSelf());
    panel_->ActivePanel(true, false);
    EXPECT_TRUE(panel_->pawnCreationRow->gameObject()->activeSelf());
}

TEST_F(BoonPanelTest, AnAvailableBoonIsHandedOverAndPressingItGreyCancelsIt) {
    panel_->Init(nullptr);
    // Owned none: grey; a held hint is usable.
    EXPECT_FALSE(Grey(BoonsType::thunderbolt));
    EXPECT_TRUE(Grey(BoonsType::reinforcements));
    EXPECT_FALSE(Grey(BoonsType::hint));

    ZBUIButtonBoon* thunder = panel_->GetBoonBtnFor(BoonsType::thunderbolt);
    Click(thunder->button.Get());
    // The icon turns grey although two are owned, so grey means either that none is held or that
    // the kind is already queued.
    EXPECT_EQ(boons_->boonInQueue, std::vector<ZBBoonsQueue>{{BoonsType::thunderbolt}});
    EXPECT_TRUE(Grey(BoonsType::thunderbolt));

    // Set by hand, as if a boon were being waited for: cancelling has to clear this flag as well
    // as the queue.
    boons_->waitToEndBoon = true;
    Click(thunder->button.Get());  // grey now: cancels its kind
    EXPECT_TRUE(boons_->boonInQueue.empty());
    EXPECT_FALSE(boons_->waitToEndBoon);
    EXPECT_FALSE(Grey(BoonsType::thunderbolt));

    // Here the grey comes from having none, so the press has nothing to cancel and must not queue
    // anything either.
    Click(panel_->GetBoonBtnFor(BoonsType::reinforcements)->button.Get());  // owned none
    EXPECT_TRUE(boons_->boonInQueue.empty());
    EXPECT_TRUE(Grey(BoonsType::reinforcements));
}

TEST_F(BoonPanelTest, TheHintTogglesShowOnOpeningOnlyOnceAHintWasUsed) {
    panel_->Init(nullptr);
    GameObject* toggle = panel_->GetBoonBtnFor(BoonsType::hint)->visibilityBtnContainer.Get();
    Click(panel_->btnShowBoons.Get());
    EXPECT_TRUE(panel_->isPanelActive);
    // Opened with no hint used yet, so the toggle stays hidden.
    EXPECT_FALSE(toggle->activeSelf());
    Click(panel_->btnShowBoons.Get());
    // The toggle is decided on opening, so the hint is marked as used while the drawer is closed
    // and the next click opens it again.
    boons_->currentHint = 1;
    Click(panel_->btnShowBoons.Get());
    EXPECT_TRUE(toggle->activeSelf());

    Click(panel_->GetBoonBtnFor(BoonsType::hint)->visibilityBtn.Get());
    EXPECT_FALSE(boons_->visibilityHints);
}

TEST_F(BoonPanelTest, ClosingThePanelEitherWayCancelsTheQueuedBoons) {
    panel_->Init(nullptr);
    ZBUIButtonBoon* thunder = panel_->GetBoonBtnFor(BoonsType::thunderbolt);
    // The button's turn comes first, because ActiveUI(false) also hides the open button that both
    // passes start from.
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "its button" : "the HUD");
        Click(panel_->btnShowBoons.Get());
        ASSERT_TRUE(panel_->isPanelActive);
        Click(thunder->button.Get());
        // The second pass gets here only if the first one's cancel made the thunderbolt available
        // again.
        ASSERT_EQ(boons_->boonInQueue.size(), 1u);
        if (byButton)
            Click(panel_->btnShowBoons.Get());
        else
            panel_->ActiveUI(false);
        EXPECT_FALSE(panel_->isPanelActive);
        EXPECT_TRUE(boons_->boonInQueue.empty());
    }
    EXPECT_FALSE(panel_->btnShowBoons->gameObject()->activeSelf());
}

TEST_F(BoonPanelTest, LosingFocusDuringADragPutsTheButtonBack) {
    panel_->Init(nullptr);
    panel_->ActivePanel(true, false);  // boons are dragged out of the open drawer
    ZBUIButtonBoon* thunder = panel_->GetBoonBtnFor(BoonsType::thunderbolt);
    // Set directly, so the test does not depend on what makes a button draggable.
    thunder->draggable = true;
    const engine::Vector3 start = thunder->transform()->localPosition();
    engine::ui::PointerEventData e;
    // A point far from the button's place, so that staying there would show in the final
    // comparison.
    e.position = {400.0f, 900.0f};
    thunder->OnBeginDrag(e);
    thunder->OnDrag(e);
    ASSERT_TRUE(thunder->dragging);
    // The window feeds a focus change at the start of a frame.
    engine::Application::SetFrameStartHook([] { engine::Input::SetFocus(false); });
    // The hook runs inside this frame, so the focus is lost while the drag is still on.
    engine::Application::RunFrame(0.02f);
    // Focus and hook are shared by the whole process; both are put back so later tests start with
    // a focused window and no hook.
    engine::Application::SetFrameStartHook([] { engine::Input::SetFocus(true); });
    engine::Application::RunFrame(0.02f);
    engine::Application::SetFrameStartHook(nullptr);
    EXPECT_FALSE(thunder->dragging);
    EXPECT_EQ(thunder->transform()->localPosition(), start);
}

}  // namespace
