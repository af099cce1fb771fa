/*
 * Copies the status names a level step reported onto their triggers, skipping entries whose
 * trigger is null; for a repeated trigger the last wins.
 */
#include "services/analytics/ZBAnalyticsStepReader.h"

#include "services/analytics/ZBAnalitycsEventTrigger.h"

void ZBAnalyticsStepReader::Read(const ZBStepEvents& events) {
    for (const ZBStepAnalytics& status : events.analytics)
        if (ZBAnalitycsEventTrigger* trigger = status.trigger.Get()) trigger->statusName = status.statusName;
}
