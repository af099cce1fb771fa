#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/random/Random.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "menus/MenusFwd.h"
#include "menus/ZBUiQuestBase.h"
#include "profile/ZBQuestBoard.h"
#include "profile/ZBQuestTypes.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Canvas;
class Image;
class Text;
}
class ZBQuestBars;
class ZBAppContext;
class GameNotificationsManager;
class ZBQuestReward;
class ZBUIPawnStage;
struct ZBQuestInventoryChallenge;

// The main menu's quest window: the current god's challenges as bars, the big chest that the
// claimed ones fill, the countdown to the next choice and the paid early one. The menu ticks it
// every frame, open or not; a claim is one transaction and pays once whatever is tapped.
class ZBUiQuestController : public ZBUiQuestBase {
    ZB_TYPE(ZBUiQuestController, ZBUiQuestBase)
public:
    int32_t numDailyQuests = 3;
    engine::Ref<ZBUIButton> questRefresherButton;
    engine::Ref<ZBUIButton> questRefresherCloseButton;
    engine::Ref<ZBUIButton> questRefresherConfirmButton;
    engine::Ref<engine::ui::Text> questRefreshValue;
    engine::Ref<engine::ui::Text> questRefreshConfirmValue;
    engine::Ref<engine::ui::Text> questRefreshTimer;
    engine::Ref<engine::GameObject> questRefresherConfirmBG;
    engine::Ref<engine::GameObject> questRefresherConfirm;
    engine::Ref<engine::GameObject> notEnoughGemsNotice;  // in the confirmation, when no gems panel
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Image> background;  // takes the god's background sprite
    engine::loc::LocalizedString titleFormat;  // {0}: the god's name
    engine::loc::LocalizedString timerFormat;  // {0}: the time left
    std::vector<engine::Ref<ZBQuestBars>> QuestBars;
    engine::Ref<ZBQuestBars> bigChestBar;
    engine::Ref<engine::GameObject> resetQuestDialog;
    engine::Ref<ZBUIButton> closeButton;
    int32_t numChallenges = 0;
    bool active = false;
    engine::Ref<ZBQuestReward> zbQuestReward;
    engine::Ref<ZBUIAnimController> zbUiAnimController;
    engine::Ref<engine::GameObject> window;  // what Activate shows; this object when unset
    bool haveQuestToClaim = false;
    engine::loc::LocalizedString unclaimQuestTittleNotification;
    engine::loc::LocalizedString unclaimQuestDescriptionNotification;
    int32_t timeToSendNotification = 30;
    float currTimeToSendNotification = 30.0f;
    // The god figure: idles from Activate, and every timeBetweenAnimations seconds while the
    // window is open plays one of animations at random. With godStage set and no player, the
    // player is the one under the stage's "God" holder.
    engine::Ref<engine::AnimationPlayer> zeusAnimPlayer;
    engine::ClipTransition zeusIdle;
    std::vector<engine::ClipTransition> animations;
    float timeBetweenAnimations = 6.0f;
    float timer = 0.0f;
    engine::Ref<ZBUIPawnStage> godStage;
    // The not-enough-gems panel shows on the pop-up canvas through this window's UI camera;
    // the canvas's own camera is kept meanwhile and given back when the window closes.
    engine::Ref<engine::Camera> ownUICamera;
    engine::Ref<engine::ui::Canvas> popUpCanvas;
    engine::Ref<engine::Camera> prevPopUpCamera;
    // Hidden while the store's chest opener shows a chest over the open window (its own big
    // chest, say), so nothing of it shows through the opener's shade; back once it is done.
    std::vector<engine::Ref<engine::GameObject>> containers;
    bool isShowingChest = false;

    void Fields(engine::FieldVisitor& v) override;

    // The main menu hands the window its application as it opens: the quests are its loaded
    // profile's and the claim reminders its notifications (none in a window no menu opened).
    void SetApplication(ZBAppContext& app) { app_ = &app; }
    void Activate();
    void Tick(float deltaTime);
    void CloseThisWindow();
    void SetupQuestData();
    void UpdateBars();
    void UpdateTimer();
    void ClearQuests();
    void GetRandomBarsData();
    void InitRewards();
    bool CheckCurrentSpell(int32_t spell) const;
    ZBQuestBars* GetQuestBtnByQuestType(QuestChallenge questId) const;
    // The challenge whose reward panel is open, or null.
    ZBQuestInventoryChallenge* ChallengeToClaim() const;
    bool IsRewardPanelOpen() const;
    void SetEnabledContainers(bool enabled);

private:
    void EnableQuestReward(QuestRewardScriptable* reward, int starAmount);
    void HideRewardPanel();
    void CheckCanClaimQuest(float deltaTime);
    void CheckButtonChestInBars();
    // Opens a chest reward in the store's opener and pays it through claim.
    void ClaimChest(const QuestRewardScriptable& reward, int32_t stars,
                    const std::function<bool(const ZBQuestBoard::ChestPay&)>& claim);
    void CheckRewardsButtons();
    void CheckRefreshButton();
    void ShowRefreshConfirm(bool shown);
    float Multiplier(const QuestRewardScriptable& reward) const;
    engine::AnimationPlayer* GodPlayer();
    void TickGod(float deltaTime);
    void WatchChest();
    // Only one a running game has made: a claim never makes the manager.
    GameNotificationsManager* Reminders() const;

    // By kind, not by pointer: the god's challenges may be cleared or grow while it is open.
    QuestChallenge challengeToClaim_ = QuestChallenge::LetXPawnsFallToTheWater;
    bool hasChallengeToClaim_ = false;
    bool warnedNoGod_ = false;
    bool renewing_ = false;  // SetupQuestData and UpdateTimer call each other
    bool storedPopUpCamera_ = false;  // prevPopUpCamera holds the canvas's own camera
    // The god's picks, a stream of their own so the window moves no other draw.
    engine::RandomStream looks_{0x60D5u};
};
