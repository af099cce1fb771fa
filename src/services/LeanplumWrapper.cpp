/*
 * Sets up the marketing service and starts it for the current player. Awake copies the id and keys
 * from the settings; Start then uses them to choose development or production mode, attaches the
 * inbox listeners and starts the service with the player's id. Of links the wrapper to the
 * application that supplies this id.
 */
#include "services/LeanplumWrapper.h"

#include "engine/core/Scene.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/services/MarketingService.h"

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "core/ZBAppContext.h"
#include "profile/ZBGameAccountsManager.h"

ZB_REGISTER_COMPONENT(LeanplumWrapper);

void LeanplumWrapper::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, AppVersion); }

// app_ has to be set before Start runs, or the service starts with an empty player id.
LeanplumWrapper* LeanplumWrapper::Of(ZBAppContext& app) {
    LeanplumWrapper* wrapper = ZBUtils::GetInstance(app.leanplum, kResourceName);
    if (wrapper) wrapper->app_ = &app;
    return wrapper;
}

void LeanplumWrapper::Awake() {
    // This machine has only the native implementation; a device build would pick its own.
    engine::MarketingService::SelectPlatform("native");
    const engine::MarketingSettings& settings = engine::MarketingService::Settings();
    AppID = settings.appId;
    ProductionKey = settings.productionKey;
    DevelopmentKey = settings.developmentKey;
}

void LeanplumWrapper::Start() {
    const ZBDebug log(this);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    engine::MarketingService::SetUpSocketHelper();
    // An empty version is not passed on, so the service keeps whatever it had.
    if (!AppVersion.empty()) engine::MarketingService::SetAppVersion(AppVersion);
    // None set is this machine's default (no deployment): said once, not an error. Some set
    // and some missing is a broken deployment.
    if (AppID.empty() && ProductionKey.empty() && DevelopmentKey.empty())
        log.Log("No marketing app id or keys are set; the service starts without them.");
    else if (AppID.empty() || ProductionKey.empty() || DevelopmentKey.empty())
        log.Error(
            "Please make sure to enter your AppID, Production Key, and Development Key in the marketing settings "
            "(ZB_MARKETING_APP_ID, ZB_MARKETING_PRODUCTION_KEY, ZB_MARKETING_DEVELOPMENT_KEY) before starting.");
    // Reached whatever was logged above: missing keys do not stop the start.
    if (engine::MarketingService::Settings().developmentBuild)
        engine::MarketingService::SetAppIdForDevelopmentMode(AppID, DevelopmentKey);
    else
        engine::MarketingService::SetAppIdForProductionMode(AppID, ProductionKey);

    // The service's events can outlive this object, so the listeners keep a Ref instead of this
    // and do nothing once Get returns null.
    engine::Ref<LeanplumWrapper> self(this);
    engine::MarketingService::InboxChanged().AddListener([self] {
        if (LeanplumWrapper* me = self.Get()) me->inboxChanged();
    });
    engine::MarketingService::InboxForceContentUpdate().AddListener([self](bool success) {
        if (LeanplumWrapper* me = self.Get()) me->forceContentUpdate(success);
    });

    // The id is read once, here; a missing application or accounts manager gives an empty string
    // rather than a failure.
    const ZBGameAccountsManager* accounts = app_ ? app_->gameAccounts.Get() : nullptr;
    engine::MarketingService::Start(accounts ? accounts->playerId() : std::string());
}

void LeanplumWrapper::inboxChanged() { ZBDebug(this).Log("Inbox changed delegate called"); }

void LeanplumWrapper::forceContentUpdate(bool success) {
    ZBDebug(this).Log(std::string("Inbox forceContentUpdate delegate called: ") + (success ? "True" : "False"));
}
