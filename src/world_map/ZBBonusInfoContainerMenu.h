#pragma once

#include "engine/loc/LocalizedString.h"
#include "menus/ZBMapBuildingPanels.h"
#include "world_map/ZBMapFloatingPanel.h"

class ZB3DMapBonus;

// The panel over a bonus bridge the map selected: what opens it, its countdown, its price to
// build, or once built the storm-cloud bolts left (else the time to a free board). It only
// shows: a tap on the bridge itself builds it or opens its minigame.
class ZBBonusInfoContainerMenu : public ZBMapFloatingPanel {
    ZB_TYPE(ZBBonusInfoContainerMenu, ZBMapFloatingPanel)
public:
    engine::Ref<engine::GameObject> lockContainer;
    engine::Ref<engine::ui::Text> lockDescriptionText;
    engine::Ref<engine::GameObject> timerContainer;
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::ui::RectTransform> timerBarRectransform;
    engine::Ref<engine::GameObject> builtContainer;
    engine::Ref<engine::GameObject> haveOportunitiesContainer;
    engine::Ref<engine::ui::Text> oportunitiesCountText;
    engine::Ref<engine::GameObject> doesntHaveOportunitiesContainer;
    engine::Ref<engine::ui::Text> nextOportunitiesTimeText;
    engine::loc::LocalizedString bridgeTittleLocalized{"Map", "BRIDGE"};
    engine::loc::LocalizedString lockLevelAtLocalized{"Map", "BRIDGE_UNLOCK_AT_LEVEL"};
    engine::loc::LocalizedString buildPanelDescriptionLocalized{"Map", "BRIDGE_BUILD_DESCRIPTION"};
    engine::loc::LocalizedString buildingLocalized{"Map", "BUILDING"};
    engine::loc::LocalizedString nextBoardLocalized{"Map", "NEW_BOARD_IN"};

    void Fields(engine::FieldVisitor& v) override;
    void Init(ZB3DMapBonus* bonus, float delayToShow);
    ZB3DMapBonus* CurrentBonus() const;
    const ZBMapPanelView& View() const { return view_; }

protected:
    void Refresh() override;

private:
    ZBMapPanelView view_;
};
