#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "profile/ProfileFwd.h"
#include "profile/catalogue/ScriptableStormCloudsMinigame.h"

class ZBAudioController;
class ZBUIButton;
class ZBUiPanel;

// A handful of puffs drawn in the window: a burst flies out from the centre and fades (a
// cloud's explosion), a drift bobs about it for as long as it shows (a hidden cloud's wisps).
// Made by the window only when the game is seen: a headless run has none.
class UICloudParticles : public engine::Script {
    ZB_TYPE(UICloudParticles, engine::Script)
public:
    bool burst = true;
    int count = 8;
    float duration = 0.6f;  // a burst's length; a drift's period
    float radius = 120.0f;  // how far the puffs go, in canvas units
    float size = 56.0f;
    std::string sprite = "Models/IconCloud.png";
    engine::Color color = engine::Color::white;

    // A burst from the start (the drift just runs); shows the object.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Made with its puffs under parent.
    static UICloudParticles* Create(engine::Transform* parent, const std::string& name, bool burst, int count,
                                    float duration, float radius, float size, const engine::Color& color);

protected:
    void Update() override;

private:
    void Pose();
    std::vector<engine::Ref<engine::ui::Image>> puffs_;
    float time_ = 0.0f;
    bool playing_ = false;
};

// One cloud of the board: a button while hidden, its reward and amount once revealed.
class UICloudButton : public engine::Script {
    ZB_TYPE(UICloudButton, engine::Script)
public:
    engine::Ref<ZBUIButton> cloudBtn;
    engine::Ref<engine::ui::Image> cloudRewardImg;
    engine::Ref<engine::ui::Text> txtQty;
    engine::Ref<engine::GameObject> cloudLook;  // the cloud itself, shown while hidden
    engine::Ref<UICloudParticles> cloudParticles;  // its wisps, while hidden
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
    engine::Color discountThunderTxtColor{0.9f, 0.25f, 0.2f, 1.0f};  // a price the player cannot pay; a bolt spent
    engine::Color incrementThunderTxtColor{0.45f, 0.9f, 0.4f, 1.0f};  // bolts bought
    // The effects, made only when the game is seen (BuildEffects).
    engine::Ref<UICloudParticles> uiCloudExplosionParticles;
    engine::Ref<ZBAudioController> cloudDissapearAudioController;
    // The bolts' change pops beside their count and fades.
    engine::Ref<engine::GameObject> thunderDiscountAnimator;
    engine::Ref<engine::ui::Text> txtDiscoutValue;

    engine::Ref<ScriptableStormCloudsMinigame> scriptableStormCloudsMinigame;
    std::string bridgeId;          // the open board's bridge
    bool canContinue = false;
    float popupTime = 0.0f;        // seconds the reward popup has shown
    int overrideForNextReward = -1;  // a board position, or -1
    int reveals = 0;               // reveals since the window was made
    int explosions = 0;            // explosions played
    int discountPlays = 0;         // bolt changes shown
    bool revealing = false;        // a reveal's show runs: taps wait

    void Fields(engine::FieldVisitor& v) override;

    // Made from its template under the menu's canvas, closed.
    static UIStormCloudsMinigame* Create(engine::Transform* parent);

    // Opens the bridge's board (dealt when it has none).
    void RunUIMinigame(const ScriptableBonus3DMapData& bridge);
    // Each frame while open: a board past its refresh is dealt again, then the taps.
    void Tick(float deltaTime);
    void RepaintWindow();
    // Starts the reveal of a cloud: the reward is given at once; its explosion, the bolt's
    // "-1" and then the popup (a chest: the chest opener's show) follow.
    void OnSelectCloud(int position);
    void PlayDiscountAnimation(const std::string& text, const engine::Color& color);
    // The particles and the sound: only in a run that is seen or heard.
    void BuildEffects();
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
    engine::Routine RevealShow(int position, ScriptableStormCloudsMinigame::Reveal reveal);
    engine::Routine DiscountPop();
    engine::RoutineHandle selectCloudRoutine;
    engine::RoutineHandle discountRoutine_;
    engine::Vector2 discountHome_;
};
