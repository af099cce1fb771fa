#include "services/ZBConnectionsManager.h"

#include "engine/serialize/Register.h"

#include "core/ZBUtils.h"
#include "profile/ZBGameAccountsManager.h"
#include "level/ZBAppContext.h"

ZB_REGISTER_COMPONENT(ZBConnectionsManager);

ZBConnectionsManager* ZBConnectionsManager::Get() {
    return ZBUtils::GetInstance(ZBAppContext::Current().connections, kResourceName);
}

void ZBConnectionsManager::Awake() {
    ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get();
    if (!accounts) return;
    engine::Ref<ZBConnectionsManager> self(this);
    accounts->OnConectionLost.AddListener([self] {
        if (ZBConnectionsManager* me = self.Get()) me->isOffline = true;
    });
    accounts->OnConnectionSucced.AddListener([self] {
        if (ZBConnectionsManager* me = self.Get()) me->isOffline = false;
    });
}

void ZBConnectionsManager::Tick(float deltaTime) {
    checkTimer += deltaTime;
    if (checkTimer <= checkTime) return;
    checkTimer = 0.0f;
    if (ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get()) accounts->CheckConnection();
}
