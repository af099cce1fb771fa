#pragma once

#include "engine/loc/LocalizedString.h"
#include "menus/ZBMapBuildingPanels.h"
#include "world_map/ZBMapFloatingPanel.h"

class ZBMap3DChest;

// The panel over a map chest the map selected, in one of its four states: locked (what opens
// it), counting down (the time left, its bar and the gem skip; the last minute is free),
// claimable (Claim, which runs the map's open-chest sequence) and claimed.
class ZBChestInfoContainerMenu : public ZBMapFloatingPanel {
    ZB_TYPE(ZBChestInfoContainerMenu, ZBMapFloatingPanel)
public:
    using State = ZBMapPanelView::ChestState;

    State currentState = State::Locked;
    engine::Ref<engine::GameObject> lockContainer;
    engine::Ref<engine::ui::Text> lockedText;
    engine::Ref<engine::GameObject> unlockContainer;
    float bigTopNormalValue = 0.0f;  // top offsets of the unlock section: big leaves room for the timer
    float smallTopNormalValue = 0.0f;
    bool isSmallNormalContainer = false;
    engine::Ref<engine::GameObject> timerContainer;
    engine::Ref<engine::ui::RectTransform> fillBar;
    engine::Ref<engine::ui::Text> timerText;
    engine::Ref<engine::GameObject> claimContainer;
    engine::Ref<ZBUIButton> claimButton;
    engine::Ref<ZBUIButton> skipBtn;
    engine::loc::LocalizedString skipWithGemsLocalized{"Map", "SKIP_WITH_GEMS"};
    engine::loc::LocalizedString lockLevelAtLocalized{"Map", "UNLOCK_AT_LEVEL"};
    engine::loc::LocalizedString chestTittleLocalized{"Map", "CHEST"};
    engine::loc::LocalizedString claimedLocalized{"Map", "CLAIMED"};

    void Fields(engine::FieldVisitor& v) override;
    void Init(ZBMap3DChest* chest, float delayToShow);
    void Skip();
    ZBMap3DChest* CurrChest() const;
    const ZBMapPanelView& View() const { return view_; }

protected:
    void Refresh() override;
    void Act() override;
    void OnHide() override;
    void Buttons(std::function<void(ZBUIButton&)> each) override;

private:
    ZBMapPanelView view_;
};
