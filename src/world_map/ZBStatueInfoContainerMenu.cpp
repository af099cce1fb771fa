/*
 * Shows one map statue's state in a floating panel and turns button taps into profile changes.
 * Init opens the panel, OnShow clears what the last opening left, and Refresh rebuilds view_ from
 * the profile and fills the section for its phase. Act rebuilds view_ once more before it hands a
 * tap to Collect, Upgrade or Skip. coinCost links these steps: it must be set before
 * GetGoldCostInGems, which derives missingGold and gemsToSpend from it. When coins are short, the
 * gem offer returns later through a callback into AcceptUpgradeWithGems, which checks phase, price
 * and balance again.
 */
#include "world_map/ZBStatueInfoContainerMenu.h"

#include <algorithm>

#include "core/ZBDebug.h"
#include "core/ZBTime.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBUIButton.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpellLevelUp.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBStoreData.h"
#include "profile/map/ZBMapBuildings.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMaxGoldPanel.h"

ZB_REGISTER_COMPONENT(ZBStatueInfoContainerMenu);

namespace {

using engine::ui::SetText;
using engine::ui::SetShown;
using namespace ZBMapPanelParts;

using Phase = ZBBuildingPhase;

// The cast narrows to 32 bits, so a span has to stay below 2^31 seconds, about 68 years.
std::string Time(int64_t seconds) { return ZBTime::GetTimeSpanAsString(static_cast<int32_t>(seconds)); }

}  // namespace

// The localized strings, the popup callback and the running state are not visited here, so they
// keep their header defaults until code sets them.
void ZBStatueInfoContainerMenu::Fields(engine::FieldVisitor& v) {
    ZBMapFloatingPanel::Fields(v);
    ZB_FIELD(v, builtContainer);
    ZB_FIELD(v, bigTopNormalValue);
    ZB_FIELD(v, smallTopNormalValue);
    ZB_FIELD(v, currentGoldText);
    ZB_FIELD(v, maxGoldText);
    ZB_FIELD(v, goldPerLevelText);
    ZB_FIELD(v, upgradeCostText);
    ZB_FIELD(v, barProgresionRectTransform);
    ZB_FIELD(v, barEachCoinRectTransform);
    ZB_FIELD(v, claimButton);
    ZB_FIELD(v, upgradeButton);
    ZB_FIELD(v, buildingContainer);
    ZB_FIELD(v, bigTopBuildinglValue);
    ZB_FIELD(v, smallTopbuildingValue);
    ZB_FIELD(v, buildingDescriptionText);
    ZB_FIELD(v, buildingBarRectransform);
    ZB_FIELD(v, skipButton);
    ZB_FIELD(v, completeButton);
    ZB_FIELD(v, lockContainer);
    ZB_FIELD(v, lockDescriptionText);
    ZB_FIELD(v, timerContainer);
    ZB_FIELD(v, fillTimerBar);
    ZB_FIELD(v, timerText);
    ZB_FIELD(v, skipFirstTimeButton);
    ZB_FIELD(v, maxGoldPanel);
}

// The cast gives null both when no building is held and when the building is not a statue, so one
// null test covers both cases.
ZB3DMapStatue* ZBStatueInfoContainerMenu::CurrStatue() const { return dynamic_cast<ZB3DMapStatue*>(Building()); }

void ZBStatueInfoContainerMenu::Init(ZB3DMapStatue* statue, float delayToShow) {
    if (!statue) {
        ZBDebug::New("ZBStatueInfoContainerMenu").Error("null Statue");
        return;
    }
    // A statue without data is passed over silently; only a null pointer is logged as an error.
    if (statue->statueData) Open(statue, delayToShow);
}

void ZBStatueInfoContainerMenu::Buttons(std::function<void(ZBUIButton&)> each) {
    // Unassigned buttons are skipped. A button added to the panel has to join this list, or the
    // visitor never receives it.
    for (const engine::Ref<ZBUIButton>& b : {claimButton, upgradeButton, skipButton, completeButton, skipFirstTimeButton})
        if (ZBUIButton* button = b.Get()) each(*button);
}

