#pragma once

#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"

// An effect the step sets off is an event of its level's step: the looks' reader plays it
// after the frame's steps. A bare fixture has no level root and no reader, so there it plays
// at once, through the hook the looks' reader installs.
namespace ZBStepLooks {

// Plays one effect now; null until the looks' reader's file installs it.
inline void (*playNow)(const ZBStepLook& look) = nullptr;

inline void Play(ZBStepLevel* level, const ZBStepLook& look) {
    if (level)
        level->StepEvents().looks.push_back(look);
    else if (playNow)
        playNow(look);
}

}  // namespace ZBStepLooks
