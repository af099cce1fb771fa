#pragma once

#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

namespace engine::tween {
class TweenComponent;
}

// A trail of footprints that appear and fade one after another.
class FootprintController : public engine::Script {
    ZB_TYPE(FootprintController, engine::Script)
public:
    engine::ClipTransition appearAnimation;
    engine::ClipTransition desappearAnimation;
    std::vector<engine::Ref<engine::AnimationPlayer>> footprintParts;
    float delayBetweenParts = 0.1f;  // seconds

    void Fields(engine::FieldVisitor& v) override;
    // Shuffles the parts and leaves every footprint hidden (its disappear clip at its end).
    void Init();
    void ActiveFootPrint() { PlayAll(appearAnimation); }
    void DesactiveFootPrint() { PlayAll(desappearAnimation); }
    // Fills the parts with every player below this object.
    void CollectParts();

private:
    void PlayAll(const engine::ClipTransition& clip);
};

// Pauses the scene tweens of an object while it is frozen.
class ZBFreezeAnimaiton : public engine::Script {
    ZB_TYPE(ZBFreezeAnimaiton, engine::Script)
public:
    std::vector<engine::Ref<engine::tween::TweenComponent>> animToFreeze;

    void Fields(engine::FieldVisitor& v) override;
    void Freeze();
    void UnFreeze();
};
