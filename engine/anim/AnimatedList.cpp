/*
 * Builds one list of the four animated component kinds on the first call and hands the same one to
 * every later caller, by reference, so callers see its current items.
 */
#include "engine/anim/AnimatedList.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RigConstraints.h"
#include "engine/core/LiveList.h"

namespace engine {

const std::vector<Component*>& LiveAnimatedComponents() {
    static const auto* live = new LiveList([](Component& c) {  // never freed, as the scenes
        return ComponentCast<Animation>(&c) || ComponentCast<AnimationPlayer>(&c) || ComponentCast<Animator>(&c) ||
               ComponentCast<RigBuilder>(&c);
    });
    return live->items();
}

}  // namespace engine
