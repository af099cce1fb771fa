#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/serialize/TypeName.h"
#include "menus/MenusFwd.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class ZBUIStoreCurrencyPack;
class ZBUIStoreTimedChest;
class GameNotificationsManager;

// One entry of the store: a currency pack, or a free chest whose clock runs in the profile's
// daily or weekly slot (on the device clock, across scenes and sessions).
class ZBUIStoreItem : public engine::Script {
    ZB_TYPE(ZBUIStoreItem, engine::Script)
public:
    engine::Ref<engine::ui::Text> txtAmount;
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Text> txtCost;
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<ZBUIButton> button;
    engine::Ref<engine::ui::CanvasGroup> buttonCanvasGroup;
    float buttonNotReadyAlpha = 0.2f;
    engine::Ref<engine::ui::Image> costTypeIcon;
    std::vector<engine::Ref<engine::GameObject>> readyToClaimIndicators;
    engine::Ref<engine::ui::Text> txtTime;
    engine::Ref<engine::GameObject> timerContainer;
    engine::Ref<engine::GameObject> txtTimeCompleted;
    engine::Color defaultNameColor = engine::Color::white;
    engine::Color timerCompletedNameColor{1.0f, 0.85f, 0.3f, 1.0f};
    engine::Ref<engine::ui::Image> frameImage;
    engine::Ref<engine::ui::Image> buttonImage;
    engine::Color goldPackColor{0.95f, 0.78f, 0.25f, 1.0f};
    engine::Color gemPackColor{0.35f, 0.75f, 0.95f, 1.0f};

    int playerDataIndex = -1;  // 0 daily slot, 1 weekly slot, -1 none
    engine::Ref<ZBUIStoreCurrencyPack> packData;
    engine::Ref<ZBUIStoreTimedChest> timedData;
    bool hasTimerInProgress = false;
    float timerCompletion = 0.0f;  // elapsed share of the chest's time
    bool isReadyToClaim = false;
    bool justGotClaimed = false;  // for one tick after a claim, for the scripted steps
    bool claimedFlag = false;
    bool alreadySentNotification = false;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBUIStoreCurrencyPack& pack);
    // The reminders go through the store's notifications manager (none: no reminders).
    void Init(ZBUIStoreTimedChest& chest, GameNotificationsManager* reminders);
    void Tick(float deltaTime);
    void UpdateTimer();
    void ContinueTimer() { UpdateTimer(); }
    void StartTimer();
    void SetReadyToClaim();
    void Claimed();
    bool HasNotifications() const { return !hasTimerInProgress; }
    // Ms left on the clock; 0 when ready or without a slot.
    int64_t RemainingMillis() const;

private:
    void CancelReminder();
    void SendReminder();

    engine::Ref<GameNotificationsManager> notification_;
};
