/*
 * Fills one store item from either a currency pack or a timed chest; whichever Init ran last
 * clears the other data pointer, and the timer code does nothing without a chest. A chest's
 * waiting time is read from a slot in the player profile through ZBStorePurchases, so the item
 * itself only caches progress. Each Tick passes through UpdateTimer, which redraws the countdown,
 * switches the item to ready, and on later ticks hands over to SendReminder. Claimed restarts the
 * slot and begins the cycle again. Init for a chest has to come first, since it binds the slot and
 * supplies the notifications manager.
 */
#include "menus/ZBUIStoreItem.h"

#include <string>

#include "core/ZBTime.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBUIButton.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerLevelProgression.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBStoreData.h"
#include "profile/economy/ZBStorePurchases.h"
#include "services/GameNotificationsManager.h"

ZB_REGISTER_COMPONENT(ZBUIStoreItem);

namespace {

using engine::ui::SetText;

// The free-chest reminder waits until the player has won this level (by index).
constexpr int kReminderLevelIdx = 10;

// An unset reference is skipped, so an item may leave out optional parts.
void ShowItemPart(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// The running timer state (timerCompletion, hasTimerInProgress, playerDataIndex) is not visited
// here; Init for a chest sets it afresh.
void ZBUIStoreItem::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, txtAmount);
    ZB_FIELD(v, txtName);
    ZB_FIELD(v, txtCost);
    ZB_FIELD(v, imgIcon);
    ZB_FIELD(v, button);
    ZB_FIELD(v, buttonCanvasGroup);
    ZB_FIELD(v, buttonNotReadyAlpha);
    ZB_FIELD(v, costTypeIcon);
    ZB_FIELD(v, readyToClaimIndicators);
    ZB_FIELD(v, txtTime);
    ZB_FIELD(v, timerContainer);
    ZB_FIELD(v, txtTimeCompleted);
    ZB_FIELD(v, defaultNameColor);
    ZB_FIELD(v, timerCompletedNameColor);
    ZB_FIELD(v, frameImage);
    ZB_FIELD(v, buttonImage);
    ZB_FIELD(v, goldPackColor);
    ZB_FIELD(v, gemPackColor);
}

void ZBUIStoreItem::Init(ZBUIStoreCurrencyPack& pack) {
    packData = &pack;
    timedData = nullptr;
    SetText(txtAmount, std::to_string(pack.reward));
    SetText(txtName, pack.localizedName.GetLocalizedString());
    if (engine::ui::Image* icon = imgIcon.Get()) icon->spriteName = pack.image;
    // A pack paid in a currency shows that currency's icon beside its price.
    const ZBCurrencyDefinition* costCurrency =
        pack.costType == CurrencyTypes::NONE ? nullptr : ZBCurrencyDefinition::FromCurrencyType(pack.costType);
    // The tint follows what the pack is paid with, not what it gives: a cost in Gems takes
    // gemPackColor, and any other cost, NONE included, takes goldPackColor.
    const engine::Color tint = pack.costType == CurrencyTypes::Gems ? gemPackColor : goldPackColor;
    if (engine::ui::Image* frame = frameImage.Get()) frame->color = tint;
    if (engine::ui::Image* b = buttonImage.Get()) b->color = tint;
    if (engine::ui::Image* icon = costTypeIcon.Get()) {
        icon->gameObject()->SetActive(costCurrency != nullptr);
        if (costCurrency) icon->spriteName = costCurrency->icon;
    }
    SetText(txtCost, std::to_string(static_cast<int>(pack.cost)));
    if (ZBUIButton* b = button.Get()) b->Init();
}

// Binds the chest to its profile slot, then calls UpdateTimer so the item shows the right state
// before its first Tick. timerCompletion has to go back to 0 here, because UpdateTimer measures
// time only while it is below 1.
void ZBUIStoreItem::Init(ZBUIStoreTimedChest& chest, GameNotificationsManager* reminders) {
    timedData = &chest;
    packData = nullptr;
    SetText(txtName, chest.localizedName.GetLocalizedString());
    SetText(txtTime, "");
    timerCompletion = 0.0f;
    hasTimerInProgress = false;
    if (engine::ui::Image* icon = imgIcon.Get()) icon->spriteName = chest.image;
    for (const auto& indicator : readyToClaimIndicators) ShowItemPart(indicator, false);

    // Without a profile the slot stays kNoSlot and no timer runs, which also keeps SendReminder
    // and CancelReminder from acting.
    playerDataIndex = ZBStorePurchases::kNoSlot;
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet()) {
        playerDataIndex = ZBStorePurchases::BindTimedChestSlot(*profile, chest.id, ZBTime::NowMillis());
        hasTimerInProgress = playerDataIndex != ZBStorePurchases::kNoSlot;
    }
    // The first manager given is kept; a later Init does not replace it.
    if (!notification_) notification_ = reminders;
    if (ZBUIButton* b = button.Get()) b->Init();
    UpdateTimer();
}

void ZBUIStoreItem::Tick(float /*deltaTime*/) {
    UpdateTimer();
    // claimedFlag outlives the Tick after a claim and falls on the next: the first Tick sets
    // justGotClaimed, the second clears both. Code that runs between ticks can therefore still see
    // the claim.
    if (claimedFlag) {
        if (justGotClaimed) {
            justGotClaimed = false;
            claimedFlag = false;
        } else {
            justGotClaimed = true;
        }
    }
}

