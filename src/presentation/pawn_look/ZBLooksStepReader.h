#pragma once

#include "core/ZBStepEvents.h"

// The looks' share of the frame's step events: the damage flash of a hit pawn and the effects
// the step set off.
class ZBDetectionArea;

struct ZBLooksStepReader {
    static void Read(const ZBStepEvents& events);
    static void Play(const ZBStepLook& look);
    // A detection area's marker props draw their models (and a cannon's turn them), or start again.
    static void MarkersOf(ZBDetectionArea& area, ZBStepLook::Kind kind);
};
