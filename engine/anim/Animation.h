#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/serialize/TypeName.h"

namespace engine {

// Plays clips on the transforms under its object. Presentation only: time moves in
// AdvanceAll (a float add each), bones move only in EvaluateAll, which the renderer calls
// before it draws, so a headless run never poses a bone.
class Animation : public Behaviour {
    ZB_TYPE(Animation, Behaviour)
public:
    std::vector<std::string> clips;  // "Models/Caveman.gltf#walk"
    std::string clip;                // the default clip's short name ("walk")
    bool playAutomatically = true;
    float speed = 1.0f;
    bool loop = true;  // clips the file marks as not looping stop at their end anyway

    float time = 0.0f;  // seconds into the current clip, before wrapping

    void Fields(FieldVisitor& v) override;

    // By short name ("walk") or full name; empty: the default clip. Starts from 0; false when
    // there is no such clip.
    bool Play(std::string_view name = {});
    void Stop();
    // Empty: whether anything plays.
    bool IsPlaying(std::string_view name = {}) const;
    const AnimationClip* currentClip() const { return current_; }
    // Poses the transforms for the current time.
    void Evaluate();

    static void AdvanceAll(float dt);
    static void EvaluateAll();

private:
    const AnimationClip* Resolve(std::string_view name) const;

    const AnimationClip* current_ = nullptr;
    std::string currentName_;  // full name
    bool playing_ = false;
    bool autoPending_ = true;  // playAutomatically is looked at on the first evaluation
    AnimationClip::Binding binding_;
    const AnimationClip* boundClip_ = nullptr;
};

}  // namespace engine
