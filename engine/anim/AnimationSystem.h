#pragma once

namespace engine {

// The frame's two entry points for every kind of animation component.
class AnimationSystem {
public:
    // Time, fades, events and end callbacks, with the frame's game time (Application::RunFrame, headless too). Never
    // moves a bone.
    static void AdvanceAll(float dt);
    // Writes the poses, then applies the rig constraints; a before-render hook, so a headless run never poses and
    // drawing never changes what the simulation sees.
    static void PoseAll();
};

}  // namespace engine
