/*
 * Runs three modal panels that share one pattern: OpenPanel stores a callback, fills the labels it
 * has and activates the object, and Tick then polls the buttons until one is clicked. Only the
 * generic panel spends currency itself; the other two leave any payment to the callback they were
 * given. Tick returns at once on an inactive object, so a panel has to be opened before its
 * buttons do anything.
 */
#include "menus/ZBUIInfoPanels.h"

#include <utility>

#include "core/ZBDebug.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "core/CurrencyTypes.h"
#include "profile/ZBPlayerProfile.h"

ZB_REGISTER_COMPONENT(ZBUIGenericInfoPanel);
ZB_REGISTER_COMPONENT(ZBUINotEnoughGems);
ZB_REGISTER_COMPONENT(ZBUINotEnoughGoldPanel);

namespace {

// A button that is not set counts as not clicked, so Tick can poll it without a check of its own.
bool Clicked(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    return b && b->CheckIfClicked();
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* t = label.Get()) t->SetText(std::move(text));
}

}  // namespace

// ---- Generic confirm ----

void ZBUIGenericInfoPanel::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, panelComp);
    ZB_FIELD(v, backButton);
    ZB_FIELD(v, acceptButton);
    ZB_FIELD(v, tittle);
    ZB_FIELD(v, description);
    ZB_FIELD(v, coinsCost);
    ZB_FIELD(v, tittleLocalized);
}

void ZBUIGenericInfoPanel::OpenPanel(std::function<void()> acceptAction,
                                     const engine::loc::LocalizedString& descriptionLocalized, int cost) {
    // Set before Open, which puts coinsCost into the description.
    coinsCost = cost;
    Open(std::move(acceptAction), descriptionLocalized, tittleLocalized.GetLocalizedString());
}

void ZBUIGenericInfoPanel::OpenPanel(std::function<void()> acceptAction,
                                     const engine::loc::LocalizedString& descriptionLocalized,
                                     const engine::loc::LocalizedString& titleLocalized) {
    // A title that names nothing clears the label, so the title of an earlier opening does not
    // remain.
    Open(std::move(acceptAction), descriptionLocalized,
         titleLocalized.IsEmpty() ? std::string() : titleLocalized.GetLocalizedString());
}

void ZBUIGenericInfoPanel::Open(std::function<void()> acceptAction,
                                const engine::loc::LocalizedString& descriptionLocalized, const std::string& title) {
    confirmAction = std::move(acceptAction);
    // Fetched on each opening; Tick checks and charges this profile, not whichever is current at
    // the click.
    player = ZBPlayerProfile::Get();
    SetLabel(description, descriptionLocalized.GetLocalizedString(coinsCost));
    SetLabel(tittle, title);
    gameObject()->SetActive(true);
    if (ZBUiPanel* panel = panelComp.Get()) panel->OpenPanel(false);
}

void ZBUIGenericInfoPanel::Tick(float deltaTime) {
    if (!gameObject()->activeInHierarchy()) return;
    ZBUiPanel* panel = panelComp.Get();
    if (panel) panel->Tick(deltaTime);
    if (Clicked(backButton) && panel) panel->ClosePanel(false);
    if (!Clicked(acceptButton)) return;
    // Without a profile or with too few coins the click ends here: nothing is spent, the action
    // does not run and the panel stays open. At a cost of 50, 49 coins stop here and 50 go on.
    if (!player || player->inventory.GetCurrencyAmount(CurrencyTypes::Coins) < coinsCost) {
        ZBDebug::New("ZBUIGenericInfoPanel").Warn("Not enough coins, still works only to test");
        return;
    }
    // The payment has to succeed before the action runs; a refused one leaves the panel open.
    if (!player->SpendIfHasCurrency(CurrencyTypes::Coins, coinsCost)) return;
    // Runs after the coins are gone and before the panel closes, so an action that reopened this
    // same panel would see it closed again.
    if (confirmAction) confirmAction();
    if (panel) panel->ClosePanel(false);
}

// ---- Not enough gems ----

void ZBUINotEnoughGems::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, panelComp);
    ZB_FIELD(v, missingGemsCloseButton);
    ZB_FIELD(v, missingGemsActionButton);
    ZB_FIELD(v, zbUiAnimController);
}

void ZBUINotEnoughGems::OpenPanel(std::function<void()> action) {
    // Replaces the callback of the previous opening, so one panel can serve different callers.
    acceptAction = std::move(action);
    gameObject()->SetActive(true);
    if (ZBUIAnimController* anim = zbUiAnimController.Get()) anim->Appear();
    if (ZBUiPanel* panel = panelComp.Get()) panel->OpenPanel(false);
}

void ZBUINotEnoughGems::Tick(float deltaTime) {
    if (!gameObject()->activeInHierarchy()) return;
    ZBUiPanel* panel = panelComp.Get();
    if (panel) panel->Tick(deltaTime);
    ZBUIAnimController* anim = zbUiAnimController.Get();
    if (Clicked(missingGemsCloseButton)) {
        if (anim) anim->Disappear();
        if (panel) panel->ClosePanel(false);
    }
    if (Clicked(missingGemsActionButton)) {
        // Each callback is tested first because calling an empty std::function throws. The
        // caller's action comes first, then the store opens, and the quest window closes last.
        if (acceptAction) acceptAction();
        if (openGemsStore) openGemsStore();
        // Its panel stays open: the disappear clip ends what shows.
        if (anim) anim->Disappear();
        if (closeQuestWindow) closeQuestWindow();
    }
}

// ---- Not enough gold ----

void ZBUINotEnoughGoldPanel::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, panelComp);
    ZB_FIELD(v, missingGoldAmountTxt);
    ZB_FIELD(v, gemsCostAmountInButtonTxt);
    ZB_FIELD(v, missingGoldCloseButton);
    ZB_FIELD(v, missingGoldActionButton);
    ZB_FIELD(v, zbUiAnimController);
}

// Both amounts are only displayed and not kept. No gems are taken here, so charging gemsPrice is
// up to the action.
void ZBUINotEnoughGoldPanel::OpenPanel(int missingGold, int gemsPrice, std::function<void()> action) {
    SetLabel(missingGoldAmountTxt, std::to_string(missingGold));
    SetLabel(gemsCostAmountInButtonTxt, std::to_string(gemsPrice));
    acceptAction = std::move(action);
    gameObject()->SetActive(true);
    if (ZBUIAnimController* anim = zbUiAnimController.Get()) anim->Appear();
    if (ZBUiPanel* panel = panelComp.Get()) panel->OpenPanel(false);
}

void ZBUINotEnoughGoldPanel::Tick(float deltaTime) {
    if (!gameObject()->activeInHierarchy()) return;
    ZBUiPanel* panel = panelComp.Get();
    if (panel) panel->Tick(deltaTime);
    ZBUIAnimController* anim = zbUiAnimController.Get();
    if (Clicked(missingGoldCloseButton)) {
        if (anim) anim->Disappear();
        if (panel) panel->ClosePanel(false);
    }
    // Accepting starts only the disappear animation; ClosePanel is called for the close button
    // alone.
    if (Clicked(missingGoldActionButton)) {
        if (acceptAction) acceptAction();
        if (anim) anim->Disappear();
    }
}
