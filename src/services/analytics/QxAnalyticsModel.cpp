/*
 * Converts the old store's record between three forms: the struct, its JSON text and the live
 * statistics. FromStatisticMap followed by ToJson produces the text that the debugger saves for a
 * migration test, and FromJson turns such text back into a struct. The small writers and readers
 * at the top hold the rules for single values: null for an absent text, ".0" on whole doubles, and
 * range checks on integers. Reading is strict about types but lenient about missing keys.
 * CreateDefault builds a record from the SDK's default values without any saved text.
 */
#include "services/analytics/QxAnalyticsModel.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/serialize/Json.h"
#include "profile/document/ZBJsonWriter.h"
#include "services/analytics/SdkDefaultValuesProvider.h"
#include "services/logger/PWLogger.h"
#include "services/statistics/StatisticMap.h"

namespace QxAnalytics {

namespace {

using engine::Json;
using PWTools::Logger::PWLogger;

PWLogger& ModelLog() {
    // Created on first use and then kept for the life of the program, so the returned reference
    // stays valid.
    static const auto logger = PWLogger::GetLogger("QxAnalytics.QxAnalyticsModel");
    return *logger;
}

void WriteText(ZBJsonWriter& w, const std::optional<std::string>& text) {
    // An absent text and an empty one stay distinct: the first is written as null, the second as
    // "".
    if (text)
        w.String(*text);
    else
        w.Null();
}

// Shortest round-trip text, with ".0" on whole numbers as the older store wrote them; NaN and
// the infinities are not JSON and are written as null.
void WriteDouble(ZBJsonWriter& w, double value) {
    if (!std::isfinite(value)) {
        w.Null();
        return;
    }
    // The shortest form of a double needs at most 24 characters, as in "-2.2250738585072014e-308",
    // so the conversion always fits and its error code needs no check.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    w.out() += text;
    // 2.0 converts to "2" and is written as "2.0". 5.5 and 1e+300 already contain "." or "e" and
    // stay as they are.
    if (text.find_first_of(".e") == std::string_view::npos) w.out() += ".0";
}

// Each reader fails with the field's name; a null stands for the field's default.
engine::Result<void> ReadText(const Json& object, std::string_view key, std::optional<std::string>& out) {
    const auto found = object.find(key);
    // Success without touching out, so the field keeps the initial value given by its struct. The
    // other readers treat a missing key or a null the same way.
    if (found == object.end() || found->is_null()) return {};
    if (!found->is_string()) return engine::Fail(std::string(key) + ": expected a text or null");
    out = found->get<std::string>();
    return {};
}

engine::Result<void> ReadBool(const Json& object, std::string_view key, bool& out) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    if (!found->is_boolean()) return engine::Fail(std::string(key) + ": expected true or false");
    out = found->get<bool>();
    return {};
}

engine::Result<void> ReadDouble(const Json& object, std::string_view key, double& out) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    if (!found->is_number()) return engine::Fail(std::string(key) + ": expected a number");
    out = found->get<double>();
    return {};
}

// Integers, and integral numbers written with a fraction ("7.0"), within the field's range.
template <class Int>
engine::Result<void> ReadInteger(const Json& object, std::string_view key, Int& out) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    const std::string range = std::string(key) + ": expected a whole number within range";
    // Tested before the signed case, because is_number_integer() also holds for unsigned numbers,
    // and reading one above 2^63 - 1 as int64_t could turn it negative.
    if (found->is_number_unsigned()) {
        const uint64_t value = found->get<uint64_t>();
        // For an int32_t field, 2147483647 passes and 2147483648 is refused.
        if (value > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return engine::Fail(range);
        out = static_cast<Int>(value);
    } else if (found->is_number_integer()) {
        const int64_t value = found->get<int64_t>();
        if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
            return engine::Fail(range);
        out = static_cast<Int>(value);
    } else if (found->is_number_float()) {
        const double value = found->get<double>();
        // 2^63 is the first double past int64's range.
        const double limit = std::ldexp(1.0, std::numeric_limits<Int>::digits);
        // The range is checked before the cast, since converting an out-of-range double to an
        // integer is undefined. For int32_t the limit is 2147483648.0: that value is refused,
        // while -2147483648.0 is the type's minimum and passes. 7.0 becomes 7, and 7.5 fails the
        // trunc test.
        if (std::trunc(value) != value || value < -limit || value >= limit) return engine::Fail(range);
        out = static_cast<Int>(value);
    } else {
        // Anything that is not a number ends here, including a quoted "7" and true.
        return engine::Fail(range);
    }
    return {};
}

