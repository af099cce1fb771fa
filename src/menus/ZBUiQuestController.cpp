/*
 * Runs the quest window: it offers the current god's challenges, shows their progress, pays their
 * rewards and takes gems for a new choice. Activate fills and opens the window; from then on Tick
 * polls the buttons and the timer. A claim, a paid refresh and the end of a period all lead back
 * to SetupQuestData, which resolves the god, completes the choice and repaints the bars. Bars and
 * challenges are matched by index, so bar k shows challenge k. While the reward panel is open, the
 * challenge it will pay is remembered by quest id.
 */
#include "menus/ZBUiQuestController.h"

#include <algorithm>
#include <string>

#include "core/ZBAppContext.h"
#include "core/ZBTime.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSet.h"
#include "menus/ZBQuestBars.h"
#include "menus/ZBQuestReward.h"
#include "menus/ZBUIAnimController.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIChestOpener.h"
#include "menus/ZBUIInfoPanels.h"
#include "menus/ZBUIPawnStage.h"
#include "menus/ZBUIStore.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestBoard.h"
#include "profile/ZBQuestInventory.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "services/GameNotificationsManager.h"

ZB_REGISTER_COMPONENT(ZBUiQuestController);

namespace {

using engine::ui::SetShown;

// Reading a press also uses it up, which Activate relies on to throw stale taps away. A missing
// button counts as not pressed.
bool Clicked(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    return b && b->CheckIfClicked();
}

void SaveProfile() {
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet()) profile->Save();
}

// Gives -1 without a profile or an island list, otherwise the list's index for the biome of the
// last unlocked level.
int32_t CurrentIslandIndex() {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBActiveIslandsScriptable* islands = ZBActiveIslandsScriptable::Get();
    if (!profile || !islands) return -1;
    return islands->GetIndex(ZBMap3DBiomeData::GetBiomeForLevel(profile->GetLastUnlockedLevelId()));
}

}  // namespace

void ZBUiQuestController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, numDailyQuests);
    ZB_FIELD(v, questRefresherButton);
    ZB_FIELD(v, questRefresherCloseButton);
    ZB_FIELD(v, questRefresherConfirmButton);
    ZB_FIELD(v, questRefreshValue);
    ZB_FIELD(v, questRefreshConfirmValue);
    ZB_FIELD(v, questRefreshTimer);
    ZB_FIELD(v, questRefresherConfirmBG);
    ZB_FIELD(v, questRefresherConfirm);
    ZB_FIELD(v, notEnoughGemsNotice);
    ZB_FIELD(v, title);
    ZB_FIELD(v, titleFormat);
    ZB_FIELD(v, timerFormat);
    ZB_FIELD(v, QuestBars);
    ZB_FIELD(v, bigChestBar);
    ZB_FIELD(v, resetQuestDialog);
    ZB_FIELD(v, closeButton);
    ZB_FIELD(v, zbQuestReward);
    ZB_FIELD(v, zbUiAnimController);
    ZB_FIELD(v, window);
    ZB_FIELD(v, unclaimQuestTittleNotification);
    ZB_FIELD(v, unclaimQuestDescriptionNotification);
    ZB_FIELD(v, timeToSendNotification);
    ZB_FIELD(v, background);
    ZB_FIELD(v, zeusAnimPlayer);
    ZB_FIELD(v, zeusIdle);
    ZB_FIELD(v, animations);
    ZB_FIELD(v, timeBetweenAnimations);
    ZB_FIELD(v, godStage);
    ZB_FIELD(v, ownUICamera);
    ZB_FIELD(v, popUpCanvas);
    ZB_FIELD(v, containers);
}

