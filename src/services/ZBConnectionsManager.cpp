#include "services/ZBConnectionsManager.h"

#include "engine/serialize/Register.h"
#include "engine/loc/Localization.h"

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "core/ZBStatusScreen.h"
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

std::string OfflineText() {
    return engine::loc::Localization::GetString("MessageBox", ZBConnectionsManager::kOfflineTextKey);
}

}  // namespace

ZBConnectionsManager* ZBConnectionsManager::Of(ZBAppContext& app) {
    engine::Ref<ZBConnectionsManager>& cached = app.connections;
    if (ZBConnectionsManager* existing = cached.Get()) {
        // An accounts manager made again since would not hear of us otherwise.
        existing->Subscribe();
        return existing;
    }
    ZBConnectionsManager* made = ZBUtils::GetInstance(cached, kResourceName);
    if (!made) return nullptr;
    made->app_ = &app;
    made->Subscribe();
    made->isOffline = false;
    return made;
}

bool ZBConnectionsManager::LevelRunning() const {
    const LevelPause& level = levelPause;
    return app_ && level.exists && level.exists(*app_) && ZBSceneManager::IsOnGameScene(*app_);
}

bool ZBConnectionsManager::IsSubscribedTo(const ZBGameAccountsManager& accounts) {
    return subscription.accounts.Get() == &accounts && accounts.OnConectionLost.Contains(subscription.lost);
}

void ZBConnectionsManager::Subscribe() {
    ZBGameAccountsManager* accounts = app_ ? ZBGameAccountsManager::Of(*app_) : nullptr;
    if (!accounts || IsSubscribedTo(*accounts)) return;
    ZBDebug::New(kTypeName).Log("Subscribing on connection lost action");
    subscription.accounts = accounts;
    ZBAppContext* app = app_;
    subscription.lost = accounts->OnConectionLost.AddListener([app] { OnConnectLost(*app); });
    subscription.succeeded = accounts->OnConnectionSucced.AddListener([app] { OnConnectionSucced(*app); });
}

void ZBConnectionsManager::Tick(float deltaTime) {
    if (pausedTheLevel_ && !LevelRunning()) {
        pausedTheLevel_ = false;
        pausedLevel_ = nullptr;
    }
    checkTimer += deltaTime;
    if (checkTimer <= checkTime) return;
    checkTimer = 0.0f;
    if (ZBGameAccountsManager* accounts = app_ ? ZBGameAccountsManager::Of(*app_) : nullptr) accounts->CheckConnection();
}

void ZBConnectionsManager::OnConnectLost(ZBAppContext& app) {
    if (ZBConnectionsManager* me = app.connections.Get()) me->Lost();
}

void ZBConnectionsManager::OnConnectionSucced(ZBAppContext& app) {
    if (ZBConnectionsManager* me = app.connections.Get()) me->Succeeded();
}

void ZBConnectionsManager::Lost() {
    ZBDebug(this).Log("Lost connection from conection manager");
    // Shown again on every loss once gone; another box up (an unreadable saved game) stays.
    iZBStatusScreen* panel = iZBStatusScreen::Find();
    if (panel && !panel->IsShowingMessage())
        panel->ShowMessage(engine::loc::Localization::GetString("MessageBox", kOfflineTitleKey), OfflineText(), false);
    isOffline = true;
    if (LevelRunning()) {
        if (!levelPause.paused(*app_)) {
            pausedTheLevel_ = true;
            pausedLevel_ = levelPause.current ? levelPause.current(*app_) : nullptr;
        }
        levelPause.setPaused(*app_, true);
    }
}

void ZBConnectionsManager::Succeeded() {
    if (!isOffline) return;
    ZBDebug(this).Log("Reconnected player");
    isOffline = false;
    // Only the box's routine stops: a scene fade running on the same screen must go on.
    if (iZBStatusScreen* panel = iZBStatusScreen::Find();
        panel && panel->IsShowingMessage() && panel->messageText() == OfflineText())
        panel->HideMessage();
    // A level left while offline took the loss's pause with it: the next one may be paused by
    // its player, and stays so.
    if (pausedTheLevel_ && LevelRunning() && (!levelPause.current || levelPause.current(*app_) == pausedLevel_))
        levelPause.setPaused(*app_, false);
    pausedTheLevel_ = false;
    pausedLevel_ = nullptr;
}
