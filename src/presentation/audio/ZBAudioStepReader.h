#pragma once

#include "core/ZBStepEvents.h"

namespace engine {
class Script;
}
class ZBSFXManager;

// Audio's share of the frame's step events: the one-shot sounds, in the order the step asked.
struct ZBAudioStepReader {
    // sfx plays the sounds heard at a place; null skips those. host runs the footsteps'
    // short waits (the level root); null skips the footsteps.
    static void Read(const ZBStepEvents& events, ZBSFXManager* sfx, engine::Script* host);
    static void Play(const ZBStepSound& sound, ZBSFXManager* sfx, engine::Script* host);
};
