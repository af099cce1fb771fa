#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "profile/ProfileFwd.h"
#include "profile/catalogue/ScriptableStormCloudsMinigame.h"

class ZBUIButton;
class ZBUiPanel;

// One cloud of the board: a button while hidden, its reward and amount once revealed.
class UICloudButton : public engine::Script {
    ZB_TYPE(UICloudButton, engine::Script)
public:
    engine::Ref<ZBUIButton> cloudBtn;
    engine::Ref<engine::ui::Image> cloudRewardImg;
    engine::Ref<engine::ui::Text> txtQty;
    engine::Ref<engine::GameObject> cloudLook;  // the cloud itself, shown while hidden
    RewardOption rewardOption;

    void Fields(engine::FieldVisitor& v) override;
    void Repaint(const ScriptableStormCloudsMinigame& minigame);
};

// The storm-cloud window of a built bonus bridge: the bridge's board of nine clouds, its bolts,
// the gem offer when out of bolts or out of clouds, and the reward popup after each reveal.
// The board lives in the profile; the window only shows it and sends the player's taps to the
// minigame's rules, one reveal at a time.
class UIStormCloudsMinigame : public engine::Script {
    ZB_TYPE(UIStormCloudsMinigame, engine::Script)
public:
    static constexpr const char* kTemplateName = "UI/StormClouds";

    engine::Ref<ZBUiPanel> zbUiPanel;
    std::vector<engine::Ref<UICloudButton>> uiCloudButtons;  // one per board position
    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtHelp;
    engine::Ref<engine::ui::Text> txtPlayerThunders;
    engine::Ref<engine::GameObject> gemsWarningContainer;
    engine::Ref<engine::ui::Text> txtGemsWarning;  // more bolts, or a new board
    engine::Ref<engine::ui::Text> txtGemsWarningPrice;
    engine::Ref<engine::ui::Text> txtRefreshTime;
    engine::Ref<ZBUIButton> gemsWarningBtn;
    engine::Ref<engine::GameObject> rewardPopup;
    engine::Ref<engine::ui::Text> txtPopupReward;
    engine::Ref<engine::ui::Image> popupRewardImg;
    engine::Ref<ZBUIButton> continueBtn;
    engine::Ref<ZBUIButton> closeBtn;
    engine::loc::LocalizedString titleLocalized;
    engine::loc::LocalizedString helpLocalized;
    engine::loc::LocalizedString continueLocalized;
    engine::loc::LocalizedString boltsLocalized;        // {0} bolts left
    engine::loc::LocalizedString getMoreBoltsLocalized;
    engine::loc::LocalizedString refreshCloudsLocalized;
    engine::loc::LocalizedString refreshInLocalized;    // {0} time to the new board
    engine::Color discountThunderTxtColor{0.9f, 0.25f, 0.2f, 1.0f};  // a price the player cannot pay

    engine::Ref<ScriptableStormCloudsMinigame> scriptableStormCloudsMinigame;
    std::string bridgeId;          // the open board's bridge
    bool canContinue = false;
    float popupTime = 0.0f;        // seconds the reward popup has shown
    int overrideForNextReward = -1;  // a board position, or -1
    int reveals = 0;               // reveals since the window was made

    void Fields(engine::FieldVisitor& v) override;

    // Made from its template under the menu's canvas, closed.
    static UIStormCloudsMinigame* Create(engine::Transform* parent);

    // Opens the bridge's board (dealt when it has none).
    void RunUIMinigame(const ScriptableBonus3DMapData& bridge);
    // Each frame while open: a board past its refresh is dealt again, then the taps.
    void Tick(float deltaTime);
    void RepaintWindow();
    void OnSelectCloud(int position);
    void OnPressGemsWarningBtn();
    void OnPressContinue();
    void CloseMinigame();
    bool IsOpen() const;
    // The open board, or null.
    StormCloudRewardsOptions* Board();

    // The next cloud tapped gives this reward; warns when the board has none such.
    void ForceRewardOnNextClick(engine::DataAsset* reward);

private:
    void ShowPopup(const ScriptableStormCloudsMinigame::Reveal& reveal);
};
