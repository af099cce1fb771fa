#pragma once

#include "core/ZBStepEvents.h"

// Analytics' share of the frame's step events: the statuses triggers send next.
struct ZBAnalyticsStepReader {
    static void Read(const ZBStepEvents& events);
};