// Can be called without a god to offer quests for: the window still opens, with its bars hidden.
void ZBUiQuestController::Activate() {
    // A tap left on a button while the window was closed must not act once it opens.
    for (const engine::Ref<ZBUIButton>& b :
         {questRefresherButton, questRefresherCloseButton, questRefresherConfirmButton, closeButton})
        Clicked(b);
    for (const engine::Ref<ZBQuestBars>& bar : QuestBars)
        if (bar) Clicked(bar->chestButton);
    if (bigChestBar) Clicked(bigChestBar->chestButton);
    if (const ZBQuestReward* reward = zbQuestReward.Get()) {
        Clicked(reward->continueButton);
        Clicked(reward->duplicateRewardButton);
    }
    SetupQuestData();
    // SetupQuestData returns before its own repaint when there is no god. This call then finds no
    // challenges held and hides each bar, instead of leaving them as the scene placed them.
    UpdateBars();
    engine::GameObject* shown = window ? window.Get() : gameObject();
    shown->SetActive(true);
    if (ZBUIAnimController* anim = zbUiAnimController.Get()) anim->Appear();
    if (engine::AnimationPlayer* player = GodPlayer(); player && zeusIdle.IsValid()) player->Play(zeusIdle);
    // The first gesture comes a full timeBetweenAnimations after the opening, whatever was left on
    // the timer from the last visit.
    timer = 0.0f;
    active = true;
}

// The player is searched for under the stage's "God" holder on first need and then kept. While the
// stage or the holder is missing, the next call searches again.
engine::AnimationPlayer* ZBUiQuestController::GodPlayer() {
    if (!zeusAnimPlayer)
        if (ZBUIPawnStage* stage = godStage.Get())
            if (engine::Transform* holder = stage->Holder("God"))
                zeusAnimPlayer = holder->gameObject()->GetComponentInChildren<engine::AnimationPlayer>();
    return zeusAnimPlayer.Get();
}

void ZBUiQuestController::TickGod(float deltaTime) {
    timer += deltaTime;
    if (timer < timeBetweenAnimations) return;
    // Restarted before the checks below, so a missing player or an empty list costs one look per
    // interval, not one per frame.
    timer = 0.0f;
    engine::AnimationPlayer* player = GodPlayer();
    if (!player || animations.empty()) return;
    const engine::ClipTransition& pick =
        animations[static_cast<size_t>(looks_.Range(0, static_cast<int>(animations.size())))];
    // Back to the idle once the gesture ends, so he never stands frozen in its last pose.
    // Through a handle: the window may be gone by the time the gesture ends.
    const engine::Ref<ZBUiQuestController> self(this);
    player->Play(pick, engine::AnimationPlayer::kBaseLayer, [self] {
        ZBUiQuestController* window = self.Get();
        engine::AnimationPlayer* p = window ? window->zeusAnimPlayer.Get() : nullptr;
        // The gesture can outlast the window's closing. The idle is then left to the next
        // Activate, which starts it anyway.
        if (p && window->active && window->zeusIdle.IsValid()) p->Play(window->zeusIdle);
    });
}

// Gives back what the open window changed outside itself, the pop-up canvas's camera and the
// hidden containers, and drops any pending reward or refresh question. A second call returns at
// once.
void ZBUiQuestController::CloseThisWindow() {
    if (!active) return;
    if (storedPopUpCamera_) {
        if (engine::ui::Canvas* canvas = popUpCanvas.Get()) canvas->worldCamera = prevPopUpCamera;
        prevPopUpCamera = nullptr;
        // Cleared even when the canvas is gone, so the next refused refresh can store a camera
        // again.
        storedPopUpCamera_ = false;
    }
    // A closed window no longer watches the opener: its parts must not stay hidden for good.
    if (isShowingChest) {
        // With the flag cleared, WatchChest sees a change and hides the parts again if the window
        // reopens while a chest is still showing.
        isShowingChest = false;
        SetEnabledContainers(true);
    }
    HideRewardPanel();
    ShowRefreshConfirm(false);
    if (ZBUIAnimController* anim = zbUiAnimController.Get()) anim->Disappear();
    if (engine::GameObject* shown = window.Get()) shown->SetActive(false);
    // From here on Tick does nothing but the claim reminder.
    active = false;
}

