#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/animation/ZBAnimPlayerClips.h"
#include "presentation/animation/ZBAnimPlayerController.h"

namespace zbtest {

// A clip of `length` seconds that moves nothing, registered as "Test/Pawn.gltf#<name>".
inline std::string StillClip(const std::string& name, float length, bool loop = false) {
    auto clip = std::make_unique<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    std::string full = "Test/Pawn.gltf#" + name;
    engine::ClipLibrary::Add(full, std::move(clip));
    return full;
}

inline engine::ClipTransition At(const std::string& clip, float fade = 0.0f) {
    engine::ClipTransition t;
    t.clip = clip;
    t.fadeDuration = fade;
    return t;
}

// A brain with its wrapper and player on `host`; the caller owns the clips asset.
inline ZBAnimController* GiveAnimation(engine::GameObject& host, ZBAnimPlayerClips& clips) {
    auto* player = host.AddComponent<engine::AnimationPlayer>();
    auto* wrapper = host.AddComponent<ZBAnimPlayerController>();
    wrapper->_AnimPlayer = player;
    wrapper->clips = &clips;
    auto* brain = host.AddComponent<ZBAnimController>();
    brain->_animator = wrapper;
    return brain;
}

}  // namespace zbtest
