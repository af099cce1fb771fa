#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A sound source with a list of clips.
class ZBAudioController : public engine::Script {
    ZB_TYPE(ZBAudioController, engine::Script)
public:
    void Init();
    // Init, then back to the first clip.
    void Restart();
    // Stand-in: no clips to pick from, so a request is only counted.
    void PlayRandomSoundOneShoot() { ++oneShotsRequested; }
    int oneShotsRequested = 0;
};
