/*
 * Opens the confirm, missing gems and missing gold panels on bare objects, clicks their buttons
 * and checks coins, callbacks, texts and whether the panel is still active. The fixture builds a
 * panel with two buttons, and each test wires those buttons to the fields of its own panel type
 * before calling OpenPanel. A click is followed by a Tick before its effects are checked. The
 * coins come from the fixture's profile, which is made current for the length of the test.
 */
#include "menus/ZBUIInfoPanels.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "core/CurrencyTypes.h"
#include "profile/ZBPlayerProfile.h"
#include "support/EngineFixture.h"

namespace {

// The game's own currency list, so coins are a listed currency.
class InfoPanels : public zbtest::EngineFixture {
protected:
    InfoPanels() : zbtest::EngineFixture(ZB_DATA_DIR) {}
    void SetUp() override {
        zbtest::EngineFixture::SetUp();
        // Runs after the base SetUp, which has to come first so that the inventory is validated
        // with the engine ready.
        profile.inventory.Validate();
    }
    // A panel object with its fading panel and two buttons, opened at once.
    template <class T>
    T* Make(ZBUIButton*& close, ZBUIButton*& accept) {
        // The buttons go back through the reference parameters because each panel type names its
        // button fields differently. anim holds the controller of the latest panel made, so a
        // second call replaces it.
        engine::GameObject* go = engine::GameObject::Create("Panel");
        ZBUiPanel* panel = go->AddComponent<ZBUiPanel>();
        close = engine::GameObject::Create("Close", go->transform())->AddComponent<ZBUIButton>();
        accept = engine::GameObject::Create("Accept", go->transform())->AddComponent<ZBUIButton>();
        T* info = go->AddComponent<T>();
        info->panelComp = panel;
        anim = go->AddComponent<ZBUIAnimController>();
        // Makes a finished close switch the object off, which is what the gems test observes
        // through activeSelf.
        anim->deactiveOnClose = true;
        return info;
    }
    ZBPlayerProfile profile;
    // Declared after profile because it refers to it; members are destroyed in reverse order, so
    // the reference ends before the profile does.
    ZBPlayerProfile::ScopedCurrent current{profile};
    ZBUIAnimController* anim = nullptr;
};

TEST_F(InfoPanels, TheConfirmPanelPaysItsCostBeforeItsActionAndRefusesWithoutTheCoins) {
    const struct {
        int held;
        int cost;
        // Paying with exactly enough is accepted: 30 for 30 leaves 0, and 100 for 30 leaves 70.
        // With 10 for 30 the action does not run, the 10 coins stay and the panel remains open
        // with one warning.
        bool accepted;
    } cases[] = {{100, 0, true}, {100, 30, true}, {30, 30, true}, {10, 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " for " << c.cost);
        engine::LogCapture log;
        profile.inventory.SetCurrency(CurrencyTypes::Coins, c.held);
        ZBUIButton *back, *accept;
        auto* info = Make<ZBUIGenericInfoPanel>(back, accept);
        info->backButton = back;
        info->acceptButton = accept;
        int ran = 0;
        info->OpenPanel([&ran] { ++ran; }, {}, c.cost);
        // No player is passed in: OpenPanel takes the profile that ScopedCurrent made current.
        EXPECT_EQ(info->player, &profile);
        EXPECT_EQ(info->coinsCost, c.cost);
        accept->OnClick();
        info->Tick(0.1f);
        EXPECT_EQ(ran, c.accepted ? 1 : 0);
        EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), c.accepted ? c.held - c.cost : c.held);
        EXPECT_EQ(info->gameObject()->activeSelf(), !c.accepted);  // closed at once: no fade time
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Not enough coins, still works only to test"),
                  c.accepted ? 0 : 1);
    }
}

TEST_F(InfoPanels, TheConfirmPanelsBackButtonClosesWithoutPaying) {
    // 50 coins would cover the cost of 20, so the unchanged balance is due to the back button and
    // not to a refusal.
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 50);
    ZBUIButton *back, *accept;
    auto* info = Make<ZBUIGenericInfoPanel>(back, accept);
    info->backButton = back;
    info->acceptButton = accept;
    bool ran = false;
    info->OpenPanel([&ran] { ran = true; }, {}, 20);
    back->OnClick();
    info->Tick(0.1f);
    EXPECT_FALSE(info->gameObject()->activeSelf());
    info->Tick(0.1f);  // inactive: nothing happens
    EXPECT_FALSE(ran);
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 50);
}

TEST_F(InfoPanels, TheMissingGemsActionLeadsToTheStoreAndTheClipEndsThePanel) {
    ZBUIButton *close, *action;
    auto* gems = Make<ZBUINotEnoughGems>(close, action);
    gems->missingGemsCloseButton = close;
    gems->missingGemsActionButton = action;
    // This panel closes through the animation controller, so the one Make added has to be assigned
    // before OpenPanel.
    gems->zbUiAnimController = anim;
    int ran = 0, store = 0;
    gems->openGemsStore = [&store] { ++store; };
    gems->OpenPanel([&ran] { ++ran; });
    action->OnClick();
    gems->Tick(0.1f);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(store, 1);
    // No disappear clip in this fixture: the close finishes at once.
    EXPECT_FALSE(gems->gameObject()->activeSelf());
    EXPECT_EQ(gems->panelComp->targetTransitionLevel, 1.0f);  // its panel was not closed
}

TEST_F(InfoPanels, TheMissingGoldPanelShowsTheAmountsAndItsActionRuns) {
    ZBUIButton *close, *action;
    auto* gold = Make<ZBUINotEnoughGoldPanel>(close, action);
    gold->missingGoldCloseButton = close;
    gold->missingGoldActionButton = action;
    auto* missing = engine::GameObject::Create("Missing")->AddComponent<engine::ui::Text>();
    auto* price = engine::GameObject::Create("Price")->AddComponent<engine::ui::Text>();
    gold->missingGoldAmountTxt = missing;
    gold->gemsCostAmountInButtonTxt = price;
    bool ran = false;
    gold->OpenPanel(120, 3, [&ran] { ran = true; });
    EXPECT_EQ(missing->text, "120");
    EXPECT_EQ(price->text, "3");
    action->OnClick();
    gold->Tick(0.1f);
    EXPECT_TRUE(ran);
    close->OnClick();
    gold->Tick(0.1f);
    // Activity is checked just here, after the close click, so the test does not settle whether
    // the action alone closes the panel.
    EXPECT_FALSE(gold->gameObject()->activeSelf());
}

}  // namespace