bool ZBStatueInfoContainerMenu::OnShow() {
    const ZB3DMapStatue* statue = CurrStatue();
    // Leaves before any state is touched, so the id and flags of the last opening survive a
    // refused show.
    if (!statue || !statue->statueData) return false;
    // Kept for the gem payment in AcceptUpgradeWithGems, which passes it along with the purchase.
    analyticsBuildId = statue->statueData->statueId;
    // Both flags are latches: clearing them lets Refresh write each mark to the profile once more
    // in this opening.
    isNew = wasLooked = false;
    // The first refresh places both sections, whatever the last opening left.
    normalPlaced_ = buildingPlaced_ = false;
    SetFill(barProgresionRectTransform, 0.0f);
    return true;
}

std::string ZBStatueInfoContainerMenu::Title(const ScriptableStatueData& statue, int32_t level) const {
    // Levels count from 0, so level 0 takes the first title. With two titles, level 3 falls
    // through to the generic text and shows 4. The clamp makes -1, a statue with no record, use
    // the first title too; unclamped it would become a huge index and miss the table.
    const size_t at = static_cast<size_t>(std::max(level, 0));
    if (at < statue.statueMaterialString.size() && !statue.statueMaterialString[at].IsEmpty())
        return statue.statueMaterialString[at].GetLocalizedString();
    return levelTittleLocalized.GetLocalizedString(level + 1);
}

