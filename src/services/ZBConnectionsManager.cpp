#include "services/ZBConnectionsManager.h"

#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"
#include "profile/ZBGameAccountsManager.h"
#include "engine/loc/Localization.h"
#include "level/ZBAppContext.h"
#include "menus/ZBUITransitionFadePanel.h"

ZB_REGISTER_COMPONENT(ZBConnectionsManager);

ZBConnectionsManager* ZBConnectionsManager::Get() {
    return ZBUtils::GetInstance(ZBAppContext::Current().connections, kResourceName);
}

void ZBConnectionsManager::Awake() {
    ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get();
    if (!accounts) return;
    engine::Ref<ZBConnectionsManager> self(this);
    accounts->OnConectionLost.AddListener([self] {
        if (ZBConnectionsManager* me = self.Get()) me->SetOffline(true);
    });
    accounts->OnConnectionSucced.AddListener([self] {
        if (ZBConnectionsManager* me = self.Get()) me->SetOffline(false);
    });
}

void ZBConnectionsManager::Tick(float deltaTime) {
    checkTimer += deltaTime;
    if (checkTimer <= checkTime) return;
    checkTimer = 0.0f;
    if (ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get()) accounts->CheckConnection();
}

void ZBConnectionsManager::SetOffline(bool offline) {
    const bool was = isOffline;
    isOffline = offline;
    ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Get();
    if (!panel) return;
    const std::string text = engine::loc::Localization::GetString("MessageBox", kOfflineTextKey);
    // No confirm: the box stays until the connection is back.
    if (offline && !was && !panel->IsShowingMessage())
        panel->ShowMessage(engine::loc::Localization::GetString("MessageBox", kOfflineTitleKey), text, false);
    else if (!offline && was && panel->messageText() == text)
        panel->HideMessage();
}
