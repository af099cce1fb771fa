#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/analytics/IEventDispatcher.h"

namespace zbtest {

// Keeps what the library hands its event sink; the log outlives the dispatcher, which the
// wrapper owns.
struct DispatchedEvent {
    std::string eventType;
    std::optional<QxAnalytics::FieldMap> eventFields;
    std::optional<QxAnalytics::FieldMap> gameFields;
    QxAnalytics::FieldMap sdkCommonFields;
};

class RecordingDispatcher : public QxAnalytics::IEventDispatcher {
public:
    using Log = std::vector<DispatchedEvent>;
    explicit RecordingDispatcher(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    void AddEvent(const std::string& eventType, const std::optional<QxAnalytics::FieldMap>& eventFields,
                  const std::optional<QxAnalytics::FieldMap>& gameFields,
                  const QxAnalytics::FieldMap& sdkCommonFields) override {
        log_->push_back({eventType, eventFields, gameFields, sdkCommonFields});
    }
    void Update(float deltaTime) override { updated += deltaTime; }

    static inline float updated = 0.0f;  // frame time summed over every recorder

private:
    std::shared_ptr<Log> log_;
};

}  // namespace zbtest
