/*
 * Plays clips, transitions and mixers on one graph per component. The Play overloads ready the
 * graph through Prepare, then hand over to it, with clip names first expanded by Resolve. Time and
 * bones move in separate passes over the live component list: AdvanceAll steps the enabled,
 * unpaused players through Evaluate, and PoseAll writes the pose of those already prepared. Events
 * the graph passes to its fallback go to a callback set here by name, or else to the game object.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/anim/AnimatedList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

namespace engine {
namespace {}  // namespace

ZB_REGISTER_COMPONENT(AnimationPlayer);

void AnimationPlayer::Fields(FieldVisitor& v) {
    ZB_FIELD(v, clips);
    ZB_FIELD(v, speed);
}

void AnimationPlayer::Prepare() {
    // Set on every call, ahead of the early return, so the graph has the current transform; the
    // hooks below are installed once.
    graph_.SetRoot(transform());
    if (prepared_) return;
    prepared_ = true;
    graph_.logContext = this;
    graph_.eventFallback = [this](const AnimationEvent& e) {
        // An entry whose callback is empty does not count as a match, so its event still reaches
        // the object below.
        for (const auto& [name, cb] : eventCallbacks_)
            if (name == e.name && cb) {
                cb();
                return;
            }
        SendAnimationEvent(*gameObject(), e);
    };
}

// Turns a short name into the first full name in `clips` with that text after its '#': "walk"
// finds "Hero#walk". A name that already has a '#', or that matches nothing, is passed on as it
// is.
std::string AnimationPlayer::Resolve(std::string_view name) const {
    if (name.find('#') != std::string_view::npos) return std::string(name);
    for (const std::string& full : clips) {
        const size_t hash = full.find('#');
        if (hash != std::string::npos && std::string_view(full).substr(hash + 1) == name) return full;
    }
    return std::string(name);
}

AnimationState* AnimationPlayer::Play(std::string_view clip, int layerIndex, AnimationCallback onEnd) {
    Prepare();
    return graph_.Play(Resolve(clip), layerIndex, std::move(onEnd));
}

AnimationState* AnimationPlayer::Play(AnimationState* state, AnimationCallback onEnd) {
    Prepare();
    return graph_.Play(state, std::move(onEnd));
}

AnimationState* AnimationPlayer::Play(const ClipTransition& t, int layerIndex, AnimationCallback onEnd) {
    Prepare();
    return graph_.Play(t, layerIndex, std::move(onEnd));
}

AnimationState* AnimationPlayer::Play(const MixerTransition& t, int layerIndex, AnimationCallback onEnd) {
    Prepare();
    return graph_.Play(t, layerIndex, std::move(onEnd));
}

AnimationState* AnimationPlayer::Play(AnimationState* state, float fade, FadeMode mode, AnimationCallback onEnd) {
    Prepare();
    return graph_.Play(state, fade, mode, std::move(onEnd));
}

AnimationState* AnimationPlayer::PlayWithDuration(const ClipTransition& t, float duration, int layerIndex,
                                                  AnimationCallback onEnd) {
    Prepare();
    return graph_.PlayWithDuration(t, duration, layerIndex, std::move(onEnd));
}

AnimationState* AnimationPlayer::FindState(std::string_view clip, int layerIndex) const {
    return graph_.FindState(Resolve(clip), layerIndex);
}

float AnimationPlayer::GetLayerWeight(int index) const {
    const AnimationLayer* l = graph_.FindLayer(index);
    // A layer the graph does not have reads as weight 0.
    return l ? l->weight : 0.0f;
}

void AnimationPlayer::Evaluate(float dt) {
    Prepare();
    // Copied on every step, so a change to the public field counts from the next Evaluate.
    graph_.speed = speed;
    graph_.Advance(dt);
}

void AnimationPlayer::SampleNow() {
    Prepare();
    graph_.Pose();
}

// Holds one entry per name, the latest callback replacing the earlier one. Setting an empty
// callback gives the event back to the object's receivers.
void AnimationPlayer::SetEventCallback(std::string_view name, AnimationCallback callback) {
    for (auto& [n, cb] : eventCallbacks_)
        if (n == name) {
            cb = std::move(callback);
            return;
        }
    eventCallbacks_.emplace_back(std::string(name), std::move(callback));
}

void AnimationPlayer::AdvanceAll(float dt) {
    // Callbacks may create or destroy players: walk a copy, by handle.
    static auto* scratch = new std::vector<Ref<AnimationPlayer>>();
    scratch->clear();
    for (Component* c : LiveAnimatedComponents())
        if (AnimationPlayer* p = ComponentCast<AnimationPlayer>(c); p && p->enabled() && !p->paused_)
            scratch->emplace_back(p);
    // Tested again because an earlier player's callbacks may have destroyed, disabled or paused
    // this one since the copy was made. A player created during the walk waits for the next call.
    for (const Ref<AnimationPlayer>& p : *scratch)
        if (AnimationPlayer* player = p.Get(); player && player->enabled() && !player->paused_) player->Evaluate(dt);
    scratch->clear();
}

// Pausing is not tested, so a paused player still has its pose written; one that was never
// prepared is skipped.
void AnimationPlayer::PoseAll() {
    for (Component* c : LiveAnimatedComponents())
        if (AnimationPlayer* p = ComponentCast<AnimationPlayer>(c); p && p->enabled() && p->prepared_) p->SampleNow();
}

}  // namespace engine
