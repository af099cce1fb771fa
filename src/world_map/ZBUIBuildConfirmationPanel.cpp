/*
 * Runs a map popup that either asks for coins for a build or explains a lock. Both open calls
 * store what the popup will act on and then show it. Tick polls the buttons and runs the accept
 * action when the coins are there; otherwise it hands the shortfall to the gold offer and closes.
 * That offer calls back into AcceptUpgradeWithGems, which relies on buildAction, coinsCost and
 * analyticsBuildId still holding what the last open call stored.
 */
#include "world_map/ZBUIBuildConfirmationPanel.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/ui/RectTransform.h"
#include "menus/ZBUIAnimController.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiPanel.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpellLevelUp.h"
#include "profile/economy/ZBStoreData.h"
#include "profile/map/ZBMapBuildings.h"

ZB_REGISTER_COMPONENT(ZBUIBuildConfirmationPanel);

void ZBUIBuildConfirmationPanel::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, panelComp);
    ZB_FIELD(v, backButton);
    ZB_FIELD(v, buildButton);
    ZB_FIELD(v, tittle);
    ZB_FIELD(v, description);
    ZB_FIELD(v, zbUiAnimController);
}

bool ZBUIBuildConfirmationPanel::IsOpen() const { return gameObject() && gameObject()->activeSelf(); }

void ZBUIBuildConfirmationPanel::Show() {
    gameObject()->SetActive(true);
    if (ZBUIAnimController* anim = zbUiAnimController.Get()) anim->Appear();
    if (ZBUiPanel* panel = panelComp.Get()) panel->OpenPanel(false);
}

// With an animation controller, hiding is left to Disappear; this method clears the active flag
// that IsOpen reads only when there is no controller.
void ZBUIBuildConfirmationPanel::Close() {
    if (ZBUIAnimController* anim = zbUiAnimController.Get())
        anim->Disappear();
    else
        gameObject()->SetActive(false);
}

void ZBUIBuildConfirmationPanel::OpenPanelBuild(const std::string& analyticBuildId,
                                                const engine::loc::LocalizedString& tittleLoc,
                                                const engine::loc::LocalizedString& descriptionLoc,
                                                std::function<bool()> acceptAction, int32_t cost) {
    buildAction = std::move(acceptAction);
    coinsCost = cost;
    analyticsBuildId = analyticBuildId;
    // Reads coinsCost, so the new cost has to be stored first.
    GetGoldCostInGems();
    if (engine::ui::Text* t = tittle.Get()) t->SetText(tittleLoc.GetLocalizedString());
    if (engine::ui::Text* t = description.Get()) t->SetText(descriptionLoc.GetLocalizedString(cost));
    // The lock variant hid it and centred the back button alone.
    if (ZBUIButton* b = buildButton.Get()) b->gameObject()->SetActive(true);
    CentreBackButton(false);
    Show();
}

void ZBUIBuildConfirmationPanel::OpenPanelLock(const std::string& analyticBuildId,
                                               const engine::loc::LocalizedString& tittleLoc,
                                               const std::string& descriptionString) {
    // A null action makes Tick and AcceptUpgradeWithGems return before any payment, so the cost
    // left from an earlier build opening is not used.
    buildAction = nullptr;
    analyticsBuildId = analyticBuildId;
    if (engine::ui::Text* t = tittle.Get()) t->SetText(tittleLoc.GetLocalizedString());
    if (engine::ui::Text* t = description.Get()) t->SetText(descriptionString);
    if (ZBUIButton* b = buildButton.Get()) b->gameObject()->SetActive(false);
    CentreBackButton(true);
    Show();
}

void ZBUIBuildConfirmationPanel::CentreBackButton(bool centred) {
    ZBUIButton* back = backButton.Get();
    auto* rect = back ? back->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return;
    // The x is recorded once, before the first write. With a button placed at -120, a lock opening
    // stores -120 and writes 0, and the next build opening puts -120 back; recording again after
    // centring would store 0.
    if (!backPlaced_) {
        backX_ = rect->anchoredPosition.x;
        backPlaced_ = true;
    }
    rect->anchoredPosition.x = centred ? 0.0f : backX_;
}

void ZBUIBuildConfirmationPanel::GetGoldCostInGems() {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const int32_t held = profile ? profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins) : 0;
    // Negative when the player holds more than the cost: 500 against 600 gives -100 and 0 gems,
    // while 500 against 320 gives 180 missing coins to price.
    missingGold = coinsCost - held;
    const ZBStoreData* store = ZBStoreData::Get();
    gemsToSpend = missingGold > 0 ? ZBSpellLevelUp::GemsForMissingCoins(missingGold, store ? store->gemValueInGold : 0.0f)
                                  : 0;
}

void ZBUIBuildConfirmationPanel::Tick(float deltaTime) {
    if (!IsOpen()) return;
    if (ZBUiPanel* panel = panelComp.Get()) panel->Tick(deltaTime);
    // The click is read before the tutorial flag is tested, so a click on a blocked back button is
    // still read in this tick.
    if (ZBUIButton* b = backButton.Get(); b && b->CheckIfClicked() && !blockCloseByTutorial) Close();
    ZBUIButton* build = buildButton.Get();
    if (!build || !build->CheckIfClicked() || !buildAction) return;
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    // Holding exactly the cost is enough. Without a profile the code goes on to the offer, with
    // the whole cost counted as missing.
    if (profile && profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins) >= coinsCost) {
        // A refused payment keeps the popup open.
        if (!buildAction()) return;
        Close();
        return;
    }
    GetGoldCostInGems();
    if (openNotEnoughGold) openNotEnoughGold(missingGold, gemsToSpend, [this] { AcceptUpgradeWithGems(); });
    Close();
}

void ZBUIBuildConfirmationPanel::AcceptUpgradeWithGems() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile || !buildAction) return;
    // Priced again because the balance may have changed since the offer was opened.
    GetGoldCostInGems();
    if (profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems) < gemsToSpend) {
        Show();
        if (openNotEnoughGems) openNotEnoughGems();
        return;
    }
    const ZBStoreData* store = ZBStoreData::Get();
    // Takes the full cost, not missingGold. Only when it succeeds does the build action run, and
    // that action takes the coins.
    if (!ZBMapBuildings::PayCoinsWithGems(*profile, coinsCost, store ? store->gemValueInGold : 0.0f, analyticsBuildId))
        return;
    buildAction();
}
