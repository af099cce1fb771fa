/*
 * Shows a map statue's level, stored gold and next price, and lets the player collect or upgrade.
 * OpenPanel takes the statue and the two actions and fills in what stays fixed while the popup is
 * open; RefreshStore then updates the stored amount and both bars on each open Tick. An upgrade
 * with enough coins goes straight to the accept action. Otherwise the popup closes behind a gem
 * offer, whose accept returns to AcceptUpgradeWithGems and uses the statue, cost and action kept
 * from OpenPanel.
 */
#include "world_map/ZBUIStatuePanel.h"

#include <algorithm>

#include "core/ZBTime.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBUIAnimController.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiPanel.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpellLevelUp.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBStoreData.h"
#include "profile/map/ZBMapBuildings.h"

ZB_REGISTER_COMPONENT(ZBUIStatuePanel);

namespace {

using engine::ui::SetText;

// Moves the bar's right anchor to a fraction of its parent's width, so 0.25 ends it a quarter of
// the way across. The clamp keeps an overfull store, such as 700 of 600, from running past the
// end.
void SetFill(const engine::Ref<engine::ui::RectTransform>& bar, float fill) {
    if (engine::ui::RectTransform* r = bar.Get()) r->anchorMax.x = std::clamp(fill, 0.0f, 1.0f);
}

bool Clicked(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    return b && b->CheckIfClicked();
}

// Returns -1 when there is no profile or no progress entry, so that level + 1 is 0 and points at
// the first price.
int32_t LevelOf(ZBPlayerProfile* profile, const ScriptableStatueData& statue) {
    const ZBStatuesInMapProgress* e = profile ? profile->GetStatueInMapProgressCopy(statue) : nullptr;
    return e ? e->statueLevel : -1;
}

}  // namespace

void ZBUIStatuePanel::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, panelComp);
    ZB_FIELD(v, backButton);
    ZB_FIELD(v, buildButton);
    ZB_FIELD(v, collectButton);
    ZB_FIELD(v, statueIcon);
    ZB_FIELD(v, statueType);
    ZB_FIELD(v, statueLevel);
    ZB_FIELD(v, description);
    ZB_FIELD(v, priceInCoinsText);
    ZB_FIELD(v, currentGoldText);
    ZB_FIELD(v, maxGoldText);
    ZB_FIELD(v, barFillerRectTransform);
    ZB_FIELD(v, barFillerGoldPerTimeRectTransform);
    ZB_FIELD(v, zbUiAnimController);
    ZB_FIELD(v, statueLevelLocalization);
}

bool ZBUIStatuePanel::IsOpen() const { return gameObject()->activeSelf(); }

void ZBUIStatuePanel::Close() {
    if (ZBUIAnimController* anim = zbUiAnimController.Get())
        anim->Disappear();
    else
        gameObject()->SetActive(false);
}

void ZBUIStatuePanel::OpenPanel(std::function<bool()> acceptAction, std::function<void()> collectAction,
                                ZB3DMapStatue* statue) {
    SetFill(barFillerRectTransform, 0.0f);
    SetFill(barFillerGoldPerTimeRectTransform, 0.0f);
    confirmAction = std::move(acceptAction);
    collectGoldAction = std::move(collectAction);
    currentStatue = statue;
    const ScriptableStatueData* data = statue ? statue->statueData.Get() : nullptr;
    // Without statue data the popup is not shown, although the actions and currentStatue have
    // already been replaced.
    if (!data) return;
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const int32_t level = LevelOf(profile, *data);
    // costToUpgrade is indexed by the level being bought. With three prices, level -1 reads entry
    // 0 and level 1 reads entry 2; level 2 gives index 3, which is past the end, so the build
    // button is hidden and the cost is 0. The max keeps a negative number from turning into a huge
    // size_t.
    const size_t next = static_cast<size_t>(std::max(level + 1, 0));
    const bool canUpgrade = next < data->costToUpgrade.size();
    coinsCost = canUpgrade ? data->costToUpgrade[next] : 0;
    if (ZBUIButton* b = buildButton.Get()) b->gameObject()->SetActive(canUpgrade);
    gameObject()->SetActive(true);
    // The results are dropped, so a click reported while opening does not close, collect or build.
    for (const engine::Ref<ZBUIButton>& b : {backButton, buildButton, collectButton})
        if (ZBUIButton* button = b.Get()) button->CheckIfClicked();
    if (ZBUIAnimController* anim = zbUiAnimController.Get()) anim->Appear();
    GetGoldCostInGems();
    if (ZBUiPanel* panel = panelComp.Get()) panel->OpenPanel(false);
    maxGold = ZBStatueYield::AtLevel(*data, level).storage;
    // Levels are stored from 0 and shown from 1; a statue with no entry shows 0.
    SetText(statueLevel, statueLevelLocalization.GetLocalizedString(level + 1));
    SetText(priceInCoinsText, std::to_string(coinsCost));
    SetText(maxGoldText, std::to_string(maxGold));
    // Level -1 is raised to 0, so a statue that is not built yet shows the same material as level
    // 0.
    const size_t at = static_cast<size_t>(std::max(level, 0));
    SetText(statueType, at < data->statueMaterialString.size() ? data->statueMaterialString[at].GetLocalizedString()
                                                               : std::string());
    if (engine::ui::Image* icon = statueIcon.Get(); icon && at < data->statueMaterialSprite.size())
        icon->spriteName = data->statueMaterialSprite[at];
    // Has to come after maxGold is set, because the storage bar divides by it.
    RefreshStore();
}