// The order matters. Init comes first because the rest reads currentGod and godData; the timer
// comes before the choice, as it may clear an expired one; rewards are drawn for challenges
// already chosen; and the bars are painted last, from the finished entry.
void ZBUiQuestController::SetupQuestData() {
    Init();
    const ZBQuestQuestGodData* god = currentGod.Get();
    if (!god) {
        // Every frame asks again; one line is enough to say why the window is empty.
        if (!warnedNoGod_)
            engine::Log::Warning("No island of the active island list has a questGod: no quests to offer", this);
        warnedNoGod_ = true;
        return;
    }
    UpdateTimer();
    for (const engine::Ref<ZBQuestBars>& bar : QuestBars)
        if (ZBQuestBars* b = bar.Get()) b->Configure(*god);
    if (engine::ui::Text* text = title.Get()) {
        const std::string name = god->localizedName.GetLocalizedString();
        // The god's name fills the format, or stands alone when no format is set.
        text->SetText(titleFormat.IsEmpty() ? name : titleFormat.GetLocalizedString(name));
    }
    if (engine::ui::Image* image = background.Get(); image && !god->background.empty())
        image->spriteName = god->background;
    GetRandomBarsData();
    InitRewards();
    if (ZBQuestInventory* quests = Quests()) quests->Init();
    UpdateBars();
}

void ZBUiQuestController::UpdateTimer() {
    ZBQuestInventory* quests = Quests();
    const ZBQuestScriptable* data = questScriptable.Get();
    if (!quests || !data || !GodEntry()) return;
    // Asked of the quest record with the current time at each call, so the countdown needs no
    // state in the window and goes on while it is closed.
    const int64_t remaining = ZBQuestBoard::RemainingMillis(*quests, *data, ZBTime::NowMillis());
    if (remaining > 0) {
        if (engine::ui::Text* text = questRefreshTimer.Get()) {
            // Whole seconds, rounded down: 61999 ms gives 61. In the last second, say at 500 ms,
            // it gives 0 while the period still runs, since only a remainder of 0 or less renews
            // it.
            const std::string left = ZBTime::GetTimeSpanAsString(static_cast<int32_t>(remaining / 1000));
            text->SetText(timerFormat.IsEmpty() ? left : timerFormat.GetLocalizedString(left));
        }
        return;
    }
    // A period of no length renews once a call, not again from inside its own renewal.
    if (renewing_) return;
    // The period is over: a new choice, whose own timer then shows a whole period.
    renewing_ = true;
    // Must come before the set-up, which would otherwise start from the old period's challenges.
    ClearQuests();
    SetupQuestData();
    renewing_ = false;
}

void ZBUiQuestController::ClearQuests() {
    ZBQuestInventory* quests = Quests();
    ZBQuestInventoryGod* god = GodEntry();
    if (quests && god) ZBQuestBoard::ClearQuests(*quests, *god, ZBTime::NowMillis());
    // The remembered challenge belongs to the choice just dropped. A reward panel still open now
    // finds nothing to pay when its button is pressed.
    hasChallengeToClaim_ = false;
}

// Called at every set-up, not only for a new period. The profile is saved only when
// ChooseChallenges reports at least one pick, so a plain reopening writes nothing here.
void ZBUiQuestController::GetRandomBarsData() {
    ZBQuestInventory* quests = Quests();
    ZBQuestInventoryGod* god = GodEntry();
    if (!quests || !god || !godData) return;
    ZBQuestBoard::OfferContext context;
    context.numDailyQuests = numDailyQuests;
    context.islandIndex = CurrentIslandIndex();
    if (const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet(); profile && profile->inventory.spellIds)
        context.ownedSpells = *profile->inventory.spellIds;
    const int32_t picked = ZBQuestBoard::ChooseChallenges(*quests, *god, *godData, context, ZBTime::NowMillis());
    // The refresh button and its confirmation show the same price, which is also the one
    // CheckRefreshButton charges.
    const std::string gems = std::to_string(questScriptable ? questScriptable->gemsToRestart : 0);
    if (engine::ui::Text* text = questRefreshValue.Get()) text->SetText(gems);
    if (engine::ui::Text* text = questRefreshConfirmValue.Get()) text->SetText(gems);
    if (picked > 0) SaveProfile();
}

