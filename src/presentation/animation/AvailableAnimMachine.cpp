#include "presentation/animation/AvailableAnimMachine.h"

#include "engine/serialize/FieldVisitor.h"
#include "presentation/animation/AnimationExtensions.h"

void AvailableAnimConfig::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, animPlayer);
    ZB_FIELD(v, anim);
}

void AvailableAnimStep::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, animsPerStep); }

void AvailableAnimMachine::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, progress);
    ZB_FIELD(v, steps);
}

void AvailableAnimStep::PlayStep() {
    if (animsPerStep.empty()) {
        CheckProgress();
        return;
    }
    // Index, not pointer: the callbacks must survive the list being copied with its owner.
    for (size_t i = 0; i < animsPerStep.size(); ++i) {
        AvailableAnimConfig& config = animsPerStep[i];
        AnimationExtensions::CustomPlay(config.animPlayer.Get(), config.anim, -1.0f, 1.0f, [this, i] {
            if (i >= animsPerStep.size()) return;
            AvailableAnimConfig& c = animsPerStep[i];
            if (c.isDone) return;  // a second end of the same clip counts once
            c.isDone = true;
            if (c.OnEndedCallback) c.OnEndedCallback();
        });
    }
}

bool AvailableAnimStep::IsDone() const {
    for (const AvailableAnimConfig& config : animsPerStep)
        if (!config.isDone) return false;
    return true;
}

void AvailableAnimStep::CheckProgress() {
    if (IsDone() && OnStepIsDone) OnStepIsDone();
}

void AvailableAnimMachine::ResetStep(AvailableAnimStep& step) {
    step.OnStepIsDone = nullptr;
    for (AvailableAnimConfig& config : step.animsPerStep) {
        config.isDone = false;
        config.OnEndedCallback = [&step] { step.CheckProgress(); };
    }
}

void AvailableAnimMachine::Reset() {
    progress = 0;
    isDone = false;
    OnSecuenceIsOver = nullptr;
    for (AvailableAnimStep& step : steps) ResetStep(step);
}

void AvailableAnimMachine::PlaySecuence() {
    if (steps.empty()) {
        StepEnded();
        return;
    }
    if (progress < 0 || progress >= static_cast<int>(steps.size())) return;
    AvailableAnimStep& step = steps[progress];
    step.OnStepIsDone = [this] { StepEnded(); };
    step.PlayStep();
}

void AvailableAnimMachine::StepEnded() {
    ++progress;
    if (progress < static_cast<int>(steps.size())) {
        ResetStep(steps[progress - 1]);
        PlaySecuence();
        return;
    }
    if (isDone) return;
    isDone = true;
    if (std::function<void()> over = OnSecuenceIsOver) over();
    Reset();
}
