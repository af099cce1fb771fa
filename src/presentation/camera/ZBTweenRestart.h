#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "engine/tween/TweenComponent.h"

// Puts a set of tween animations back to their start each round.
class ZBTweenRestart : public engine::Script {
    ZB_TYPE(ZBTweenRestart, engine::Script)
public:
    std::vector<engine::Ref<engine::tween::TweenComponent>> animsToStop;
    std::vector<engine::Ref<engine::tween::TweenComponent>> animations;
    std::vector<engine::Ref<engine::tween::TweenComponent>> animsToPlay;

    void Fields(engine::FieldVisitor& v) override;

    // Restarts every animation, pauses and rewinds every one to stop, plays every
    // one to play, in that order. Called by the registry at level set-up and at
    // every round start.
    void Restart();
};
