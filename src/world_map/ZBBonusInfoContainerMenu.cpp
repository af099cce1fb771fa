/*
 * Draws the floating panel of a bonus bridge and changes nothing on a press. Refresh ticks the
 * bridge, builds a view of it for the same moment, and lets the view's phase choose the title, the
 * section shown and the texts inside it. Init only picks the bridge and opens the panel.
 */
#include "world_map/ZBBonusInfoContainerMenu.h"

#include "core/ZBTime.h"
#include "engine/serialize/Register.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/map/ZBMapBuildings.h"
#include "world_map/ZBMap3DItem.h"

ZB_REGISTER_COMPONENT(ZBBonusInfoContainerMenu);

using engine::ui::SetShown;
using engine::ui::SetText;
using namespace ZBMapPanelParts;
using Phase = ZBBuildingPhase;

// The localized strings are not visited here; their tables and keys come from the defaults in the
// class.
void ZBBonusInfoContainerMenu::Fields(engine::FieldVisitor& v) {
    ZBMapFloatingPanel::Fields(v);
    ZB_FIELD(v, lockContainer);
    ZB_FIELD(v, lockDescriptionText);
    ZB_FIELD(v, timerContainer);
    ZB_FIELD(v, timerText);
    ZB_FIELD(v, timerBarRectransform);
    ZB_FIELD(v, builtContainer);
    ZB_FIELD(v, haveOportunitiesContainer);
    ZB_FIELD(v, oportunitiesCountText);
    ZB_FIELD(v, doesntHaveOportunitiesContainer);
    ZB_FIELD(v, nextOportunitiesTimeText);
}

ZB3DMapBonus* ZBBonusInfoContainerMenu::CurrentBonus() const { return dynamic_cast<ZB3DMapBonus*>(Building()); }

void ZBBonusInfoContainerMenu::Init(ZB3DMapBonus* bonus, float delayToShow) {
    // A bridge without data is refused before Open, so the panel stays as it was.
    if (!bonus || !bonus->bonusData) return;
    Open(bonus, delayToShow);
}

void ZBBonusInfoContainerMenu::Refresh() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    ZB3DMapBonus* item = CurrentBonus();
    const ScriptableBonus3DMapData* bridge = item ? item->bonusData.Get() : nullptr;
    if (!profile || !bridge) return;
    const int64_t now = ZBTime::NowMillis();
    // What waiting did, as the map's frame writes it: an ended wait shows as ended.
    item->TickBuilding(*profile, now);
    // Built after the tick and from the same clock reading, so the phase and the seconds left
    // agree with what the tick has just written.
    view_ = ZBMapBuildingPanels::Bridge(*profile, *bridge, now);
    const Phase phase = view_.phase;
    // A paid build shows no section; its time left stands in the title.
    SetText(tittleText, phase == Phase::Building
                            ? buildingLocalized.GetLocalizedString(ZBTime::GetTimeSpanAsString(static_cast<int32_t>(
                                  ZBMapBuildings::BridgeBuild(*profile, *bridge).SecondsLeft(now))))
                            : bridgeTittleLocalized.GetLocalizedString());
    // Locked and Ready share one section; the switch below fills its text with the level that
    // opens the bridge or with the price to build it. The three sections exclude each other, as
    // each phase turns on one at most.
    SetShown(lockContainer, phase == Phase::Locked || phase == Phase::Ready);
    SetShown(timerContainer, phase == Phase::CountingDown);
    SetShown(builtContainer, phase == Phase::Claimed);
    switch (phase) {
    // As on the barrier's panel, the level is shown one higher than stored: a lockLevel of 9 reads
    // as 10.
    case Phase::Locked:
        // A condition that names no level leaves its number unfilled.
        SetText(lockDescriptionText, view_.lockLevel >= 0 ? lockLevelAtLocalized.GetLocalizedString(view_.lockLevel + 1)
                                                          : lockLevelAtLocalized.GetLocalizedString());
        break;
    case Phase::Ready: SetText(lockDescriptionText, buildPanelDescriptionLocalized.GetLocalizedString(bridge->costToBuild)); break;
    case Phase::CountingDown:
        SetText(timerText, ZBTime::GetTimeSpanAsString(static_cast<int32_t>(view_.secondsLeft)));
        SetFill(timerBarRectransform, view_.fill);
        break;
    case Phase::Claimed: {
        // With 3 bolts the count reads "3". With 0 the other container shows instead, and
        // secondsLeft, which is the countdown's time in the phase above, is here the time to the
        // next board.
        const bool bolts = view_.bolts > 0;
        SetShown(haveOportunitiesContainer, bolts);
        SetShown(doesntHaveOportunitiesContainer, !bolts);
        if (bolts)
            SetText(oportunitiesCountText, std::to_string(view_.bolts));
        else
            SetText(nextOportunitiesTimeText,
                    nextBoardLocalized.GetLocalizedString(ZBTime::GetTimeSpanAsString(static_cast<int32_t>(view_.secondsLeft))));
        break;
    }
    // Building ends here, since its title already holds all it shows.
    default: break;
    }
}
