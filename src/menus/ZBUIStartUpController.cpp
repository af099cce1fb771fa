#include "menus/ZBUIStartUpController.h"

#include <string>

#include "core/ZBAppContext.h"
#include "core/ZBTime.h"
#include "engine/core/Object.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "events/ZBEventsSystem.h"
#include "core/ZBSceneManager.h"
#include "menus/ZBDebugPanel.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/ZBGameAccountsManager.h"
#include "services/LeanplumWrapper.h"

ZB_REGISTER_COMPONENT(ZBUIStartUpController);

ZBUIStartUpController::ZBUIStartUpController() : app_(&ZBAppContext::Current()) {}

void ZBUIStartUpController::Awake() { ZBSceneManager::EnsureSetUp(); }

void ZBUIStartUpController::Start() { StartRoutine(StartUp()); }

engine::Routine ZBUIStartUpController::StartUp() {
    if (!ZBTime::IsInitialized()) ZBTime::Init();
    // Physics is stepped only by the level root, so there is no automatic stepping to turn off.
    engine::Time::SetTargetFrameRate(30);
    ZBAppContext& app = *app_;
    ZBGameAccountsManager* accounts = ZBGameAccountsManager::Of(app);
    if (!accounts) co_return;  // Get has logged the missing resource
    co_await accounts->EnsurePlayerData();

    LeanplumWrapper::Of(app);
    // A developer's F1 works from the first menu on, not only once a level has made the panel.
    if constexpr (ZB_DEBUG_TOOLS) ZBDebugPanel::Of(app);
    engine::Ref<ZBUITransitionFadePanel> panel = ZBUITransitionFadePanel::Of(app);
    if (panel) panel->SetStatus(panel->startingLocalize);
    engine::Ref<ZBEventsSystem> events = ZBEventsSystem::Of(app);

    for (;;) {
        if (!events) co_return;  // never made, or gone: nothing to wait for
        if (events->started) break;
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};

    if (panel && !ZBUITransitionFadePanel::IsTransitioningScene(*app_)) PlayIntroScene();
}

void ZBUIStartUpController::PlayIntroScene() {
    ZBGameAccountsManager::GetCurrentPlayerProfile();
    if (ZBUITransitionFadePanel::Of(*app_))
        ZBUITransitionFadePanel::StartFadeToScene(*app_, std::string(ZBSceneManager::SCENE_ID_MAINMENU), false);
}