void ZBStatueInfoContainerMenu::Refresh() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    ZB3DMapStatue* item = CurrStatue();
    const ScriptableStatueData* statue = item ? item->statueData.Get() : nullptr;
    // Without a profile or a statue the panel keeps its last look, and view_ is left as it was.
    if (!profile || !statue) return;
    const int64_t now = ZBTime::NowMillis();
    view_ = ZBMapBuildingPanels::Statue(*profile, *statue, now);
    const ZBMapPanelView& v = view_;
    const ZBStatuesInMapProgress* e = profile->GetStatueInMapProgressCopy(*statue);
    // -1 stands for a statue with no progress record, one below the first level, so the sums on
    // level below still work.
    const int32_t level = e ? e->statueLevel : -1;

    const bool counting = v.phase == Phase::CountingDown;
    // Locked and Ready share one container; only the title and the description differ.
    SetShown(lockContainer, v.phase == Phase::Locked || v.phase == Phase::Ready);
    SetShown(timerContainer, counting);
    SetShown(buildingContainer, v.phase == Phase::Building);
    SetShown(builtContainer, v.phase == Phase::Producing);

    switch (v.phase) {
    case Phase::Locked:
        SetText(tittleText, lockStatueTittleLocalized.GetLocalizedString());
        // lockLevel counts from 0, so 4 is shown as level 5. A negative value means there is no
        // level to name, and the plain locked text is used.
        SetText(lockDescriptionText, v.lockLevel >= 0 ? lockStatueLevelAtLocalized.GetLocalizedString(v.lockLevel + 1)
                                                      : engine::loc::LocalizedString{"Map", "LOCKED"}.GetLocalizedString());
        break;
    // The price is floored at 0 because coinCost feeds both the description and the gem figures
    // worked out at the end of Refresh.
    case Phase::Ready:
        // Unlocked, its first level not built: what it costs.
        coinCost = std::max(v.buildPrice, 0);
        SetText(tittleText, buildPanelTittleLocalized.GetLocalizedString());
        SetText(lockDescriptionText, buildPanelDescriptionLocalized.GetLocalizedString(coinCost));
        break;
    case Phase::CountingDown:
        SetText(tittleText, lockStatueTittleLocalized.GetLocalizedString());
        SetText(timerText, engine::loc::LocalizedString{"Map", "OPENS_IN"}.GetLocalizedString(Time(v.secondsLeft)));
        SetFill(fillTimerBar, v.fill);
        // A skip price of 0 or less gets the free label instead of a gem amount.
        if (ZBUIButton* b = skipFirstTimeButton.Get())
            b->SetBtnText(v.skipPrice > 0 ? skipWithGemsLocalized.GetLocalizedString(v.skipPrice)
                                          : engine::loc::LocalizedString{"Map", "SKIP_FREE"}.GetLocalizedString());
        // The latch keeps this profile write to once per opening, however often Refresh runs.
        if (!wasLooked) {
            profile->SetStatueWasLooked(*statue);
            wasLooked = true;
        }
        break;
    case Phase::Building: {
        // Names the level under construction, counted from 1: no record (-1) gives 1, and a statue
        // at level 0 gives 2.
        SetText(tittleText, buildingTittleLocalized.GetLocalizedString(level + 2));
        // Both tests must hold. If the seconds have run out but the build does not yet report
        // done, the panel still shows the time left, and Complete stays hidden.
        const bool done = v.secondsLeft <= 0 && ZBMapBuildings::StatueBuild(*profile, *statue).Done(now);
        SetText(buildingDescriptionText, done ? completeLocalized.GetLocalizedString()
                                              : engine::loc::LocalizedString{"Map", "TIME_LEFT"}.GetLocalizedString(
                                                    Time(v.secondsLeft)));
        SetFill(buildingBarRectransform, done ? 1.0f : v.fill);
        // Complete and skip exclude each other, so a finished build can no longer be skipped for
        // gems from here.
        SetShown(completeButton, done);
        SetShown(skipButton, v.skipButton && !done);
        if (ZBUIButton* b = skipButton.Get(); b && v.skipButton)
            b->SetBtnText(skipWithGemsLocalized.GetLocalizedString(v.skipPrice));
        // Without a button to show the section sits lower, clear of the empty row.
        const bool small = !v.skipButton && !done;
        // The offset is written only when the layout changes or on the first refresh after a show.
        // A build without a skip button starts at the small offset and moves to the big one when
        // done, because Complete then needs the room.
        if (small != isSmallBuildingContainer || !buildingPlaced_) {
            SetTop(buildingContainer, small ? smallTopbuildingValue : bigTopBuildinglValue);
            isSmallBuildingContainer = small;
            buildingPlaced_ = true;
        }
        break;
    }
    case Phase::Producing: {
        SetText(tittleText, Title(*statue, level));
        // Supplies both the interval bar and the yield text. The bar is full when stored reaches
        // storage, and empty when there is no record to give a last claim time.
        const ZBStatueYield yield = ZBStatueYield::AtLevel(*statue, level);
        SetText(currentGoldText, std::to_string(v.stored));
        SetText(maxGoldText, std::to_string(v.storage));
        SetFill(barProgresionRectTransform, v.fill);
        // A full store waits for its collection: its interval bar stands full.
        SetFill(barEachCoinRectTransform,
                v.stored >= v.storage ? 1.0f : (e ? yield.IntervalFill(e->lastClaimTime, now) : 0.0f));
        SetText(goldPerLevelText, goldPerTimeLocalized.GetLocalizedString(
                                      yield.perInterval, ZBTime::GetTimeSpanAsString(static_cast<double>(yield.intervalSeconds))));
        const bool canUpgrade = v.upgradeButton;
        // Set before the button text and the closing GetGoldCostInGems call, which both read it.
        if (canUpgrade) coinCost = v.buildPrice;
        // The upgrade button carries its price; past the last level the text says why it is gone.
        SetText(upgradeCostText, canUpgrade ? std::string() : maxLevelLocalized.GetLocalizedString());
        if (ZBUIButton* b = upgradeButton.Get(); b && canUpgrade) b->SetBtnText(upgradeCostLocalized.GetLocalizedString(coinCost));
        SetShown(upgradeButton, canUpgrade);
        // The flag holds the small layout, the opposite of canUpgrade, so equal values mean the
        // section sits wrongly. For example, canUpgrade true with the flag true moves it to the
        // big offset and clears the flag.
        if (canUpgrade == isSmallNormalContainer || !normalPlaced_) {
            SetTop(builtContainer, canUpgrade ? bigTopNormalValue : smallTopNormalValue);
            isSmallNormalContainer = !canUpgrade;
            normalPlaced_ = true;
        }
        SetShown(claimButton, true);
        // Nothing stored: Collect shows dimmed and does nothing.
        if (ZBUIButton* b = claimButton.Get()) {
            // Interactability and opacity are written on every refresh in both directions, so the
            // button brightens again as soon as something is stored.
            b->SetButtonInteractable(v.stored > 0);
            if (auto* face = b->GetComponent<engine::ui::Image>()) face->color.a = v.stored > 0 ? 1.0f : 0.45f;
        }
        // Clears the record's new mark the first time the producing statue is seen in this
        // opening; the latch stops repeated writes.
        if (e && e->isNew && !isNew) {
            profile->SetStatueIsNotNew(*statue);
            isNew = true;
        }
        break;
    }
    // Any other phase leaves all four sections hidden, since none of the conditions above matched.
    default: break;
    }
    // The gem offer's numbers follow the price shown.
    GetGoldCostInGems();
}

