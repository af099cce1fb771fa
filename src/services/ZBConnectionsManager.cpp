#include "services/ZBConnectionsManager.h"

#include "engine/serialize/Register.h"
#include "engine/loc/Localization.h"

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "application/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "level/ZBSceneManager.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/ZBGameAccountsManager.h"

ZB_REGISTER_COMPONENT(ZBConnectionsManager);

namespace {

// Which accounts manager holds the handlers, under which ids.
struct Subscription {
    engine::Ref<ZBGameAccountsManager> accounts;
    engine::ui::UiEvent<>::Id lost = 0;
    engine::ui::UiEvent<>::Id succeeded = 0;
};
Subscription subscription;

ZBGameManager* RunningLevel() {
    ZBGameManager* gm = ZBGameManager::Instance();
    return gm && ZBSceneManager::IsOnGameScene() ? gm : nullptr;
}

std::string OfflineText() {
    return engine::loc::Localization::GetString("MessageBox", ZBConnectionsManager::kOfflineTextKey);
}

}  // namespace

ZBConnectionsManager* ZBConnectionsManager::Get() {
    engine::Ref<ZBConnectionsManager>& cached = ZBAppContext::Current().connections;
    if (ZBConnectionsManager* existing = cached.Get()) {
        // An accounts manager made again since would not hear of us otherwise.
        Subscribe();
        return existing;
    }
    ZBConnectionsManager* made = ZBUtils::GetInstance(cached, kResourceName);
    if (!made) return nullptr;
    Subscribe();
    made->isOffline = false;
    return made;
}

bool ZBConnectionsManager::IsSubscribedTo(const ZBGameAccountsManager& accounts) {
    return subscription.accounts.Get() == &accounts && accounts.OnConectionLost.Contains(subscription.lost);
}

void ZBConnectionsManager::Subscribe() {
    ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get();
    if (!accounts || IsSubscribedTo(*accounts)) return;
    ZBDebug::New(kTypeName).Log("Subscribing on connection lost action");
    subscription.accounts = accounts;
    subscription.lost = accounts->OnConectionLost.AddListener(&ZBConnectionsManager::OnConnectLost);
    subscription.succeeded = accounts->OnConnectionSucced.AddListener(&ZBConnectionsManager::OnConnectionSucced);
}

void ZBConnectionsManager::Tick(float deltaTime) {
    checkTimer += deltaTime;
    if (checkTimer <= checkTime) return;
    checkTimer = 0.0f;
    if (ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get()) accounts->CheckConnection();
}

void ZBConnectionsManager::OnConnectLost() {
    if (ZBConnectionsManager* me = ZBAppContext::Current().connections.Get()) me->Lost();
}

void ZBConnectionsManager::OnConnectionSucced() {
    if (ZBConnectionsManager* me = ZBAppContext::Current().connections.Get()) me->Succeeded();
}

void ZBConnectionsManager::Lost() {
    ZBDebug(this).Log("Lost connection from conection manager");
    // Shown again on every loss once gone; another box up (an unreadable saved game) stays.
    ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Get();
    if (panel && !panel->IsShowingMessage())
        panel->ShowMessage(engine::loc::Localization::GetString("MessageBox", kOfflineTitleKey), OfflineText(), false);
    isOffline = true;
    if (ZBGameManager* level = RunningLevel()) {
        if (!level->paused) pausedTheLevel_ = true;
        level->SetGamePause(true);
    }
}

void ZBConnectionsManager::Succeeded() {
    if (!isOffline) return;
    ZBDebug(this).Log("Reconnected player");
    isOffline = false;
    // Only the box's routine stops: a scene fade running on the same screen must go on.
    if (ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Get();
        panel && panel->IsShowingMessage() && panel->messageText() == OfflineText())
        panel->HideMessage();
    if (ZBGameManager* level = RunningLevel(); level && pausedTheLevel_) level->SetGamePause(false);
    pausedTheLevel_ = false;
}