// Has to follow GetRandomBarsData, since it counts the challenges that call leaves in the god's
// entry and draws rewards for them.
void ZBUiQuestController::InitRewards() {
    ZBQuestInventoryGod* god = GodEntry();
    numChallenges = god ? static_cast<int32_t>(god->challenges.size()) : 0;
    if (god && godData && ZBQuestBoard::DrawRewards(*god, *godData)) SaveProfile();
}

// Repaints from the god's entry alone and can be called at any time. Without an entry, held is 0:
// the bars and the reset dialog are hidden and the big chest's bar is left as it was.
void ZBUiQuestController::UpdateBars() {
    ZBQuestInventoryGod* god = GodEntry();
    const size_t held = god ? god->challenges.size() : 0;
    int complete = 0;
    for (size_t k = 0; k < QuestBars.size(); ++k) {
        ZBQuestBars* bar = QuestBars[k].Get();
        if (!bar) continue;
        // A slot with no challenge shows as done for this period.
        bar->gameObject()->SetActive(k < held);
        if (k >= held || !godData) continue;
        ZBQuestInventoryChallenge& challenge = god->challenges[k];
        const QuestData* definition = godData->GetQuest(challenge.questId);
        if (!definition) continue;
        // Goes before the goal is read below, for both the bar and the completion count.
        god->EnsureGoal(challenge);
        bar->SetClaimed(challenge.claimed);
        bar->UpdateBar(static_cast<float>(challenge.amount), challenge.goal);
        bar->SetDescriptionText(definition->GetDescription());
        // An amount of 3 with a goal of 5 gives 0.6 and does not count; 5 of 5 gives 1 and does.
        // The test for a positive goal keeps out a division by zero. Claimed challenges count too.
        if (challenge.goal > 0.0f && static_cast<float>(challenge.amount) / challenge.goal >= 1.0f) ++complete;
    }
    SetShown(resetQuestDialog, complete > 0);
    if (ZBQuestBars* big = bigChestBar.Get(); big && god && godData) {
        // The big chest's bar has no claimed look; its fill alone tells how far the count has come
        // towards questsToBigChestReward.
        big->SetClaimed(false);
        big->UpdateBar(static_cast<float>(god->bigClaimedQuestAmount),
                       static_cast<float>(godData->questsToBigChestReward));
    }
}

// A profile without a spell list counts as owning no spell.
bool ZBUiQuestController::CheckCurrentSpell(int32_t spell) const {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile || !profile->inventory.spellIds) return false;
    const std::vector<int32_t>& owned = *profile->inventory.spellIds;
    return std::find(owned.begin(), owned.end(), spell) != owned.end();
}

// Relies on the shared index of bars and challenges. Null means no such challenge within the bars,
// or a slot with no bar in it.
ZBQuestBars* ZBUiQuestController::GetQuestBtnByQuestType(QuestChallenge questId) const {
    const ZBQuestInventoryGod* god = GodEntry();
    if (!god) return nullptr;
    for (size_t k = 0; k < QuestBars.size() && k < god->challenges.size(); ++k)
        if (god->challenges[k].questId == questId) return QuestBars[k].Get();
    return nullptr;
}

// Looked up again by quest id at each call, because a pointer kept from the tap could outlive the
// challenge list when a new choice replaces it.
ZBQuestInventoryChallenge* ZBUiQuestController::ChallengeToClaim() const {
    ZBQuestInventoryGod* god = hasChallengeToClaim_ ? GodEntry() : nullptr;
    return god ? god->GetChallenge(challengeToClaim_) : nullptr;
}

// No separate flag is kept: the active state of the panel's object, which EnableQuestReward and
// HideRewardPanel switch, is the answer.
bool ZBUiQuestController::IsRewardPanelOpen() const {
    const ZBQuestReward* reward = zbQuestReward.Get();
    return reward && reward->gameObject()->activeSelf();
}

