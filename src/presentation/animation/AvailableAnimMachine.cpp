/*
 * Runs steps of clips one after another. PlaySecuence starts all clips of the current step, each
 * end comes back through ClipEnded, and the last one lets StepEnded move on or finish. Clips that
 * cannot play end inside PlaySecuence, so several steps may pass in one nested call. Call Reset
 * first, as progress starts at -1, and set callbacks after it, because Reset clears them.
 */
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

bool AvailableAnimStep::IsDone() const {
    // A step without clips falls through to true, so it is passed over instead of stalling the
    // sequence.
    for (const AvailableAnimConfig& config : animsPerStep)
        if (!config.isDone) return false;
    return true;
}

// anchor_ is left empty on purpose: a shared one would send the copy's clip ends to the original,
// and would outlive it.
AvailableAnimMachine::AvailableAnimMachine(const AvailableAnimMachine& o)
    : progress(o.progress), steps(o.steps), OnSecuenceIsOver(o.OnSecuenceIsOver), isDone(o.isDone) {}

AvailableAnimMachine& AvailableAnimMachine::operator=(const AvailableAnimMachine& o) {
    // The anchor stays this machine's: callbacks of clips it started still find it.
    progress = o.progress;
    steps = o.steps;
    OnSecuenceIsOver = o.OnSecuenceIsOver;
    isDone = o.isDone;
    return *this;
}

std::weak_ptr<AvailableAnimMachine*> AvailableAnimMachine::Anchor() {
    // Made on first use and owned by the machine alone, so the weak pointers expire with it.
    if (!anchor_) anchor_ = std::make_shared<AvailableAnimMachine*>(this);
    return anchor_;
}

void AvailableAnimMachine::ResetStep(AvailableAnimStep& step) {
    for (AvailableAnimConfig& config : step.animsPerStep) {
        config.isDone = false;
        config.OnEndedCallback = nullptr;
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
        // With no steps the sequence finishes immediately and OnSecuenceIsOver still runs.
        StepEnded();
        return;
    }
    if (progress < 0 || progress >= static_cast<int>(steps.size())) return;
    // Kept by value for the callbacks, since progress may have moved on by the time a clip ends.
    const int at = progress;
    AvailableAnimStep& step = steps[static_cast<size_t>(at)];
    if (step.IsDone()) {  // no clips, or all ended already
        StepEnded();
        return;
    }
    const std::weak_ptr<AvailableAnimMachine*> anchor = Anchor();
    for (size_t i = 0; i < step.animsPerStep.size(); ++i) {
        AvailableAnimConfig& config = step.animsPerStep[i];
        AnimationExtensions::CustomPlay(config.animPlayer.Get(), config.anim, -1.0f, 1.0f, [anchor, at, i] {
            if (const std::shared_ptr<AvailableAnimMachine*> machine = anchor.lock()) (*machine)->ClipEnded(at, i);
        });
    }
}

void AvailableAnimMachine::ClipEnded(int at, size_t clip) {
    if (at < 0 || at >= static_cast<int>(steps.size())) return;
    AvailableAnimStep& step = steps[static_cast<size_t>(at)];
    if (clip >= step.animsPerStep.size()) return;
    AvailableAnimConfig& config = step.animsPerStep[clip];
    if (config.isDone) return;  // a second end of the same clip counts once
    config.isDone = true;
    // Called through a copy, because the callback may reset the machine and so clear the function
    // being run. The step is read again afterwards, so a callback must not resize the steps.
    if (std::function<void()> ended = config.OnEndedCallback) ended();
    // Only the step playing moves the machine on.
    if (at == progress && step.IsDone()) StepEnded();
}

void AvailableAnimMachine::StepEnded() {
    ++progress;
    if (progress < static_cast<int>(steps.size())) {
        // The finished step is cleared before the next starts. With two steps, the end of step 0
        // makes progress 1, clears step 0 and plays step 1; the next end makes it 2 and finishes.
        ResetStep(steps[progress - 1]);
        PlaySecuence();
        return;
    }
    // Already set while OnSecuenceIsOver runs, so a nested end cannot report the finish twice.
    if (isDone) return;
    isDone = true;
    if (std::function<void()> over = OnSecuenceIsOver) over();
    // Leaves the machine ready at step 0 but without callbacks, so they must be set again for each
    // run.
    Reset();
}