engine::Result<QxSessionModel> ReadSession(const Json& object) {
    QxSessionModel session;
    // The braced list runs all four readers before the loop looks at a result, so the error
    // reported is the first in list order. A bad start time gives "CurrentSession.Start: expected
    // a whole number within range".
    for (engine::Result<void> step :
         {ReadText(object, "Id", session.Id), ReadInteger(object, "Start", session.Start),
          ReadInteger(object, "Active", session.Active), ReadBool(object, "FinishRequested", session.FinishRequested)})
        if (!step) return engine::Fail("CurrentSession." + step.error());
    return session;
}

}  // namespace

// CurrentSession and NtpTime are not set here and stay null.
QxAnalyticsModel QxAnalyticsModel::CreateDefault(IQxAnalyticTimeProvider& timeProvider) {
    try {
        // On the given clock directly: keeping it as the defaults' clock would leave a pointer to
        // a clock that may not outlive the record.
        QxAnalyticsModel model;
        model.FirstPlayTime = SdkDefaultValuesProvider::GetDefaultFirstPlay(timeProvider);
        model.FirstPlayTimeOffset = SdkDefaultValuesProvider::GetDefaultFirstPlayTimeOffset(timeProvider);
        model.FirstSdkVersion = SdkDefaultValuesProvider::GetDefaultFirstSdkVersion();
        model.FirstClientVersion = SdkDefaultValuesProvider::GetDefaultFirstClientVersion();
        model.NumSessions = SdkDefaultValuesProvider::GetDefaultNumSessions();
        model.IsFirstPlay = true;
        model.FilterType = SdkDefaultValuesProvider::GetDefaultFilterType();
        model.PlayerId = SdkDefaultValuesProvider::GetDefaultPlayerId();
        model.PlayerInfo = SdkDefaultValuesProvider::GetDefaultPlayerInfo();
        model.SessionId = SdkDefaultValuesProvider::GetDefaultSessionId();
        model.SessionLengthSeconds = SdkDefaultValuesProvider::GetDefaultSessionLengthSeconds();
        model.TimeSkew = SdkDefaultValuesProvider::GetDefaultTimeSkew();
        return model;
    } catch (...) {
        // If any default throws, the partly filled model is dropped and an empty record is
        // returned, so callers get a complete set of defaults or none and no exception from the
        // defaults reaches them.
        ModelLog().Exception(std::current_exception());
        return QxAnalyticsModel{};
    }
}

QxAnalyticsModel QxAnalyticsModel::FromStatisticMap(Tollivar::Statistics::StatisticMap& statisticMap) {
    // A key saved with another type reads as its default here.
    const auto text = [&](std::string_view key) -> std::optional<std::string> {
        // The lookups return a pointer that may be null, so each helper tests it before reading
        // the value: a text falls back to null, a number to 0 and a flag to false.
        const auto* statistic = statisticMap.GetString(key);
        return statistic ? statistic->Value() : std::nullopt;
    };
    const auto whole = [&](std::string_view key) -> int64_t {
        const auto* statistic = statisticMap.GetLong(key);
        return statistic ? statistic->Value() : 0;
    };
    const auto truth = [&](std::string_view key) {
        const auto* statistic = statisticMap.GetBool(key);
        return statistic && statistic->Value();
    };
    const auto* offset = statisticMap.GetDouble("first_play_time_offset");

    QxAnalyticsModel model;
    // CurrentSession is set even when the map holds no session; its Id is then null and its times
    // are 0. The same "session_id" statistic also fills the top-level SessionId below.
    model.CurrentSession =
        QxSessionModel{text("session_id"), whole("start"), whole("active"), truth("finish_requested")};
    model.FirstPlayTime = text("first_play_time");
    model.FirstPlayTimeOffset = offset ? offset->Value() : 0.0;
    model.FirstSdkVersion = text("first_sdk_version");
    model.FirstClientVersion = text("first_client_version");
    model.FilterType = text("filter_type");
    model.NumSessions = static_cast<int32_t>(whole("num_sessions"));
    model.IsFirstPlay = truth("is_first_play");
    model.PlayerId = text("player_id");
    model.SessionId = text("session_id");
    model.SessionLengthSeconds = whole("session_length_seconds");
    model.TimeSkew = whole("time_skew");
    // PlayerInfo and NtpTime are not taken from the map, so ToJson writes both as null.
    return model;
}