// Without a profile the account level counts as 0; without definitions the reward stays unscaled
// at 1.
float ZBUiQuestController::Multiplier(const QuestRewardScriptable& reward) const {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const int32_t level = profile ? profile->currentAccountLevel : 0;
    const ZBQuestScriptable* data = questScriptable.Get();
    return data ? ZBQuestBoard::RewardMultiplier(reward, *data, level) : 1.0f;
}

void ZBUiQuestController::EnableQuestReward(QuestRewardScriptable* reward, int starAmount) {
    ZBQuestReward* panel = zbQuestReward.Get();
    if (!panel || !reward) return;
    // Filled before it is shown, so the panel does not appear with the previous reward's contents.
    panel->SetupRewardData(reward, Multiplier(*reward), starAmount);
    panel->gameObject()->SetActive(true);
}

// Hiding pays nothing. It only forgets the challenge, which, if still unclaimed, can be opened
// again from its bar.
void ZBUiQuestController::HideRewardPanel() {
    if (ZBQuestReward* panel = zbQuestReward.Get()) panel->gameObject()->SetActive(false);
    hasChallengeToClaim_ = false;
}

void ZBUiQuestController::Tick(float deltaTime) {
    // Stands before the active check because the reminder must be kept up while the window is
    // closed as well.
    CheckCanClaimQuest(deltaTime);
    if (!active) return;
    WatchChest();
    // May replace the whole choice, so the god's entry is fetched after it and not before.
    UpdateTimer();
    TickGod(deltaTime);
    // Progress made elsewhere (a transaction's quest hook) shows at once; the texts and a
    // missing definition's error wait for the next set-up.
    if (const ZBQuestInventoryGod* god = GodEntry())
        for (size_t k = 0; k < QuestBars.size() && k < god->challenges.size(); ++k)
            if (ZBQuestBars* bar = QuestBars[k].Get(); bar && god->challenges[k].IsGoalUpdated()) {
                bar->SetClaimed(god->challenges[k].claimed);
                bar->UpdateBar(static_cast<float>(god->challenges[k].amount), god->challenges[k].goal);
            }
    if (Clicked(closeButton)) {
        // Closing wins over a claim or refresh pressed in the same frame: those buttons are not
        // read, and Activate discards their presses at the next opening.
        CloseThisWindow();
        return;
    }
    CheckButtonChestInBars();
    CheckRewardsButtons();
    CheckRefreshButton();
}

void ZBUiQuestController::SetEnabledContainers(bool enabled) {
    for (const engine::Ref<engine::GameObject>& container : containers)
        if (engine::GameObject* object = container.Get()) object->SetActive(enabled);
}

// Acts only when the opener's state changes, so the containers are not switched every frame. The
// opener is shared through ZBUIStore, so a chest shown from elsewhere hides them too.
void ZBUiQuestController::WatchChest() {
    const ZBUIChestOpener* opener = ZBUIStore::chestOpener.Get();
    const bool showing = opener && opener->isShowingChest;
    if (showing == isShowingChest) return;
    isShowingChest = showing;
    SetEnabledContainers(!showing);
}

GameNotificationsManager* ZBUiQuestController::Reminders() const {
    return app_ ? app_->notifications.Get() : nullptr;
}

void ZBUiQuestController::CheckCanClaimQuest(float deltaTime) {
    if (currTimeToSendNotification <= static_cast<float>(timeToSendNotification)) {
        currTimeToSendNotification += deltaTime;
        return;
    }
    const ZBQuestInventoryGod* god = GodEntry();
    if (god) haveQuestToClaim = god->HasReadyToClaimChallenges();
    GameNotificationsManager* notifications = Reminders();
    if (haveQuestToClaim) {
        if (notifications)
            notifications->SendClaimQuestNotification(unclaimQuestTittleNotification.GetLocalizedString(),
                                                      unclaimQuestDescriptionNotification.GetLocalizedString());
        // Only a found quest restarts the wait. Otherwise the counter stays past the limit, and
        // each later frame looks again until a quest is ready.
        currTimeToSendNotification = 0.0f;
        // Without a god the flag is not refreshed above, so it is cleared here to keep an old
        // answer from sending another reminder.
        haveQuestToClaim = false;
    } else if (notifications) {
        notifications->CancelNotification(GameNotificationsManager::QUEST_UNCLAIM_ID);
    }
}

