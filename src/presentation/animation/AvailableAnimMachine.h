#pragma once

#include <functional>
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
    std::function<void()> OnEndedCallback;

    void Fields(engine::FieldVisitor& v);
};

struct AvailableAnimStep {
    std::vector<AvailableAnimConfig> animsPerStep;
    std::function<void()> OnStepIsDone;

    void Fields(engine::FieldVisitor& v);
    void PlayStep();
    bool IsDone() const;
    void CheckProgress();
};

struct AvailableAnimMachine {
    int progress = -1;  // the step playing; 0 after Reset
    std::vector<AvailableAnimStep> steps;
    std::function<void()> OnSecuenceIsOver;
    bool isDone = false;

    void Fields(engine::FieldVisitor& v);
    void Reset();
    void PlaySecuence();

private:
    void ResetStep(AvailableAnimStep& step);
    void StepEnded();
};