void ZBStatueInfoContainerMenu::Act() {
    // Every button's click is taken each frame, so none waits for a section to show.
    const bool collect = Pressed(claimButton);
    const bool upgrade = Pressed(upgradeButton);
    const bool skipBuild = Pressed(skipButton);
    const bool complete = Pressed(completeButton);
    const bool skipUnlock = Pressed(skipFirstTimeButton);
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    ZB3DMapStatue* item = CurrStatue();
    const ScriptableStatueData* statue = item ? item->statueData.Get() : nullptr;
    if (!profile || !statue) return;
    const int64_t now = ZBTime::NowMillis();
    // The state may have moved since the last frame's look: each action reads it afresh.
    view_ = ZBMapBuildingPanels::Statue(*profile, *statue, now);
    // A tap counts only if its button belongs to the phase just read. One made as the phase
    // changed is dropped.
    switch (view_.phase) {
    case Phase::CountingDown:
        if (skipUnlock) Skip(*profile, *statue, now, true);
        break;
    case Phase::Building:
        if (skipBuild) Skip(*profile, *statue, now, false);
        if (complete) ZBMapBuildings::AdvanceStatue(*profile, *statue, now);
        break;
    case Phase::Producing:
        // When both were pressed in the same frame Collect wins, and the upgrade tap is lost.
        if (collect) Collect(*profile, *statue, now);
        else if (upgrade) Upgrade(*profile, *statue, now);
        break;
    // The remaining phases take no tap here and also leave out the map update below.
    default: return;
    }
    // What the statue shows on the map follows at once.
    if (collect || upgrade || skipBuild || complete || skipUnlock) item->TickBuilding(*profile, now);
}

void ZBStatueInfoContainerMenu::Collect(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now) {
    const ZBMapBuildings::Outcome out = ZBMapBuildings::CollectStatue(profile, statue, now);
    // Coins fly only for what was really paid out. With given 200 and kept 300, 200 coins fly and
    // the popup opens as well. The dereference relies on Act having already found a statue.
    if (out.given > 0)
        if (ZB3DWorldMenuController* w = world.Get())
            if (ZBMap3DController* map = w->map3DController.Get()) map->FlyCoins(*CurrStatue(), out.given);
    // Capped at the currency's maximum: the rest stays in the statue, and the popup says so.
    if (out.kept > 0 || out.refused == ZBMapBuildings::Refusal::AtMaximum)
        if (ZBMaxGoldPanel* popup = maxGoldPanel.Get()) popup->OpenPanel();
}

