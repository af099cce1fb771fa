#pragma once

#include "core/ZBStepEvents.h"

// The looks' share of the frame's step events: the damage flash of a hit pawn and the effects
// the step set off.
struct ZBLooksStepReader {
    static void Read(const ZBStepEvents& events);
    static void Play(const ZBStepLook& look);
};