// Returns 0 when there is nothing to wait for as well as when the time is unknown, so 0 alone does
// not mean the chest is ready. With a duration of 3,600,000 ms and 600,000 passed it gives
// 3,000,000.
int64_t ZBUIStoreItem::RemainingMillis() const {
    ZBUIStoreTimedChest* chest = timedData.Get();
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!chest || !profile || !hasTimerInProgress) return 0;
    const int64_t passed = ZBStorePurchases::PassedMillis(*profile, playerDataIndex, ZBTime::NowMillis());
    return passed < 0 ? 0 : std::max<int64_t>(0, chest->getDuration() - passed);
}

// While the timer runs, this works out the progress and draws either the ready or the waiting
// state. Once SetReadyToClaim has cleared hasTimerInProgress, later calls skip to SendReminder.
void ZBUIStoreItem::UpdateTimer() {
    ZBUIStoreTimedChest* chest = timedData.Get();
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!chest || !profile) return;
    if (hasTimerInProgress && timerCompletion < 1.0f) {
        const int64_t passed = ZBStorePurchases::PassedMillis(*profile, playerDataIndex, ZBTime::NowMillis());
        // With no usable elapsed time the item keeps its present look, and the next call tries
        // again.
        if (passed == -1) return;
        const int64_t duration = chest->getDuration();
        // A duration of zero or less counts as complete, which avoids dividing by zero.
        timerCompletion = duration > 0 ? static_cast<float>(passed) / static_cast<float>(duration) : 1.0f;
        if (duration - passed < 1) {
            if (engine::ui::Text* name = txtName.Get()) name->color = timerCompletedNameColor;
            ShowItemPart(timerContainer, false);
            ShowItemPart(txtTimeCompleted, true);
            SetReadyToClaim();
        } else {
            // Whole seconds, rounded down: 1,999 ms left shows as 1 second, and the last 999 ms as
            // 0 while the chest is still locked.
            ZBTime::SetTextTimeRemaining(txtTime.Get(), static_cast<int32_t>((duration - passed) / 1000));
            ShowItemPart(timerContainer, true);
            ShowItemPart(txtTimeCompleted, false);
            if (engine::ui::Text* name = txtName.Get()) name->color = defaultNameColor;
            if (engine::ui::CanvasGroup* group = buttonCanvasGroup.Get()) group->alpha = buttonNotReadyAlpha;
        }
        return;
    }
    SendReminder();
}

// Runs on every UpdateTimer call once the timer is over, so alreadySentNotification limits it to
// one reminder per wait. The early returns leave that flag unset, so a reminder held back by the
// level rule is tried again on later ticks. UpdateTimer has already checked that timedData is set.
void ZBUIStoreItem::SendReminder() {
    if (alreadySentNotification || playerDataIndex == ZBStorePurchases::kNoSlot) return;
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return;
    // Not before the player knows the game: a reminder only once that level is won (or when
    // the game has fewer levels).
    const ZBPlayerLevelProgression* level = profile->GetLevelProgress(kReminderLevelIdx);
    if (level && !level->completed) return;
    GameNotificationsManager* manager = notification_.Get();
    if (!manager) return;
    ZBUIStoreTimedChest* chest = timedData.Get();
    const std::string title = chest->notificationTitle.GetLocalizedString();
    const std::string body = chest->notificationBody.GetLocalizedString();
    const auto minutes = static_cast<float>(chest->minutesToSendNotification);
    if (playerDataIndex == ZBStorePurchases::kDailySlot) manager->SendDailyFreeChestNotification(minutes, title, body);
    else manager->SendWeeklyFreeChestNotification(minutes, title, body);
    alreadySentNotification = true;
}

void ZBUIStoreItem::CancelReminder() {
    GameNotificationsManager* manager = notification_.Get();
    if (!manager) return;
    const bool daily = playerDataIndex == ZBStorePurchases::kDailySlot;
    if (!daily && playerDataIndex != ZBStorePurchases::kWeeklySlot) return;
    const int32_t id = daily ? GameNotificationsManager::TIMED_CHEST_DAILY_AVAILABLE
                             : GameNotificationsManager::TIMED_CHEST_WEEKLY_AVAILABLE;
    // The pending flag below is cleared even when no notification was found.
    if (manager->FindNotification(id)) manager->CancelNotification(id);
    (daily ? manager->needToSendFreeDailyChest : manager->needToSendFreeWeeklyChest) = false;
}

// The old reminder is cancelled only on the change to ready, so the isReadyToClaim test must come
// before it is set. Clearing alreadySentNotification lets the next UpdateTimer send a new one.
void ZBUIStoreItem::SetReadyToClaim() {
    for (const auto& indicator : readyToClaimIndicators) ShowItemPart(indicator, true);
    hasTimerInProgress = false;
    if (!isReadyToClaim) CancelReminder();
    alreadySentNotification = false;
    isReadyToClaim = true;
    if (engine::ui::CanvasGroup* group = buttonCanvasGroup.Get()) group->alpha = 1.0f;
}

void ZBUIStoreItem::StartTimer() {
    for (const auto& indicator : readyToClaimIndicators) ShowItemPart(indicator, false);
    timerCompletion = 0.0f;
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet())
        ZBStorePurchases::RestartSlot(*profile, playerDataIndex, ZBTime::NowMillis());
    CancelReminder();
    // Must be set before UpdateTimer, which would otherwise take the finished path and go to
    // SendReminder instead of drawing the new countdown.
    hasTimerInProgress = playerDataIndex != ZBStorePurchases::kNoSlot;
    UpdateTimer();
}

void ZBUIStoreItem::Claimed() {
    StartTimer();
    isReadyToClaim = false;
    claimedFlag = true;
}
