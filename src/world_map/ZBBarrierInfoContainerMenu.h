#pragma once

#include "engine/loc/LocalizedString.h"
#include "menus/ZBMapBuildingPanels.h"
#include "world_map/ZBMapFloatingPanel.h"

class ZBMap3DBarrier;

// The panel over a barrier the map selected: its name, and until it opens the padlock with
// what opens it, or its countdown with the bar and the gem skip. A barrier that opens while
// the panel shows switches it to the open state, and the panel closes on the next frame.
class ZBBarrierInfoContainerMenu : public ZBMapFloatingPanel {
    ZB_TYPE(ZBBarrierInfoContainerMenu, ZBMapFloatingPanel)
public:
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::ui::Text> tittleLockText;  // what opens it
    engine::Ref<engine::GameObject> timerContainer;
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::ui::RectTransform> fillBarRectTransform;
    engine::Ref<ZBUIButton> skipBtn;
    engine::loc::LocalizedString skipWithGemsLocalized{"Map", "SKIP_WITH_GEMS"};
    engine::loc::LocalizedString lockLevelAtLocalized{"Map", "UNLOCK_AT_LEVEL"};
    bool isUnlock = false;  // the panel shows the open state

    void Fields(engine::FieldVisitor& v) override;
    void Init(ZBMap3DBarrier* barrier, float delayToShow);
    // The skip's payment and the barrier's opening, in one call of the rules.
    void Skip();
    ZBMap3DBarrier* CurrBarrier() const;
    const ZBMapPanelView& View() const { return view_; }

protected:
    void Refresh() override;
    void Act() override;
    void Buttons(std::function<void(ZBUIButton&)> each) override;

private:
    ZBMapPanelView view_;
    bool shown_ = false;  // Refresh ran since the show: the open state closes on the next one
};
