#include "level/ZBAnalyticsStepReader.h"

#include "level/ZBAnalitycsEventTrigger.h"
#include "level/ZBFrameEventReaders.h"

void ZBAnalyticsStepReader::Read(const ZBStepEvents& events) {
    for (const ZBStepAnalytics& status : events.analytics)
        if (ZBAnalitycsEventTrigger* trigger = status.trigger.Get()) trigger->statusName = status.statusName;
}

namespace {
[[maybe_unused]] const bool kRegistered = ZBFrameEventReaders::Add(
    ZBFrameEventReaders::Analytics,
    [](const ZBStepEvents& events, ZBGameManager&) { ZBAnalyticsStepReader::Read(events); });
}  // namespace
