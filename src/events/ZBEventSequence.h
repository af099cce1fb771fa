#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A scripted sequence placed in a level (the level root restarts it with each round).
class ZBEventSequence : public engine::Script {
    ZB_TYPE(ZBEventSequence, engine::Script)
public:
    int actionIdx = 0;  // the current step

    // Back to step 0 (the steps are not re-initialised: a stand-in).
    void Restart() { actionIdx = 0; }
};
