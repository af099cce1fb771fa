#pragma once

#include "core/ZBStepEvents.h"

class ZBCameraController;

// The camera's share of the frame's step events: the shakes objects asked for, and the game
// camera's own shake on a hit that holds the game.
struct ZBCameraStepReader {
    // gameCamera may be null (a level without one): its shakes are skipped.
    static void Read(const ZBStepEvents& events, ZBCameraController* gameCamera);
};
