/*
 * Plays one clip over a set of footprint players, staggered by index, and pauses or resumes a list
 * of tweens. Init must follow CollectParts or loading, since it shuffles and resets the parts
 * found in the list; the shuffled order is the one PlayAll later counts its delays along.
 */
#include "presentation/animation/FootprintController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/tween/TweenComponent.h"
#include "presentation/animation/AnimationExtensions.h"

ZB_REGISTER_COMPONENT(FootprintController);
ZB_REGISTER_COMPONENT(ZBFreezeAnimaiton);

void FootprintController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, appearAnimation);
    ZB_FIELD(v, desappearAnimation);
    ZB_FIELD(v, footprintParts);
    ZB_FIELD(v, delayBetweenParts);
}

void FootprintController::Init() {
    const int n = static_cast<int>(footprintParts.size());
    for (int i = 0; i < n; ++i) {
        const int j = AnimationExtensions::AnimRandom().Range(0, n);
        if (j != i) std::swap(footprintParts[i], footprintParts[j]);
    }
    for (const engine::Ref<engine::AnimationPlayer>& part : footprintParts)
        AnimationExtensions::CustomPlay(part.Get(), desappearAnimation, 100.0f, 1.0f);
}

void FootprintController::PlayAll(const engine::ClipTransition& clip) {
    // Part i starts at minus i times the delay: with 0.1, part 3 begins at -0.3 and reaches its
    // first frame 0.3 seconds after part 0. A part for which CustomPlay returns null is skipped
    // but keeps its slot in the timing.
    for (size_t i = 0; i < footprintParts.size(); ++i)
        if (engine::AnimationState* s = AnimationExtensions::CustomPlay(footprintParts[i].Get(), clip, -1.0f, 1.0f))
            s->SetTime(-static_cast<float>(i) * delayBetweenParts);  // each starts that much later
}

void FootprintController::CollectParts() {
    // Clearing first keeps a second call from listing the same players twice.
    footprintParts.clear();
    std::vector<engine::AnimationPlayer*> found;
    gameObject()->GetComponentsInChildren<engine::AnimationPlayer>(found, true);
    for (engine::AnimationPlayer* p : found) footprintParts.emplace_back(p);
}

void ZBFreezeAnimaiton::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, animToFreeze); }

void ZBFreezeAnimaiton::Freeze() {
    // References that resolve to null are skipped.
    for (const engine::Ref<engine::tween::TweenComponent>& t : animToFreeze)
        if (engine::tween::TweenComponent* tween = t.Get()) tween->Pause();
}

void ZBFreezeAnimaiton::UnFreeze() {
    for (const engine::Ref<engine::tween::TweenComponent>& t : animToFreeze)
        if (engine::tween::TweenComponent* tween = t.Get()) tween->Play();
}
