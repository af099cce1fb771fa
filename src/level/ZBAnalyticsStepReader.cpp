#include "level/ZBAnalyticsStepReader.h"

#include "level/ZBAnalitycsEventTrigger.h"

void ZBAnalyticsStepReader::Read(const ZBStepEvents& events) {
    for (const ZBStepAnalytics& status : events.analytics)
        if (ZBAnalitycsEventTrigger* trigger = status.trigger.Get()) trigger->statusName = status.statusName;
}