void ZBUIStatuePanel::RefreshStore() {
    const ZB3DMapStatue* statue = currentStatue.Get();
    const ScriptableStatueData* data = statue ? statue->statueData.Get() : nullptr;
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!data || !profile) return;
    // One time is used for both bars, so the stored amount and the running interval describe the
    // same moment.
    const int64_t now = ZBTime::NowMillis();
    const int32_t stored = ZBMapBuildings::StatueStored(*profile, *data, now);
    SetText(currentGoldText, std::to_string(stored));
    // With 150 stored of 600 the bar is at 0.25. A storage of 0 gives an empty bar instead of a
    // division by zero.
    SetFill(barFillerRectTransform, maxGold > 0 ? static_cast<float>(stored) / static_cast<float>(maxGold) : 0.0f);
    const ZBStatuesInMapProgress* e = profile->GetStatueInMapProgressCopy(*data);
    const ZBStatueYield yield = ZBStatueYield::AtLevel(*data, e ? e->statueLevel : -1);
    SetFill(barFillerGoldPerTimeRectTransform, e ? yield.IntervalFill(e->lastClaimTime, now) : 0.0f);
}

void ZBUIStatuePanel::GetGoldCostInGems() {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const int32_t held = profile ? profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins) : 0;
    // Never negative here: a cost of 400 against 250 held gives 150, and against 500 held gives 0,
    // which also makes the gem price 0.
    missingGold = std::max(0, coinsCost - held);
    const ZBStoreData* store = ZBStoreData::Get();
    gemsToSpend = missingGold > 0 ? ZBSpellLevelUp::GemsForMissingCoins(missingGold, store ? store->gemValueInGold : 0.0f)
                                  : 0;
}

void ZBUIStatuePanel::Tick(float deltaTime) {
    if (!IsOpen()) return;
    if (ZBUiPanel* panel = panelComp.Get()) panel->Tick(deltaTime);
    RefreshStore();
    if (Clicked(backButton)) {
        Close();
        return;
    }
    // Does not return, so a build click in the same tick is still handled, and the coin balance
    // below is read after the collect action has run.
    if (Clicked(collectButton) && collectGoldAction) collectGoldAction();
    if (!Clicked(buildButton) || !confirmAction) return;
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (profile && profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins) >= coinsCost) {
        // A refused payment keeps the popup open.
        if (confirmAction()) Close();
        return;
    }
    GetGoldCostInGems();
    // The offer can be accepted after this call has ended, so the callback holds a Ref and does
    // nothing if the panel is gone by then.
    engine::Ref<ZBUIStatuePanel> self = this;
    if (openNotEnoughGold)
        openNotEnoughGold(missingGold, gemsToSpend, [self] {
            if (ZBUIStatuePanel* panel = self.Get()) panel->AcceptUpgradeWithGems();
        });
    Close();
}

void ZBUIStatuePanel::AcceptUpgradeWithGems() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZB3DMapStatue* statue = currentStatue.Get();
    const ScriptableStatueData* data = statue ? statue->statueData.Get() : nullptr;
    if (!profile || !data || !confirmAction) return;
    // The balance can have changed while the offer was open, so the price is worked out again
    // before the gems are compared with it.
    GetGoldCostInGems();
    if (profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems) < gemsToSpend) {
        if (openNotEnoughGems) openNotEnoughGems();
        return;
    }
    const ZBStoreData* store = ZBStoreData::Get();
    if (!ZBMapBuildings::PayCoinsWithGems(*profile, coinsCost, store ? store->gemValueInGold : 0.0f,
                                          data->statueId))
        return;
    // Reached only after the gem payment succeeded; this action then takes the coins. Its result
    // is not needed, since Tick closed the popup when it made the offer.
    confirmAction();
}
