#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/QxValue.h"

namespace QxAnalytics {

// The event hub's message format. One event is one record,
//   {"Body":"{\"event_type\":\"...\",\"payload\":\"{\\\"key\\\":...}\"}"}
// the payload's JSON embedded as a string in the message and the message embedded again in the
// record. Compact, keys in the field map's order, UTF-8 as is. The record is built once, when
// the event is queued; a batch body only joins records.
class EventHubMessage {
public:
    // The event's own fields, the game's common fields over them, the SDK's over those: a key
    // already present keeps its place and takes the later value.
    static FieldMap MergeFields(const std::optional<FieldMap>& eventFields, const std::optional<FieldMap>& gameFields,
                                const FieldMap& sdkCommonFields);

    static std::string PayloadJson(const FieldMap& fields);
    // {"event_type":...,"payload":...}, the payload as a string.
    static std::string MessageJson(std::string_view eventType, std::string_view payloadJson);
    // {"Body":...}, the message as a string.
    static std::string RecordJson(std::string_view messageJson);
    // The queued record of one event, from its merged fields.
    static std::string Record(std::string_view eventType, const FieldMap& mergedFields);

    // A JSON array of records, in their order: the body of one POST.
    static std::string BatchBody(const std::vector<std::string>& records);
    // The size BatchBody would have, without building it.
    static size_t BatchBodySize(size_t recordCount, size_t recordBytes) {
        return recordCount == 0 ? 2 : 2 + recordBytes + (recordCount - 1);
    }

    // Writers, exposed for the tests' table of values.
    static void AppendValue(std::string& out, const FieldValue& value);
    static void AppendString(std::string& out, std::string_view text);
    // Shortest text that reads back to the same value, always with a decimal point (2.0, 0.1,
    // 1.0e+21); NaN and infinities have no JSON form and are written as null.
    static void AppendFloat(std::string& out, float value);
    static void AppendDouble(std::string& out, double value);
};

}  // namespace QxAnalytics
