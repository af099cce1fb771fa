/*
 * Drives the three kinds of animation component in two passes, one for time and one for bones. The
 * time pass is called with a step, while the bone pass is hooked into rendering during static
 * initialisation.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RigConstraints.h"
#include "engine/render/Graphics.h"

namespace engine {

// One hook, so that the constraints always run after every pose.
[[maybe_unused]] static const bool zbAnimationBeforeRender =
    (Graphics::AddBeforeRender(&AnimationSystem::PoseAll), true);

void AnimationSystem::AdvanceAll(float dt) {
    Animation::AdvanceAll(dt);
    AnimationPlayer::AdvanceAll(dt);
    Animator::AdvanceAll(dt);
}

void AnimationSystem::PoseAll() {
    Animation::EvaluateAll();
    AnimationPlayer::PoseAll();
    Animator::PoseAll();
    RigBuilder::EvaluateAll();
}

}  // namespace engine
