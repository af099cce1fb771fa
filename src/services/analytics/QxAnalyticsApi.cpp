/*
 * Funnels every event, the game's through AddEvent and the session manager's through OnAutoEvent,
 * into TrackEvent, which collects the common fields and hands them to the dispatcher. Initialize
 * builds the data access first, because the session manager and the common fields provider both
 * work on it. Until it has succeeded, update still reaches the dispatcher, while pause and quit do
 * nothing and events are logged and dropped. Exceptions from the parts end in the catch blocks
 * here and go to the logger.
 */
#include "services/analytics/QxAnalyticsApi.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "services/analytics/DataUtils.h"
#include "services/analytics/SdkCommonFieldsProvider.h"
#include "services/analytics/StringUtils.h"
#include "services/logger/PWLogger.h"

namespace QxAnalytics {

using PWTools::Logger::LogLevel;
using PWTools::Logger::PWLogger;

namespace {

// Answers for the API before Initialize, so that a caller that is too early meets no null.
class InertSessionManager : public ISessionManager {
public:
    FieldMap CurrentSessionData() override { return {}; }
    // The callback is dropped without being called, so nobody may wait for it.
    void StartOrResumeSession(bool, bool, const std::function<void()>&) override {}
};

}  // namespace

// A null dispatcher is accepted: OnUpdate skips it and TrackEvent logs and drops the event. Only
// the EventDispatcher() accessor needs a real one, since it dereferences the pointer.
QxAnalyticsApi::QxAnalyticsApi(std::shared_ptr<IEventDispatcher> eventDispatcher)
    : logger_(PWLogger::GetLogger<QxAnalyticsApi>()), eventDispatcher_(std::move(eventDispatcher)) {}

QxAnalyticsApi::~QxAnalyticsApi() { Dispose(); }

QxAnalyticsApi& QxAnalyticsApi::Initialize(IQxAnalyticTimeProvider& timeProvider,
                                           Tollivar::Statistics::StatisticMap& statisticMap,
                                           MessageBroker* messageBroker,
                                           const LegacyDataStoreFactory& openLegacyStore) {
    // Initialized() looks at the session manager alone, so a second call after a success changes
    // nothing, while a call after a failure builds everything anew.
    if (Initialized()) {
        logger_->Warning("QxAnalyticsApi is already initialized");
        return *this;
    }
    try {
        data_ = std::make_unique<QxAnalyticsDataAccess>(statisticMap, timeProvider, openLegacyStore);
        timeProvider_ = &timeProvider;
        messageBroker_ = messageBroker ? messageBroker : &MessageBroker::Default();
        // The lambda keeps this: the session manager is a member and the API cannot be copied, so
        // the pointer holds as long as its user. An automatic event raised before the provider
        // below exists would be logged and dropped, so sessions are to be started after Initialize
        // returns.
        sessionManager_ = std::make_unique<QxAnalytics::SessionManager>(
            *data_, timeProvider, *messageBroker_,
            [this](const std::string& eventType, const std::optional<FieldMap>& eventFields) {
                OnAutoEvent(eventType, eventFields);
            });
        sdkCommonFieldsProvider_ = std::make_unique<SdkCommonFieldsProvider>(*data_, timeProvider, *messageBroker_);
        // The defaults provider's clock becomes timeProvider here once it joins.
    } catch (...) {
        logger_->Exception(std::current_exception());
        // Both go, even if only the provider failed, so that Initialized() is false again and a
        // set session manager implies a set provider. They are released before data_, which they
        // refer to and which may stay behind.
        sdkCommonFieldsProvider_.reset();
        sessionManager_.reset();
    }
    return *this;
}

QxAnalyticsApi& QxAnalyticsApi::ConfigureDelegates(GetCommonFieldsDelegate getCommonFieldsDelegate) {
    commonFieldsDelegate_ = std::move(getCommonFieldsDelegate);
    return *this;
}

QxAnalyticsApi& QxAnalyticsApi::ConfigureCommonFieldDataStore(
    std::unique_ptr<ICommonFieldDataStore> commonFieldDataStore) {
    try {
        // Thrown only to reach the catch below: a call before Initialize is logged, and the store
        // passed in is destroyed unused.
        if (!sdkCommonFieldsProvider_) throw std::logic_error("QxAnalyticsApi is not initialized");
        sdkCommonFieldsProvider_->ConfigureDataStore(std::move(commonFieldDataStore));
    } catch (...) {
        logger_->Exception(std::current_exception());
    }
    return *this;
}

void QxAnalyticsApi::OnUpdate(float deltaTime) {
    try {
        if (eventDispatcher_) eventDispatcher_->Update(deltaTime);
        if (sdkCommonFieldsProvider_) sdkCommonFieldsProvider_->Update(deltaTime);
    } catch (...) {
        logger_->Exception(std::current_exception());
    }
}

void QxAnalyticsApi::OnApplicationPause(bool isPaused) {
    logger_->Trace("SessionManager::OnApplicationPause");
    try {
        // This one check covers the provider and the clock too, since Initialize leaves a session
        // manager only when all three are set.
        if (!sessionManager_) return;
        sessionManager_->OnApplicationPause(isPaused);
        sdkCommonFieldsProvider_->OnPause(isPaused, timeProvider_->Now());
    } catch (...) {
        logger_->Exception(std::current_exception());
    }
}

void QxAnalyticsApi::OnApplicationQuit() {
    logger_->Trace("SessionManager::OnApplicationQuit");
    try {
        // Raising the flag is all that quit does here; the dispatcher and the provider are not
        // told.
        if (sessionManager_) sessionManager_->SetSessionFinishFlag(true);
    } catch (...) {
        logger_->Exception(std::current_exception());
    }
}

void QxAnalyticsApi::AddEvent(const std::string& eventType, const std::optional<FieldMap>& eventFields) {
    // The level is asked first so that the texts are not built for a line nobody will see.
    if (logger_->IsEnabled(LogLevel::Debug))
        logger_->Debug("IQxAnalytics.AddEvent [{0}] {1}, {2}", eventType, DelegateText(), ProviderText());
    TrackEvent(eventType, eventFields);
}

void QxAnalyticsApi::TrackEvent(const std::string& eventType, const std::optional<FieldMap>& eventFields) {
    try {
        std::optional<FieldMap> gameFields;
        // The delegate runs before the two checks, so its own effects, such as the profile save
        // asked for by the game's delegate, happen even for an event that is then dropped. Without
        // a delegate gameFields stays nullopt, which differs from an empty map.
        if (commonFieldsDelegate_) gameFields = commonFieldsDelegate_();
        if (!sdkCommonFieldsProvider_) throw std::logic_error("QxAnalyticsApi is not initialized");
        if (!eventDispatcher_) throw std::logic_error("QxAnalyticsApi has no event dispatcher");
        const FieldMap sdkFields = sdkCommonFieldsProvider_->GetFields();
        // The three sets go over unmerged; which value wins for a key they share is settled behind
        // this call.
        eventDispatcher_->AddEvent(eventType, eventFields, gameFields, sdkFields);
    } catch (...) {
        logger_->Exception(std::current_exception());
    }
}

void QxAnalyticsApi::OnAutoEvent(const std::string& eventType, const std::optional<FieldMap>& eventFields) {
    if (logger_->IsEnabled(LogLevel::Debug))
        logger_->Debug(
            "Adding AutoEvent: {0}, eventFields:{1} eventDispatcher={2}, commonFieldsDelegate={3}, "
            "sdkCommonFieldsProvider={4}",
            eventType,
            eventFields ? std::optional<std::string>(StringUtils::ToPrettyString(*eventFields)) : std::nullopt,
            eventDispatcher_ ? PWLogger::FullTypeName(typeid(*eventDispatcher_)) : std::string("null"), DelegateText(),
            ProviderText());
    TrackEvent(eventType, eventFields);
    // TrackEvent swallows its failures, so the listener also hears of an event that was dropped.
    // The separate try keeps a throwing listener from reaching the session manager, which is the
    // caller.
    if (AutoEvent) {
        try {
            AutoEvent(eventType, eventFields);
        } catch (...) {
            logger_->Exception(std::current_exception());
        }
    }
}

std::string QxAnalyticsApi::DelegateText() const {
    return commonFieldsDelegate_ ? "QxAnalytics.GetCommonFieldsDelegate" : "null";
}

std::string QxAnalyticsApi::ProviderText() const {
    return sdkCommonFieldsProvider_ ? "QxAnalytics.SdkCommonFieldsProvider" : "null";
}

ISessionManager& QxAnalyticsApi::SessionManager() {
    // One instance for all APIs, alive until the program ends. A reference taken before Initialize
    // stays the inert one, so ask again afterwards instead of keeping it.
    static InertSessionManager inert;
    if (sessionManager_) return *sessionManager_;
    return inert;
}

// SDK fields {a:1, b:2} and game fields {b:3} give {a:1, b:3}. An empty map is also the answer
// after a failure or before Initialize.
FieldMap QxAnalyticsApi::DumpAllCommonFields() {
    try {
        if (!sdkCommonFieldsProvider_) throw std::logic_error("QxAnalyticsApi is not initialized");
        std::optional<FieldMap> gameFields;
        if (commonFieldsDelegate_) gameFields = commonFieldsDelegate_();
        FieldMap fields = sdkCommonFieldsProvider_->GetFields();
        if (logger_->IsEnabled(LogLevel::Debug))
            logger_->Debug("DumpAllCommonFields: {0}, {1}", StringUtils::ToPrettyString(fields),
                           gameFields ? StringUtils::ToPrettyString(*gameFields) : std::string());
        // Here, unlike in the payload, the game's values win.
        return DataUtils::Merge(std::move(fields), gameFields);
    } catch (...) {
        logger_->Exception(std::current_exception());
        return {};
    }
}

void QxAnalyticsApi::ForceDeleteFilesThenReset() {
    try {
        // Both are checked because a failed Initialize can leave data_ set without a provider.
        if (!data_ || !sdkCommonFieldsProvider_) return;
        data_->Reset();
        sdkCommonFieldsProvider_->Reset();
    } catch (...) {
        logger_->Exception(std::current_exception());
    }
}

void QxAnalyticsApi::Dispose() {
    if (disposed_) return;
    // Set before the work, so a Dispose that throws is not tried again by the destructor. Called
    // from there, this class's version runs, not an override in a derived class.
    disposed_ = true;
    try {
        if (sdkCommonFieldsProvider_) sdkCommonFieldsProvider_->Dispose();
    } catch (...) {
        logger_->Exception(std::current_exception());
    }
}

}  // namespace QxAnalytics
