/*
 * Draws the floating panel of a map barrier and carries out its gem skip. Refresh brings the
 * barrier up to date, builds a view of it from the profile and shows the lock, the countdown or
 * the open state from that view. Act passes a press of the skip button to Skip, which checks the
 * phase and the gems again before it pays. Init must run for each barrier, since it resets the
 * state that tells a first drawing from a later one.
 */
#include "world_map/ZBBarrierInfoContainerMenu.h"

#include "core/ZBTime.h"
#include "engine/serialize/Register.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBUIButton.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/map/ZBMapBuildings.h"
#include "world_map/ZBMap3DItem.h"

ZB_REGISTER_COMPONENT(ZBBarrierInfoContainerMenu);

using engine::ui::SetShown;
using engine::ui::SetText;
using namespace ZBMapPanelParts;

void ZBBarrierInfoContainerMenu::Fields(engine::FieldVisitor& v) {
    ZBMapFloatingPanel::Fields(v);
    ZB_FIELD(v, lockObject);
    ZB_FIELD(v, tittleLockText);
    ZB_FIELD(v, timerContainer);
    ZB_FIELD(v, timerText);
    ZB_FIELD(v, fillBarRectTransform);
    ZB_FIELD(v, skipBtn);
}

// Null when the panel holds no building or one of another type; Refresh and Skip then return
// without a change.
ZBMap3DBarrier* ZBBarrierInfoContainerMenu::CurrBarrier() const { return dynamic_cast<ZBMap3DBarrier*>(Building()); }

void ZBBarrierInfoContainerMenu::Init(ZBMap3DBarrier* barrier, float delayToShow) {
    if (!barrier || !barrier->barrierData) return;
    // isUnlock may still be true from the barrier shown before. Without this reset, a barrier that
    // is already open would hide the panel on its first Refresh instead of being drawn once.
    shown_ = false;
    Open(barrier, delayToShow);
}

void ZBBarrierInfoContainerMenu::Buttons(std::function<void(ZBUIButton&)> each) {
    if (ZBUIButton* b = skipBtn.Get()) each(*b);
}

void ZBBarrierInfoContainerMenu::Refresh() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    ZBMap3DBarrier* item = CurrBarrier();
    const ScriptableBarrierData* barrier = item ? item->barrierData.Get() : nullptr;
    if (!profile || !barrier) return;
    const int64_t now = ZBTime::NowMillis();
    // What waiting did, as the map's frame writes it: an ended wait shows as ended.
    item->TickBuilding(*profile, now);
    view_ = ZBMapBuildingPanels::Barrier(*profile, *barrier, now);
    SetText(tittleText, barrier->barrierName);
    const bool open = view_.phase == ZBBuildingPhase::Claimed;
    // Open already when last drawn: nothing is left to show, the panel goes.
    if (open && isUnlock && shown_) {
        SetShown(timerContainer, false);
        SetShown(lockObject, false);
        Hide();
        return;
    }
    // Written only after the test above, so opening takes two passes: the first finds isUnlock
    // false, draws the open state and sets it; the second finds it true and hides the panel.
    shown_ = true;
    isUnlock = open;
    SetShown(lockObject, !open);
    const bool counting = view_.phase == ZBBuildingPhase::CountingDown;
    SetShown(timerContainer, counting);
    // The level is shown one higher than it is stored: a lockLevel of 4 reads as 5, and 0 as 1. A
    // negative one means no level is named, and the plain locked text is used.
    SetText(tittleLockText, view_.lockLevel >= 0 ? lockLevelAtLocalized.GetLocalizedString(view_.lockLevel + 1)
                                                 : engine::loc::LocalizedString{"Map", "LOCKED"}.GetLocalizedString());
    SetShown(tittleLockText, !counting && !open);
    if (!counting) return;
    SetText(timerText, ZBTime::GetTimeSpanAsString(static_cast<int32_t>(view_.secondsLeft)));
    SetFill(fillBarRectTransform, view_.fill);
    if (ZBUIButton* b = skipBtn.Get()) b->SetBtnText(skipWithGemsLocalized.GetLocalizedString(view_.skipPrice));
}

void ZBBarrierInfoContainerMenu::Act() {
    if (Pressed(skipBtn)) Skip();
}

void ZBBarrierInfoContainerMenu::Skip() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    ZBMap3DBarrier* item = CurrBarrier();
    const ScriptableBarrierData* barrier = item ? item->barrierData.Get() : nullptr;
    if (!profile || !barrier) return;
    // One reading of the clock serves the phase, the price and the payment, so the wait cannot end
    // between these steps.
    const int64_t now = ZBTime::NowMillis();
    // Read afresh: the wait may have ended since the panel drew its price.
    if (ZBMapBuildings::BarrierPhase(*profile, *barrier, now) != ZBBuildingPhase::CountingDown) return;
    // Holding exactly the price is enough: at a price of 30, 30 gems go on to the skip and 29 call
    // openNotEnoughGems, if it is set.
    if (profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems) < ZBMapBuildings::BarrierSkipPrice(*profile, *barrier, now)) {
        if (openNotEnoughGems) openNotEnoughGems();
        return;
    }
    // The item is ticked at once after a paid skip, so the map's barrier need not wait for the
    // next Refresh to take up its new state.
    if (ZBMapBuildings::SkipBarrier(*profile, *barrier, now)) item->TickBuilding(*profile, now);
}