// The key names here and in FromJson must stay identical. A key renamed on one side only would be
// taken as missing when read, and its field would silently keep its default.
std::string QxAnalyticsModel::ToJson() const {
    std::string out;
    ZBJsonWriter w(out);
    w.BeginObject();
    w.Key("CurrentSession");
    // A record without a session is written as null, which FromJson reads back as no session, and
    // not as an object full of defaults.
    if (CurrentSession) {
        w.BeginObject();
        w.Key("Id");
        WriteText(w, CurrentSession->Id);
        w.Key("Start");
        w.Int(CurrentSession->Start);
        w.Key("Active");
        w.Int(CurrentSession->Active);
        w.Key("FinishRequested");
        w.Bool(CurrentSession->FinishRequested);
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("FirstPlayTime");
    WriteText(w, FirstPlayTime);
    w.Key("FirstPlayTimeOffset");
    // The one field that is not whole: an offset of two hours is written as 2.0 and one of five
    // and a half as 5.5.
    WriteDouble(w, FirstPlayTimeOffset);
    w.Key("FirstSdkVersion");
    WriteText(w, FirstSdkVersion);
    w.Key("FirstClientVersion");
    WriteText(w, FirstClientVersion);
    w.Key("FilterType");
    WriteText(w, FilterType);
    w.Key("IsFirstPlay");
    w.Bool(IsFirstPlay);
    w.Key("NumSessions");
    w.Int(NumSessions);
    w.Key("PlayerId");
    WriteText(w, PlayerId);
    w.Key("PlayerInfo");
    WriteText(w, PlayerInfo);
    w.Key("SessionId");
    WriteText(w, SessionId);
    w.Key("SessionLengthSeconds");
    w.Int(SessionLengthSeconds);
    w.Key("TimeSkew");
    w.Int(TimeSkew);
    w.Key("NtpTime");
    WriteText(w, NtpTime);
    w.EndObject();
    return out;
}

// There are three outcomes to tell apart: an error, success holding nothing for a JSON null, and
// success holding a record. Callers must test the result first and then the optional inside it.
engine::Result<std::optional<QxAnalyticsModel>> QxAnalyticsModel::FromJson(std::string_view text) {
    engine::Result<Json> parsed = engine::ParseJson(text);
    if (!parsed) return engine::Fail(parsed.error());
    const Json& object = *parsed;
    if (object.is_null()) return std::optional<QxAnalyticsModel>();
    if (!object.is_object()) return engine::Fail("expected an object or null");

    // Starts from the struct's defaults, so "{}" yields a valid record with null texts, zeros and
    // false. Keys that are not looked up below are ignored.
    QxAnalyticsModel model;
    if (const auto session = object.find("CurrentSession"); session != object.end() && !session->is_null()) {
        if (!session->is_object()) return engine::Fail("CurrentSession: expected an object or null");
        engine::Result<QxSessionModel> read = ReadSession(*session);
        // One bad session field rejects the whole record, not just the session.
        if (!read) return engine::Fail(read.error());
        model.CurrentSession = std::move(*read);
    }
    // As in ReadSession, every reader has run by the time the first result is tested. The model
    // may then be partly filled, but it is local and is discarded on an error.
    for (engine::Result<void> step :
         {ReadText(object, "FirstPlayTime", model.FirstPlayTime),
          ReadDouble(object, "FirstPlayTimeOffset", model.FirstPlayTimeOffset),
          ReadText(object, "FirstSdkVersion", model.FirstSdkVersion),
          ReadText(object, "FirstClientVersion", model.FirstClientVersion),
          ReadText(object, "FilterType", model.FilterType), ReadBool(object, "IsFirstPlay", model.IsFirstPlay),
          ReadInteger(object, "NumSessions", model.NumSessions), ReadText(object, "PlayerId", model.PlayerId),
          ReadText(object, "PlayerInfo", model.PlayerInfo), ReadText(object, "SessionId", model.SessionId),
          ReadInteger(object, "SessionLengthSeconds", model.SessionLengthSeconds),
          ReadInteger(object, "TimeSkew", model.TimeSkew), ReadText(object, "NtpTime", model.NtpTime)})
        if (!step) return engine::Fail(step.error());
    return std::optional<QxAnalyticsModel>(std::move(model));
}

}  // namespace QxAnalytics