void ZBUiQuestController::CheckButtonChestInBars() {
    ZBQuestInventoryGod* god = GodEntry();
    if (!god || !godData) return;
    // While the reward panel is open the bars behind it take no taps: one claim at a time.
    const bool panelOpen = IsRewardPanelOpen();
    for (size_t k = 0; k < QuestBars.size() && k < god->challenges.size(); ++k) {
        ZBQuestBars* bar = QuestBars[k].Get();
        // The press is read before panelOpen is tested, so a tap made behind the open panel is
        // used up instead of acting once the panel closes.
        if (!bar || !Clicked(bar->chestButton) || panelOpen) continue;
        const ZBQuestInventoryChallenge& challenge = god->challenges[k];
        // Only a completed, unclaimed quest opens its reward.
        if (!challenge.completed || challenge.claimed) continue;
        const QuestData* definition = godData->GetQuest(challenge.questId);
        // The reward is an index into the definition's rewardData. With three entries, 0 to 2
        // pass, while -1 and 3 leave the tap without effect.
        if (!definition || challenge.reward < 0 ||
            challenge.reward >= static_cast<int32_t>(definition->rewardData.size()))
            continue;
        QuestRewardScriptable* reward = definition->rewardData[static_cast<size_t>(challenge.reward)].Get();
        if (reward && reward->storePurchaseDefinition) {
            // A chest opens at once: no reward panel, and the stars come with it.
            ClaimChest(*reward, definition->stars, [&](const ZBQuestBoard::ChestPay& pay) {
                return ZBQuestBoard::ClaimChallenge(*god, god->challenges[k], *reward, Multiplier(*reward), 1, &pay);
            });
        } else {
            // Nothing is paid yet: CheckRewardsButtons pays when one of the panel's buttons is
            // pressed.
            challengeToClaim_ = challenge.questId;
            hasChallengeToClaim_ = true;
            EnableQuestReward(reward, definition->stars);
        }
        SetupQuestData();
        // The set-up may have renewed the period and refilled the challenges, so the loop does not
        // go on with what it read before.
        return;
    }
    ZBQuestBars* big = bigChestBar.Get();
    // As with the bars, the press is read first, so a tap on a chest that is not ready is dropped
    // rather than kept for later.
    if (big && Clicked(big->chestButton) && !panelOpen && ZBQuestBoard::BigChestReady(*god, *godData)) {
        // Unlike a challenge's reward, this one never passes through the reward panel: it opens as
        // a chest or is paid on the spot.
        const QuestRewardScriptable* reward = godData->rewardBigChest.Get();
        if (reward && reward->storePurchaseDefinition)
            ClaimChest(*reward, godData->bigChestStarAmount, [&](const ZBQuestBoard::ChestPay& pay) {
                return ZBQuestBoard::ClaimBigChest(*god, *godData, Multiplier(*reward), &pay);
            });
        else if (reward && ZBQuestBoard::ClaimBigChest(*god, *godData, Multiplier(*reward)))
            ZBQuestReward::CancelClaimReminder(Reminders());
        SetupQuestData();
    }
}

// The reward must have a storePurchaseDefinition, which both callers check, as it is dereferenced
// at once. The claim runs before this returns, so it may capture the caller's locals by reference.
void ZBUiQuestController::ClaimChest(const QuestRewardScriptable& reward, int32_t stars,
                                     const std::function<bool(const ZBQuestBoard::ChestPay&)>& claim) {
    const ZBStorePurchaseDefinition& purchase = *reward.storePurchaseDefinition;
    ZBQuestBoard::ChestPay pay;
    pay.lines = ZBUIStore::RollChest(purchase);
    pay.stars = stars;
    // The store's opener reads the holdings as they were; the claim then pays the same lines,
    // the stars and the mark in one transaction, before its first card shows.
    ZBUIStore::ShowChest(purchase, pay.lines, ZBChest3DModel::Horns, false);
    // Hidden in this frame already, not one frame later under the opener's shade.
    WatchChest();
    if (claim(pay)) {
        ZBQuestReward::CancelClaimReminder(Reminders());
        return;
    }
    // Gives only, so only a missing profile refuses it.
    engine::Log::Error("Quest chest " + purchase.id + ": the claim was refused, nothing was paid", this);
}

