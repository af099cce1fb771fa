/*
 * Carries a session through its life by comparing the stored activity mark with the current time.
 * StartOrResumeSession first lets EndSessionIfOver close a finished or idle session, then starts a
 * new one if none is left open. Events go out through the callback, while changes to the
 * statistics are published on the broker and read back through data_. The code relies on a
 * published message having been applied by the time Publish returns, and the order of Emit and
 * Publish decides which session state a callback sees.
 */
#include "services/analytics/SessionManager.h"

#include <exception>
#include <utility>

#include "services/analytics/DateUtils.h"
#include "services/analytics/QxAnalyticsDataAccess.h"
#include "services/analytics/SessionMessages.h"
#include "services/logger/PWLogger.h"

namespace QxAnalytics {

using PWTools::Logger::LogLevel;
using PWTools::Logger::PWLogger;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

SessionManager::SessionManager(QxAnalyticsDataAccess& data, IQxAnalyticTimeProvider& timeProvider,
                               MessageBroker& messageBroker, AutoEventDelegate autoEventCallback)
    : data_(data),
      addAutoEvent_(std::move(autoEventCallback)),
      logger_(PWLogger::GetLogger<SessionManager>()),
      timeProvider_(timeProvider),
      messageBroker_(messageBroker) {}

SessionManager::~SessionManager() = default;

FieldMap SessionManager::CurrentSessionData() {
    FieldMap fields;
    fields.Reserve(7);
    fields.Append("session_id", TextOrNull(data_.SessionId()));
    fields.Append("is_first_play", data_.IsFirstPlay());
    fields.Append("num_sessions", data_.NumSessions());
    fields.Append("start", data_.SessionStart());
    fields.Append("active", data_.SessionActive());
    fields.Append("session_length_seconds", data_.SessionLengthSeconds());
    fields.Append("finish_requested", data_.SessionFinishRequested());
    return fields;
}

void SessionManager::StartOrResumeSession(bool isFromBackground, bool forceEnd,
                                          const std::function<void()>& preStartSession) {
    StartOrResumeSession(DateUtils::ToUnixTime(timeProvider_.UtcNow()), isFromBackground, forceEnd, preStartSession);
}

// The time is passed in as Unix seconds, so the end check and the new session's start use the same
// moment, even if the callback in between takes long.
void SessionManager::StartOrResumeSession(int64_t unixNow, bool isFromBackground, bool forceEnd,
                                          const std::function<void()>& preStartSession) {
    EndSessionIfOver(unixNow, forceEnd);
    // Read again after the check above: the id is gone if EndSessionEvent was just applied or no
    // session was open.
    if (data_.SessionId()) return;  // the previous session goes on
    // Runs with no session open, and is skipped when the previous session goes on.
    if (preStartSession) {
        // The game's callback; its failure must not keep the session from starting.
        try {
            preStartSession();
        } catch (...) {
            logger_->Exception(std::current_exception());
        }
    }
    StartNewSession(unixNow, isFromBackground);
}

// Ends the open session if forced, if a finish was requested, or if it has been idle too long.
// With start 1000 and active 1240, a call at 1540 gives inactiveFor 300 and the session goes on;
// at 1541 it ends with a length of 240.
void SessionManager::EndSessionIfOver(int64_t unixNow, bool forceEnd) {
    const std::optional<std::string> sessionId = data_.SessionId();
    if (!sessionId) {
        logger_->Debug("Session already ended.");
        return;
    }
    // Copied before anything is published, because EndSessionEvent sets these statistics back to
    // zero while the event below still needs them.
    const int64_t start = data_.SessionStart();
    const int64_t active = data_.SessionActive();
    const bool finishRequested = data_.SessionFinishRequested();
    const bool debug = logger_->IsEnabled(LogLevel::Debug);
    if (debug) {
        logger_->Debug("unixNow => " + std::to_string(unixNow));
        logger_->Debug(std::string("SessionFinishRequested => ") + TrueFalse(finishRequested));
        logger_->Debug(std::string("forceEnd => ") + TrueFalse(forceEnd));
    }
    // Negative if the clock was set back behind the last mark; the session then counts as not
    // idle.
    const int64_t inactiveFor = unixNow - active;
    const int64_t sessionLength = active - start;
    const bool end = forceEnd || finishRequested;
    // The value logged as finishRequested is the combined one, so it is also true for a forced
    // end.
    logger_->Debug("Session {0}={1}, {2}={3}, {4}={5}, {6}={7}, {8}={9}", "start", start, "activeTime", active,
                   "inactiveFor", inactiveFor, "sessionLength", sessionLength, "finishRequested", end);
    if (!end && inactiveFor <= kSessionTimeoutSeconds) {
        logger_->Debug("Re-opening previous session({0}), inactiveFor={1}, length={2}", *sessionId, inactiveFor,
                       sessionLength);
        return;
    }
    logger_->Debug("Terminating previous session ({0}), inactiveFor: {1}", *sessionId, inactiveFor);
    SetSessionFinishFlag(false);
    // The end time is the last activity mark: a session left by a crash ends where it stopped.
    Emit("session_ends", FieldMap{{"session_id", *sessionId},
                                  {"session_end_time", DateUtils::ToISO8601(DateUtils::FromUnixTime(active))},
                                  {"session_length_seconds", sessionLength},
                                  {"did_crash", false}});
    // Published after session_ends, so a callback that reads the statistics during that event
    // still finds the ending session's id.
    messageBroker_.Publish(EndSessionEvent{});
}

// Expects that no session is open; StartOrResumeSession makes sure of that.
void SessionManager::StartNewSession(int64_t unixNow, bool isFromBackground) {
    // Must come before StartSessionEvent, whose handler clears the first-play flag; after it,
    // "installs" would not be sent.
    if (data_.IsFirstPlay()) {
        logger_->Debug("Tracking Install: {0}", unixNow);
        Emit("installs", std::nullopt);
    }
    messageBroker_.Publish(StartSessionEvent{SessionData{unixNow, unixNow}});
    if (logger_->IsEnabled(LogLevel::Debug))
        logger_->Debug("Starting new session: {0}, fromBackground={1}, numSessions={2}", data_.SessionId(),
                       isFromBackground, data_.NumSessions());
    // Comes after the publish, so the new session id and the raised session count are already in
    // the statistics.
    Emit("session_starts", FieldMap{{"is_from_background", isFromBackground}});
}

// Without a callback the event is dropped, but the statistics still change through the broker.
void SessionManager::Emit(const std::string& eventType, const std::optional<FieldMap>& eventFields) {
    if (addAutoEvent_) addAutoEvent_(eventType, eventFields);
}

// Pausing requests a finish and resuming withdraws it. If StartOrResumeSession runs while the
// request stands, the session ends however short the idle time; once withdrawn, the timeout
// decides.
void SessionManager::OnApplicationPause(bool isPaused) {
    logger_->Debug("SessionManager OnApplicationPause = {0}", isPaused);
    SetSessionFinishFlag(isPaused);
}

void SessionManager::OnApplicationQuit() { SetSessionFinishFlag(true); }

void SessionManager::SetSessionFinishFlag(bool requestFinish) {
    logger_->Debug("{0} {1}={2}", "SetSessionFinishFlag", "requestFinish", requestFinish);
    messageBroker_.Publish(SetSessionFinishEvent{requestFinish});
}

}  // namespace QxAnalytics
