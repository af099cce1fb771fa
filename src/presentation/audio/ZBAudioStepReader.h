#pragma once

#include "core/ZBStepEvents.h"

class ZBSFXManager;

// Audio's share of the frame's step events: the one-shot sounds, in the order the step asked.
struct ZBAudioStepReader {
    // sfx plays the sounds heard at a place; null skips those.
    static void Read(const ZBStepEvents& events, ZBSFXManager* sfx);
};
