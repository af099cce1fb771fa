#pragma once

#include "core/ZBStepEvents.h"

// The pawns' looks' share of the frame's step events: the damage flash of a hit pawn.
struct ZBLooksStepReader {
    static void Read(const ZBStepEvents& events);
};
