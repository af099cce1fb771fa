/*
 * Shows the puzzle's progress as a percentage label and a bar that count from the last shown value
 * to the new one, one percent at a time. Tick compares the manager's step count with prevProgress;
 * a difference starts the CountToProgress routine, pulses the label and, at 100, switches on the
 * full effects. Init has to run before the first Tick and again for each round, since it finds the
 * manager, ends a running count and puts the display back to zero.
 */
#include "level_ui/ZBUIGamePuzzleProgress.h"

#include <string>

#include "core/ZBUtils.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

#include "level/ZBGameManager.h"
#include "player/ZBPuzzleProgressManager.h"
#include "presentation/audio/ZBAudioController.h"

ZB_REGISTER_COMPONENT(ZBUIGamePuzzleProgressStep);
ZB_REGISTER_COMPONENT(ZBUIGamePuzzleProgress);

void ZBUIGamePuzzleProgressStep::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, animPlayer);
    v.Field("animOn", animOn);
    v.Field("animOnFull", animOnFull);
    v.Field("animOff", animOff);
    ZB_FIELD(v, stepTxt);
}

void ZBUIGamePuzzleProgressStep::PlayStep(bool full) {
    // Recorded before the early return, so the requested pulse can be read even when there is no
    // player or clip to play it.
    shown = full ? Shown::OnFull : Shown::On;
    engine::AnimationPlayer* player = animPlayer.Get();
    const engine::ClipTransition& clip = full ? animOnFull : animOn;
    if (!player || !clip.IsValid()) return;
    // The callback holds a Ref and checks it when the clip ends, because the component may be gone
    // by then.
    engine::Ref<ZBUIGamePuzzleProgressStep> self = this;
    player->Play(clip, engine::AnimationPlayer::kBaseLayer, [self] {
        if (ZBUIGamePuzzleProgressStep* s = self.Get(); s && s->animPlayer && s->animOff.IsValid())
            s->animPlayer->Play(s->animOff);
    });
}

void ZBUIGamePuzzleProgressStep::PlayOffAndStop() {
    shown = Shown::Off;
    engine::AnimationPlayer* player = animPlayer.Get();
    if (!player) return;
    if (animOff.IsValid()) {
        // The fade is changed on a copy, so animOff keeps its own fade for the normal end of a
        // pulse.
        engine::ClipTransition off = animOff;
        off.fadeDuration = 0.02f;
        off.fadeMode = engine::FadeMode::FixedSpeed;
        player->Play(off);
    }
    player->Stop();
}

void ZBUIGamePuzzleProgressStep::SetText(const std::string& text) {
    if (engine::ui::Text* label = stepTxt.Get()) label->SetText(text);
}

void ZBUIGamePuzzleProgress::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, step);
    ZB_FIELD(v, animInterval);
    ZB_FIELD(v, countDelay);
    ZB_FIELD(v, bar);
    ZB_FIELD(v, fullVFX);
    ZB_FIELD(v, counterIncrementAudio);
    ZB_FIELD(v, counterDecrementAudio);
    ZB_FIELD(v, puzzleProgressManager);
}

void ZBUIGamePuzzleProgress::Init(const ZBGameManager* root) {
    if (!puzzleProgressManager && root) puzzleProgressManager = root->puzzleProgressManager;
    // A level without a puzzle solution switches its manager off: the widget goes with it.
    const ZBPuzzleProgressManager* manager = puzzleProgressManager.Get();
    if (!manager || !manager->gameObject()->activeInHierarchy()) {
        gameObject()->SetActive(false);
        return;
    }
    for (const engine::Ref<engine::GameObject>& vfx : fullVFX)
        if (engine::GameObject* go = vfx.Get()) go->SetActive(false);
    // A count left over from the last round would go on writing its percents over the zero set
    // below.
    StopAllRoutines();
    counting_ = false;
    prevProgress = 0;
    // The first display after a reset has no percent sign.
    if (ZBUIGamePuzzleProgressStep* s = step.Get()) s->SetText("0");
    ZBUtils::SetRightAnchor(bar.Get(), 0.0f);
    if (ZBUIGamePuzzleProgressStep* s = step.Get()) s->PlayOffAndStop();
}

void ZBUIGamePuzzleProgress::Tick(float /*deltaTime*/) {
    // While hidden, prevProgress stays as it was, so progress made in the meantime is counted in
    // one run once the widget shows again.
    if (gameObject()->activeInHierarchy()) CheckNewStep();
}

void ZBUIGamePuzzleProgress::CheckNewStep() {
    const ZBPuzzleProgressManager* manager = puzzleProgressManager.Get();
    if (!manager || manager->currProgress == prevProgress) return;
    const int cur = manager->currProgress;
    const float steps = static_cast<float>(manager->maxSteps);
    // Percents are cut to whole numbers: with 8 steps, going from 2 to 3 counts from 25 to 37.
    const int target = static_cast<int>(static_cast<float>(cur) / steps * 100.0f);
    const int start = static_cast<int>(static_cast<float>(prevProgress) / steps * 100.0f);
    prevProgress = cur;

    // A new step replaces the running count and starts from that count's target, not from the
    // percent the label has reached.
    if (counting_) StopRoutine(increaseRoutine_);
    counting_ = true;
    increaseRoutine_ = StartRoutine(CountToProgress(start, target));

    const bool full = target >= 100;
    if (ZBUIGamePuzzleProgressStep* s = step.Get()) s->PlayStep(full);
    if (full)
        for (const engine::Ref<engine::GameObject>& vfx : fullVFX)
            if (engine::GameObject* go = vfx.Get()) go->SetActive(true);
}

engine::Routine ZBUIGamePuzzleProgress::CountToProgress(int startValue, int targetValue) {
    co_await engine::WaitForSeconds{countDelay};
    if (startValue < targetValue) {
        // Both ends are shown: 25 to 37 makes 13 updates, about 1.3 seconds at the default
        // interval. Equal ends show nothing and only clear counting_ after the delay.
        for (int v = startValue; v <= targetValue; ++v) {
            ShowValue(v);
            PlayCounterIncrementSound();
            co_await engine::WaitForSeconds{animInterval};
        }
    } else if (startValue > targetValue) {
        for (int v = startValue; v >= targetValue; --v) {
            ShowValue(v);
            PlayCounterDecrementSound();
            co_await engine::WaitForSeconds{animInterval};
        }
    }
    counting_ = false;
}

void ZBUIGamePuzzleProgress::ShowValue(int percent) {
    if (ZBUIGamePuzzleProgressStep* s = step.Get()) s->SetText(std::to_string(percent) + "%");
    ZBUtils::SetRightAnchor(bar.Get(), static_cast<float>(percent) / 100.0f);
}

void ZBUIGamePuzzleProgress::PlayCounterIncrementSound() {
    if (ZBAudioController* audio = counterIncrementAudio.Get()) audio->PlayRandomSoundOneShoot();
}

void ZBUIGamePuzzleProgress::PlayCounterDecrementSound() {
    if (ZBAudioController* audio = counterDecrementAudio.Get()) audio->PlayRandomSoundOneShoot();
}
