#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"

// A step sequencer of authored clips (upgrade buildings, islands): every clip of a step plays
// at once on its own player, the next step starts when all of them have ended.
struct AvailableAnimConfig {
    engine::Ref<engine::AnimationPlayer> animPlayer;
    engine::ClipTransition anim;
    bool isDone = false;
    std::function<void()> OnEndedCallback;  // once, when this clip ends; a reset clears it

    void Fields(engine::FieldVisitor& v);
};

struct AvailableAnimStep {
    std::vector<AvailableAnimConfig> animsPerStep;

    void Fields(engine::FieldVisitor& v);
    bool IsDone() const;
};

// The players' end callbacks reach the machine through a weak anchor, by step and clip index:
// a machine destroyed while its clips play is not called, and a copy (an instantiated owner)
// starts with no clips of its own playing.
struct AvailableAnimMachine {
    int progress = -1;  // the step playing; 0 after Reset
    std::vector<AvailableAnimStep> steps;
    std::function<void()> OnSecuenceIsOver;
    bool isDone = false;

    AvailableAnimMachine() = default;
    AvailableAnimMachine(const AvailableAnimMachine& o);
    AvailableAnimMachine& operator=(const AvailableAnimMachine& o);

    void Fields(engine::FieldVisitor& v);
    void Reset();
    void PlaySecuence();

private:
    void ResetStep(AvailableAnimStep& step);
    void ClipEnded(int step, size_t clip);
    void StepEnded();
    std::weak_ptr<AvailableAnimMachine*> Anchor();

    std::shared_ptr<AvailableAnimMachine*> anchor_;
};
