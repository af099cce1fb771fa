#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/ClipTransition.h"

class ZBAnimationEvent;

// Stored as their numbers in data. The brain asks only for Spikes, Spooked, Flatted, Lightning
// and Pray; the others may label entries.
enum class ZBTypeDeathAnimation : int32_t {
    Default = 0,
    Spikes = 1,
    Spooked = 2,
    Flatted = 3,
    PopUp = 4,
    Lightning = 5,
    Trip = 6,
    Pray = 7,
    Fall = 8,
    Shark = 9,
    Sacrifice = 10,
};

enum class TypeOfAttackAnimation : int32_t { Stick = 0, Spear = 1, Arrow = 2 };

// One entry of the wrapper's death list.
struct ZBAnimationDeath {
    std::string typeDeath;  // a label for the editor
    ZBTypeDeathAnimation typeDeathAnimation = ZBTypeDeathAnimation::Default;
    engine::ClipTransition animAction;
    engine::ClipTransition animLoopAction;  // follows when a loop is asked for

    void Fields(engine::FieldVisitor& v);
};

// The victory pair of the end-of-level card: plain clip names.
struct ZBAnimationVictory {
    std::string clipBase;
    std::string clipLoop;

    void Fields(engine::FieldVisitor& v);
};
