#pragma once

#include "core/ZBStepEvents.h"

// The camera's share of the frame's step events: the shakes objects asked for.
struct ZBCameraStepReader {
    static void Read(const ZBStepEvents& events);
};
