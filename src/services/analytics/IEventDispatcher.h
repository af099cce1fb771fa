#pragma once

#include <optional>
#include <string>

#include "services/analytics/QxValue.h"

namespace QxAnalytics {

// The library's one event sink.
class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;
    // The payload is eventFields, then gameFields written over them, then sdkCommonFields
    // written over that: the SDK's values win.
    virtual void AddEvent(const std::string& eventType, const std::optional<FieldMap>& eventFields,
                          const std::optional<FieldMap>& gameFields, const FieldMap& sdkCommonFields) = 0;
    virtual void Update(float deltaTime) = 0;  // frame time, seconds
};

}  // namespace QxAnalytics