void ZBUiQuestController::CheckRewardsButtons() {
    ZBQuestReward* panel = zbQuestReward.Get();
    if (!panel) return;
    // Both flags are read every frame, so a tap on one never waits to act on a later frame.
    const bool doubled = Clicked(panel->duplicateRewardButton);
    // When both buttons were pressed in one frame, the doubled claim wins and the reward is paid
    // once, at 2.
    const bool single = Clicked(panel->continueButton);
    if (!doubled && !single) return;
    ZBQuestInventoryGod* god = GodEntry();
    // Fetched before HideRewardPanel, which forgets which challenge was meant.
    ZBQuestInventoryChallenge* challenge = ChallengeToClaim();
    // The first claim closes the panel, so a second tap finds nothing to pay.
    if (god && challenge && panel->ClaimReward(*god, *challenge, doubled ? 2 : 1))
        ZBQuestReward::CancelClaimReminder(Reminders());
    // Done whether or not the claim paid, so the panel does not stay open over a challenge that a
    // new period has replaced.
    HideRewardPanel();
    SetupQuestData();
}

// The gems notice is only ever taken away here, along with the question; CheckRefreshButton puts
// it up after a refusal.
void ZBUiQuestController::ShowRefreshConfirm(bool shown) {
    SetShown(questRefresherConfirmBG, shown);
    SetShown(questRefresherConfirm, shown);
    if (!shown) SetShown(notEnoughGemsNotice, false);
}

// One button acts per call, in the order open, close, confirm. The early returns leave a later
// button's press for the next call.
void ZBUiQuestController::CheckRefreshButton() {
    if (Clicked(questRefresherButton)) {
        ShowRefreshConfirm(true);
        return;
    }
    if (Clicked(questRefresherCloseButton)) {
        ShowRefreshConfirm(false);
        return;
    }
    if (!Clicked(questRefresherConfirmButton)) return;
    ZBQuestInventory* quests = Quests();
    ZBQuestInventoryGod* god = GodEntry();
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const int32_t gems = questScriptable ? questScriptable->gemsToRestart : 0;
    if (!quests || !god || !profile) return;
    // Holding exactly the price is enough: with a price of 50, 49 gems are refused and 50 go on to
    // PayRefresh.
    if (profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems) < gems) {
        const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
        ZBUINotEnoughGems* panel = menu ? menu->notEnoughGemsPanel.Get() : nullptr;
        if (panel) {
            ShowRefreshConfirm(false);
            panel->OpenPanel(nullptr);
            // Kept once: a second refusal must not keep this window's camera as the canvas's own.
            if (engine::ui::Canvas* canvas = popUpCanvas.Get(); canvas && !storedPopUpCamera_) {
                prevPopUpCamera = canvas->worldCamera;
                storedPopUpCamera_ = true;
                // The pop-up canvas uses this window's camera until CloseThisWindow restores the
                // stored one.
                canvas->worldCamera = ownUICamera;
            }
        } else {
            // Without the menu's gems panel the refusal is told inside the window, and the
            // question stays open beneath it.
            SetShown(notEnoughGemsNotice, true);
        }
        return;
    }
    // When the payment is refused, the question stays open and the current choice is not set up
    // anew.
    if (!ZBQuestBoard::PayRefresh(*quests, *god, gems, ZBTime::NowMillis())) return;
    ShowRefreshConfirm(false);
    // The remembered challenge may not be in the new choice, so it is forgotten before the set-up
    // draws one.
    hasChallengeToClaim_ = false;
    SetupQuestData();
}
