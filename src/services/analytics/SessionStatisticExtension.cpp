/*
 * Keeps the session statistics in the statistic map up to date. The constructor looks up each
 * statistic once, fills in missing first values and subscribes to the three session messages,
 * whose handlers then write through the stored pointers. Update adds the activity mark from which
 * the session manager later works out idle time and session length. A start of 0 means that no
 * session is open.
 */
#include "services/analytics/SessionStatisticExtension.h"

#include <cmath>
#include <deque>

#include "engine/core/Log.h"
#include "services/analytics/DataUtils.h"
#include "services/analytics/DateUtils.h"
#include "services/statistics/StatisticMap.h"

namespace QxAnalytics {

using namespace Tollivar::Statistics;

// Deques, because appending to one leaves references to its earlier elements valid. Up to four
// long records can be added one after another, each with a statistic already built over it.
struct SessionStatisticExtension::StrayRecords {
    std::deque<ValueString> strings;
    std::deque<ValueLong> longs;
    std::deque<ValueBool> bools;
};

namespace {

// Returns the map's statistic, or for null builds a substitute over a new stray record. Callers
// therefore get a usable pointer either way, and the handlers need no null checks.
template <class Typed, class Record>
Typed* Fetch(Typed* found, const char* key, std::deque<Record>& strayRecords,
             std::vector<std::unique_ptr<IStatistic>>& strays) {
    if (found) return found;
    engine::Log::Error(std::string("analytics: statistic \"") + key +
                       "\" is saved with another type; the session keeps it in memory only");
    Record& record = strayRecords.emplace_back();
    record.K = key;
    auto statistic = std::make_unique<Typed>(record);
    Typed* typed = statistic.get();
    strays.push_back(std::move(statistic));
    return typed;
}

}  // namespace

SessionStatisticExtension::SessionStatisticExtension(StatisticMap& statisticMap, IQxAnalyticTimeProvider& timeProvider,
                                                     MessageBroker& messageReceiver)
    : timeProvider_(timeProvider), strayRecords_(std::make_unique<StrayRecords>()) {
    auto& s = *strayRecords_;
    sessionId_ = Fetch(statisticMap.GetString("session_id"), "session_id", s.strings, strays_);
    sessionStart_ = Fetch(statisticMap.GetLong("start"), "start", s.longs, strays_);
    sessionActive_ = Fetch(statisticMap.GetLong("active"), "active", s.longs, strays_);
    sessionFinishRequested_ = Fetch(statisticMap.GetBool("finish_requested"), "finish_requested", s.bools, strays_);
    numSessions_ = Fetch(statisticMap.GetLong("num_sessions"), "num_sessions", s.longs, strays_);
    sessionLengthSeconds_ =
        Fetch(statisticMap.GetLong("session_length_seconds"), "session_length_seconds", s.longs, strays_);
    isFirstPlay_ = Fetch(statisticMap.GetBool("is_first_play"), "is_first_play", s.bools, strays_);

    // Only values not yet set are filled in, so a saved session and a cleared first-play flag
    // survive a restart.
    if (!sessionId_->IsSet()) sessionId_->SetValue(std::nullopt);
    if (!isFirstPlay_->IsSet()) isFirstPlay_->SetValue(true);

    // The handlers capture this, so the subscriptions must not outlive the object. disposables_ is
    // the last member and is therefore destroyed first.
    disposables_.push_back(messageReceiver.Subscribe<StartSessionEvent>(
        [this](const StartSessionEvent& message) { OnSessionStart(message); }));
    disposables_.push_back(
        messageReceiver.Subscribe<EndSessionEvent>([this](const EndSessionEvent&) { OnSessionEnd(); }));
    disposables_.push_back(messageReceiver.Subscribe<SetSessionFinishEvent>(
        [this](const SetSessionFinishEvent& message) { OnSetSessionFinish(message); }));
}

// Defined here because StrayRecords is incomplete in the header, and its unique_ptr needs the full
// type to delete it.
SessionStatisticExtension::~SessionStatisticExtension() = default;

// Gives the session a new id and counts it: the first start takes num_sessions from 0 to 1 and
// clears the first-play flag.
void SessionStatisticExtension::OnSessionStart(const StartSessionEvent& message) {
    sessionId_->SetValue(DataUtils::GenerateRandomUUID());
    sessionStart_->SetValue(message.Data.Start);
    sessionActive_->SetValue(message.Data.Active);
    numSessions_->SetValue(numSessions_->Value() + 1);
    if (isFirstPlay_->Value()) isFirstPlay_->SetValue(false);
}

// Clears what belongs to the open session; the session count and the first-play flag stay.
void SessionStatisticExtension::OnSessionEnd() {
    sessionId_->SetValue(std::nullopt);
    sessionStart_->SetValue(0);
    sessionActive_->SetValue(0);
    sessionFinishRequested_->SetValue(false);
}

void SessionStatisticExtension::OnSetSessionFinish(const SetSessionFinishEvent& message) {
    sessionFinishRequested_->SetValue(message.RequestFinish);
}

// Collects frame time until a full second is reached. Frames of 0.4 s add up to 0.4, 0.8 and 1.2;
// the third one marks and leaves about 0.2. A single 3.5 s frame marks once and leaves 0.5.
void SessionStatisticExtension::Update(float deltaTime) {
    // A NaN or infinite frame would stop the heartbeat for the rest of the run.
    if (!std::isfinite(deltaTime) || deltaTime <= 0.0f) return;
    elapsedTimeSeconds_ += deltaTime;
    if (elapsedTimeSeconds_ < timeLimitSeconds_) return;
    // The remainder carries over, so a long frame marks once and the rhythm stays one second.
    elapsedTimeSeconds_ = std::fmod(elapsedTimeSeconds_, 1.0f);
    // While paused the mark stands still, so time in the background counts as idle time.
    if (sessionStart_->Value() != 0 && !paused_)
        sessionActive_->SetValue(DateUtils::ToUnixTime(timeProvider_.UtcNow()));
}

void SessionStatisticExtension::Paused(bool isPaused, const DateTime& /*now*/) { paused_ = isPaused; }

// Returns to the state of a new installation. No message or event is sent, and with the first-play
// flag set the next new session reports "installs" again.
void SessionStatisticExtension::Reset() {
    sessionId_->SetValue(std::nullopt);
    sessionStart_->SetValue(0);
    sessionActive_->SetValue(0);
    sessionFinishRequested_->SetValue(false);
    sessionLengthSeconds_->SetValue(0);
    numSessions_->SetValue(0);
    isFirstPlay_->SetValue(true);
}

void SessionStatisticExtension::LoadFromLegacyData(const QxAnalyticsModel& model) {
    isFirstPlay_->SetValue(model.IsFirstPlay);
    numSessions_->SetValue(model.NumSessions);
    sessionLengthSeconds_->SetValue(model.SessionLengthSeconds);
    // Without a session in the older record, the id, both times and the finish flag keep their
    // present values.
    if (model.CurrentSession) {
        sessionId_->SetValue(model.CurrentSession->Id);
        sessionStart_->SetValue(model.CurrentSession->Start);
        sessionActive_->SetValue(model.CurrentSession->Active);
        sessionFinishRequested_->SetValue(model.CurrentSession->FinishRequested);
    }
}

// Drops the subscriptions, so later session messages no longer change the statistics.
void SessionStatisticExtension::Dispose() { disposables_.clear(); }

}  // namespace QxAnalytics
