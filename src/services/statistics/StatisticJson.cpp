/*
 * Turns a container of statistics into compact JSON text and back. Both directions walk the five
 * lists in the same order through one template, and the overload for the type of a record's V
 * decides how that value is written or read. Writing first refreshes the saved numbers of the
 * dates. Reading has two levels of failure: a text that is no JSON object fails as a whole, while
 * a bad list or entry is logged and passed over.
 */
#include "services/statistics/StatisticJson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "profile/document/ZBJsonWriter.h"

namespace Tollivar::Statistics {

namespace {

// NaN goes out as null and ReadV turns it back into NaN. An infinity does not come back: it is
// read as the largest finite double.
void WriteDouble(ZBJsonWriter& w, double value) {
    if (std::isnan(value)) {
        w.Null();
        return;
    }
    if (std::isinf(value))
        value = value > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
    char buffer[32];
    // Without a format argument to_chars gives the shortest digits that read back as the same
    // double, so 3.0 becomes 3. That takes at most 24 characters, which fit the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    w.out().append(buffer, result.ptr);
}

void WriteV(ZBJsonWriter& w, int32_t v) { w.Int(v); }
void WriteV(ZBJsonWriter& w, int64_t v) { w.Int(v); }
void WriteV(ZBJsonWriter& w, double v) { WriteDouble(w, v); }
// An unset text is written as null, which keeps it apart from an empty one when read again.
void WriteV(ZBJsonWriter& w, const std::optional<std::string>& v) {
    if (v)
        w.String(*v);
    else
        w.Null();
}

// V is written last in each entry, through the WriteV overload for its type; dates go out as the
// 64-bit number in V, not as their DateTime.
template <class Record>
void WriteList(ZBJsonWriter& w, std::string_view name, const std::deque<Record>& list) {
    w.Key(name);
    w.BeginArray();
    for (const Record& record : list) {
        w.Element();
        w.BeginObject();
        w.Key("K");
        w.String(record.K);
        w.Key("S");
        w.Int(record.S);
        w.Key("V");
        WriteV(w, record.V);
        w.EndObject();
    }
    w.EndArray();
}

// Integers as the writer writes them; an integral float within range is taken too, since
// other writers put "3.0" where we put "3".
template <class Int>
bool ReadInteger(const engine::Json& value, Int& out) {
    constexpr auto kMin = std::numeric_limits<Int>::min();
    constexpr auto kMax = std::numeric_limits<Int>::max();
    // is_number_integer is also true for unsigned numbers, so they are taken out here and get
    // their own range check below.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const int64_t v = value.get<int64_t>();
        if (v < int64_t{kMin} || v > int64_t{kMax}) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        // Compared as unsigned, because a value above the int64 range would turn negative if cast
        // first. For a 32-bit target 3000000000 is refused here, being above 2147483647.
        if (v > static_cast<uint64_t>(kMax)) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_float()) {
        // 3.0 is taken and 3.5 is refused by trunc. The upper bound is exclusive: the int64
        // maximum itself would round up to 2^63 as a double and let in a value the cast cannot
        // hold.
        const double v = value.get<double>();
        // -kMin is kMax + 1, a power of two, so exact as a double.
        if (!(v >= static_cast<double>(kMin) && v < -static_cast<double>(kMin)) || std::trunc(v) != v) return false;
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}

// The wording is set before the attempt, so that ReadList has it at hand when the read fails.
bool ReadV(const engine::Json& value, int32_t& out, const char*& expected) {
    expected = "expected a 32-bit integer";
    return ReadInteger(value, out);
}
bool ReadV(const engine::Json& value, int64_t& out, const char*& expected) {
    expected = "expected a 64-bit integer";
    return ReadInteger(value, out);
}
// null is how a NaN was written.
bool ReadV(const engine::Json& value, double& out, const char*& expected) {
    expected = "expected a number";
    if (value.is_null()) {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (!value.is_number()) return false;
    // Whole numbers are taken too, since WriteDouble puts 3 for 3.0.
    out = value.get<double>();
    return true;
}
bool ReadV(const engine::Json& value, std::optional<std::string>& out, const char*& expected) {
    expected = "expected a text or null";
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

// The caller must have checked that top is an object. Entries keep their order, and entries with
// the same key are all kept.
template <class Record>
void ReadList(const engine::Json& top, std::string_view name, std::deque<Record>& list, std::string_view what) {
    const auto found = top.find(name);
    if (found == top.end() || found->is_null()) return;
    const std::string where = std::string(what) + ": " + std::string(name);
    if (!found->is_array()) {
        engine::Log::Error(where + ": expected an array; the list is left out");
        return;
    }
    for (size_t index = 0; index < found->size(); ++index) {
        const engine::Json& entry = (*found)[index];
        std::string at = where + "[" + std::to_string(index) + "]";
        if (!entry.is_object()) {
            engine::Log::Error(at + ": expected an object; the entry is left out");
            continue;
        }
        const auto key = entry.find("K");
        if (key == entry.end() || !key->is_string()) {
            engine::Log::Error(at + ": K: expected the statistic's key as a text; the entry is left out");
            continue;
        }
        // Starts from the defaults, so a missing S or V leaves 0, or no text for a string. A null
        // S is not the same as a missing one: it is no integer and costs the entry.
        Record record;
        record.K = key->get<std::string>();
        // From here on the log names the key as well as the index.
        at += " \"" + record.K + "\"";
        if (const auto s = entry.find("S"); s != entry.end() && !ReadInteger(*s, record.S)) {
            engine::Log::Error(at + ": S: expected a 32-bit integer; the entry is left out");
            continue;
        }
        if (const auto v = entry.find("V"); v != entry.end()) {
            const char* expected = "";
            if (!ReadV(*v, record.V, expected)) {
                engine::Log::Error(at + ": V: " + expected + "; the entry is left out");
                continue;
            }
        }
        // ValueDate alone has this step, which fills DateTime from V. A date without V holds 0,
        // which unpacks to tick 0 and passes.
        if constexpr (std::is_same_v<Record, ValueDate>) {
            if (!record.OnAfterDeserialize()) {
                engine::Log::Error(at + ": V: " + std::to_string(record.V) +
                                   " is no binary date; the date is left out");
                continue;
            }
        }
        // Reached after the last check, so a half-read record does not get into the list.
        list.push_back(std::move(record));
    }
}

}  // namespace

std::string WriteStatisticsJson(StatisticValueContainer& container) {
    // Must run before the lists are written: a date changed since the last save has its new value
    // in DateTime and still the old one in V.
    container.OnBeforeSerialize();
    std::string out;
    ZBJsonWriter w(out);
    w.BeginObject();
    WriteList(w, "Bools", container.Bools);
    WriteList(w, "Dates", container.Dates);
    WriteList(w, "Doubles", container.Doubles);
    WriteList(w, "Longs", container.Longs);
    WriteList(w, "Strings", container.Strings);
    w.EndObject();
    return out;
}

engine::Result<StatisticValueContainer> ReadStatisticsJson(std::string_view text, std::string_view what) {
    // nlohmann keeps texts as texts; nothing is taken for a date.
    auto parsed = engine::ParseJson(text);
    if (!parsed) return engine::Fail(std::string(what) + ": " + parsed.error());
    const engine::Json& top = *parsed;
    // ReadList looks its lists up by name, which needs an object.
    if (!top.is_object()) return engine::Fail(std::string(what) + ": expected an object of statistic lists");
    StatisticValueContainer container;
    ReadList(top, "Bools", container.Bools, what);
    ReadList(top, "Dates", container.Dates, what);
    ReadList(top, "Doubles", container.Doubles, what);
    ReadList(top, "Longs", container.Longs, what);
    ReadList(top, "Strings", container.Strings, what);
    return container;
}

}  // namespace Tollivar::Statistics