void ZBStatueInfoContainerMenu::Upgrade(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now) {
    // Read afresh rather than taken from the last Refresh; a negative cost means there is nothing
    // to buy.
    coinCost = ZBMapBuildings::StatueUpgradeCost(profile, statue);
    if (coinCost < 0) return;
    // An exact match is enough: 500 coins pay for a cost of 500 without the gem offer.
    if (profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins) >= coinCost) {
        ZBMapBuildings::BuildStatue(profile, statue, now);
        return;
    }
    // Must follow the new coinCost, since the offer below passes on the two amounts computed here.
    GetGoldCostInGems();
    // The accept may come long after this call has returned, so the callback holds a Ref and tests
    // it instead of capturing this.
    engine::Ref<ZBStatueInfoContainerMenu> self = this;
    if (openNotEnoughGold)
        openNotEnoughGold(missingGold, gemsToSpend, [self] {
            if (ZBStatueInfoContainerMenu* panel = self.Get()) panel->AcceptUpgradeWithGems();
        });
}

void ZBStatueInfoContainerMenu::Skip(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now,
                                     bool unlock) {
    // The flag chooses which wait is paid off: the unlock countdown or the running build. The
    // price and the skip call must come from the same pair.
    const int32_t price = unlock ? ZBMapBuildings::StatueUnlockSkipPrice(profile, statue, now)
                                 : ZBMapBuildings::StatueBuildSkipPrice(profile, statue, now);
    // A price of 0 passes even with no gems held, so a free skip does not open the gem panel.
    if (profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems) < price) {
        if (openNotEnoughGems) openNotEnoughGems();
        return;
    }
    if (unlock)
        ZBMapBuildings::SkipStatueUnlock(profile, statue, now);
    else
        ZBMapBuildings::SkipStatueBuild(profile, statue, now);
}

void ZBStatueInfoContainerMenu::GetGoldCostInGems() {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const int32_t held = profile ? profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins) : 0;
    // A cost of 1000 with 700 held leaves 300 missing; with 1200 held the -200 is floored to 0,
    // and so is the gem price. Without a profile nothing counts as held, so the whole cost is
    // missing.
    missingGold = std::max(0, coinCost - held);
    const ZBStoreData* store = ZBStoreData::Get();
    gemsToSpend = missingGold > 0 ? ZBSpellLevelUp::GemsForMissingCoins(missingGold, store ? store->gemValueInGold : 0.0f)
                                  : 0;
}

void ZBStatueInfoContainerMenu::AcceptUpgradeWithGems() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    ZB3DMapStatue* item = CurrStatue();
    const ScriptableStatueData* statue = item ? item->statueData.Get() : nullptr;
    if (!profile || !statue) return;
    const int64_t now = ZBTime::NowMillis();
    // An offer accepted late (a second tap, a build started meanwhile) buys nothing.
    const ZBBuildingPhase phase = ZBMapBuildings::StatuePhase(*profile, *statue, now);
    if (phase != Phase::Producing && phase != Phase::Ready) return;
    // Coins and level may have changed while the offer was open, so cost, missing coins and gems
    // are all worked out again from the current profile.
    coinCost = ZBMapBuildings::StatueUpgradeCost(*profile, *statue);
    if (coinCost < 0) return;
    GetGoldCostInGems();
    if (profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems) < gemsToSpend) {
        if (openNotEnoughGems) openNotEnoughGems();
        return;
    }
    const ZBStoreData* store = ZBStoreData::Get();
    // The payment has to succeed before the build starts; if it is refused, nothing is built.
    if (!ZBMapBuildings::PayCoinsWithGems(*profile, coinCost, store ? store->gemValueInGold : 0.0f, analyticsBuildId))
        return;
    ZBMapBuildings::BuildStatue(*profile, *statue, now);
    // This runs from the popup's callback, outside Act, so it has to update the map item and the
    // panel itself.
    item->TickBuilding(*profile, now);
    Refresh();
}
