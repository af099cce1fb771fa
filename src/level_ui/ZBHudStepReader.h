#pragma once

#include "core/ZBStepEvents.h"

class ZBCameraController;
class ZBGeneralPoolManager;
class ZBPawnManager;
class ZBUIGameplay;

// The in-level HUD's share of the frame's step events: currency bars that shake, floating
// score texts, the energy bars over hit targets, the flash of a hit that holds the game, the
// spell cards a spawner's release presses, the flights of pinata rewards to their bars, the
// round's spell scores, the spell bar's refresh and the star indicator.
struct ZBHudStepReader {
    // hud and pawns may be null (a level without a HUD, a test scene): their parts are skipped;
    // the round's score of no spell (the per-second one) starts where the camera looks, at the
    // given point without one. The score texts come from the level's pools; none without.
    static void Read(const ZBStepEvents& events, ZBUIGameplay* hud, ZBPawnManager* pawns,
                     const ZBCameraController* camera = nullptr, ZBGeneralPoolManager* pools = nullptr);
};
