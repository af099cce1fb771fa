#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Every Animation, AnimationPlayer, Animator and RigBuilder on the active objects of the live
// scenes, in tree order: one live list for all of them, as the object model keeps only a few.
// Each kind picks its own out with ComponentCast.
const std::vector<Component*>& LiveAnimatedComponents();

}  // namespace engine
