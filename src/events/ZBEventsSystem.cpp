#include "events/ZBEventsSystem.h"

#include "core/ZBDebug.h"
#include "core/ZBPrefs.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "profile/ZBGameAccountsManager.h"
#include "level/ZBAppContext.h"

ZB_REGISTER_COMPONENT(ZBEventsSystem);

ZBEventsSystem* ZBEventsSystem::Get() {
    return ZBUtils::GetInstance(ZBAppContext::Current().eventsSystem, kResourceName);
}

void ZBEventsSystem::Start() { StartRoutine(OpeningRoutine()); }

engine::Routine ZBEventsSystem::OpeningRoutine() {
    started = false;
    ZBDebug::New("ZBEventSystem").Log("Waiting for player data.");
    for (;;) {
        ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get();
        if (!accounts) co_return;  // no accounts manager to wait for: logged by Get
        if (accounts->HasProfile()) break;
        co_await engine::NextFrame{};
    }
    // The automatic sequences start here once sequences exist.
    eventSystemActive = ZBPrefs::GetBool(ZBPrefs::EVENT_SYSTEM_ACTIVE, true);
    started = true;
}

