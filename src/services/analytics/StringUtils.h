#pragma once

#include <string>

#include "services/analytics/QxValue.h"

namespace QxAnalytics {

class StringUtils {
public:
    // "[key]=[value]" per entry, joined with ", ". For log lines only.
    static std::string ToPrettyString(const FieldMap& map);
    // A value's text form for logs and the inspector: null is empty, truth values True/False.
    static std::string ToText(const FieldValue& value);
};

}  // namespace QxAnalytics
