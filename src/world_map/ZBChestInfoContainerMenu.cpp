/*
 * Shows the state of the selected map chest and carries out its two buttons. Init accepts a chest
 * that has data and opens the panel; Refresh then brings the building up to date, takes a fresh
 * view of it from the profile and sets sections, texts and bar from that view. Act turns presses
 * into a skip or a claim. The chest is looked up again from the panel's building in each step, so
 * every step copes with having none.
 */
#include "world_map/ZBChestInfoContainerMenu.h"

#include "core/ZBTime.h"
#include "engine/serialize/Register.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBUIButton.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/map/ZBMapBuildings.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMap3DItem.h"

ZB_REGISTER_COMPONENT(ZBChestInfoContainerMenu);

using engine::ui::SetShown;
using engine::ui::SetText;
using namespace ZBMapPanelParts;

void ZBChestInfoContainerMenu::Fields(engine::FieldVisitor& v) {
    ZBMapFloatingPanel::Fields(v);
    ZB_FIELD(v, lockContainer);
    ZB_FIELD(v, lockedText);
    ZB_FIELD(v, unlockContainer);
    ZB_FIELD(v, bigTopNormalValue);
    ZB_FIELD(v, smallTopNormalValue);
    ZB_FIELD(v, timerContainer);
    ZB_FIELD(v, fillBar);
    ZB_FIELD(v, timerText);
    ZB_FIELD(v, claimContainer);
    ZB_FIELD(v, claimButton);
    ZB_FIELD(v, skipBtn);
}

// Null when the panel has no building or its building is not a chest.
ZBMap3DChest* ZBChestInfoContainerMenu::CurrChest() const { return dynamic_cast<ZBMap3DChest*>(Building()); }

// A null chest, or one without data, leaves the panel as it was.
void ZBChestInfoContainerMenu::Init(ZBMap3DChest* chest, float delayToShow) {
    if (!chest || !chest->chestData) return;
    // The first refresh places the unlock section, whatever the last opening left.
    isSmallNormalContainer = false;
    // The offset is set along with the flag because Refresh moves the section only when the flag
    // changes; set apart, the two could disagree and the section would stay misplaced.
    SetTop(unlockContainer, bigTopNormalValue);
    Open(chest, delayToShow);
}

void ZBChestInfoContainerMenu::Buttons(std::function<void(ZBUIButton&)> each) {
    for (const engine::Ref<ZBUIButton>& b : {claimButton, skipBtn})
        if (ZBUIButton* button = b.Get()) each(*button);
}

// Without a profile or chest data it returns before touching anything, so the panel keeps what it
// last showed.
void ZBChestInfoContainerMenu::Refresh() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    ZBMap3DChest* item = CurrChest();
    const ZBChestInMapDefinition* chest = item ? item->chestData.Get() : nullptr;
    if (!profile || !chest) return;
    // One reading of the clock serves both the tick and the view, so they cannot fall on different
    // sides of the moment the wait ends.
    const int64_t now = ZBTime::NowMillis();
    // What waiting did, as the map's frame writes it: an ended wait shows as ended.
    item->TickBuilding(*profile, now);
    view_ = ZBMapBuildingPanels::Chest(*profile, *chest, now);
    currentState = view_.chestState;
    SetText(tittleText, currentState == State::Claimed ? claimedLocalized.GetLocalizedString()
                                                       : chestTittleLocalized.GetLocalizedString());
    // Claimed matches none of these conditions, so all sections and both buttons are hidden and
    // only the title is left.
    SetShown(lockContainer, currentState == State::Locked);
    SetShown(unlockContainer, currentState == State::ShowTimer || currentState == State::CanClaim);
    SetShown(timerContainer, currentState == State::ShowTimer);
    SetShown(skipBtn, currentState == State::ShowTimer);
    SetShown(claimContainer, currentState == State::CanClaim);
    SetShown(claimButton, currentState == State::CanClaim);
    // Claimable: no timer above it, so the section sits higher.
    const bool small = currentState == State::CanClaim;
    if (small != isSmallNormalContainer) {
        SetTop(unlockContainer, small ? smallTopNormalValue : bigTopNormalValue);
        isSmallNormalContainer = small;
    }
    switch (currentState) {
    case State::Locked:
        // Levels are stored from zero and shown from one: a lockLevel of 4 reads as level 5. A
        // negative value means no level to name, and the plain locked text is used.
        SetText(lockedText, view_.lockLevel >= 0 ? lockLevelAtLocalized.GetLocalizedString(view_.lockLevel + 1)
                                                 : engine::loc::LocalizedString{"Map", "LOCKED"}.GetLocalizedString());
        break;
    case State::ShowTimer:
        SetText(timerText, ZBTime::GetTimeSpanAsString(static_cast<int32_t>(view_.secondsLeft)));
        SetFill(fillBar, view_.fill);
        // The price is taken from the view at each refresh, so the label changes to the free text
        // once the price reaches 0.
        if (ZBUIButton* b = skipBtn.Get())
            b->SetBtnText(view_.skipPrice > 0 ? skipWithGemsLocalized.GetLocalizedString(view_.skipPrice)
                                              : engine::loc::LocalizedString{"Map", "SKIP_FREE"}.GetLocalizedString());
        break;
    case State::CanClaim:
        if (ZBUIButton* b = claimButton.Get()) b->SetBtnText(engine::loc::LocalizedString{"Map", "CLAIM"}.GetLocalizedString());
        break;
    default: break;
    }
}

void ZBChestInfoContainerMenu::Act() {
    // Both presses are read before either is acted on, so the skip cannot change what the claim
    // test sees.
    const bool skip = Pressed(skipBtn);
    const bool claim = Pressed(claimButton);
    if (skip) Skip();
    if (!claim) return;
    ZBMap3DChest* item = CurrChest();
    ZB3DWorldMenuController* w = world.Get();
    ZBMap3DController* map = w ? w->map3DController.Get() : nullptr;
    // The map's open-chest sequence claims it once: a second tap finds it claimed.
    if (item && map) map->OpenChest(item);
}

// Works from the profile and the current time rather than from view_, which dates from the last
// refresh: the wait may have ended or the price changed since then.
void ZBChestInfoContainerMenu::Skip() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    ZBMap3DChest* item = CurrChest();
    const ZBChestInMapDefinition* chest = item ? item->chestData.Get() : nullptr;
    if (!profile || !chest) return;
    const int64_t now = ZBTime::NowMillis();
    if (ZBMapBuildings::ChestPhase(*profile, *chest, now) != ZBBuildingPhase::CountingDown) return;
    // A price of 0 passes even with no gems, which is how the free skip gets through. With 5 gems
    // and a price of 8 the callback runs, if one is set, and nothing is spent.
    if (profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems) < ZBMapBuildings::ChestSkipPrice(*profile, *chest, now)) {
        if (openNotEnoughGems) openNotEnoughGems();
        return;
    }
    // The tick runs only after a successful skip and uses the same time, so the map item follows
    // the changed profile without waiting for another update.
    if (ZBMapBuildings::SkipChest(*profile, *chest, now)) item->TickBuilding(*profile, now);
}

void ZBChestInfoContainerMenu::OnHide() {
    if (ZBMap3DChest* chest = CurrChest()) chest->pressed = false;
}
