#pragma once

#include <cstdint>
#include <span>

#include "core/SeededRandom.h"
#include "core/ZBCommand.h"
#include "core/ZBStepEvents.h"

// One fixed step of a level: what the simulation acts on, handed down from the level root to
// the registry, the pawns, the AI and the level objects, and what it did, handed back out in
// its events. Code inside the step reads its level through this value, never a global.
struct ZBStep {
    int64_t number = 0;        // the level's step count, this step included
    float deltaTime = 0.0f;    // the fixed step length
    SeededRandom* random = nullptr;  // the level's gameplay generator: the step's only randomness
    std::span<const ZBCommand> commands;  // the player's commands, applied at the step's start
    ZBStepEvents events;
};
