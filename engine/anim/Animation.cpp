/*
 * Plays one clip at a time in two separate passes: AdvanceAll only moves time, and EvaluateAll
 * turns that time into a pose. Play picks the clip through Resolve, and Evaluate binds it to the
 * transforms when needed, samples it and clears the playing flag at its end.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatedList.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

namespace engine {
namespace {

std::string_view ShortName(std::string_view full) {
    const size_t hash = full.find('#');
    return hash == std::string_view::npos ? full : full.substr(hash + 1);
}

}  // namespace

ZB_REGISTER_COMPONENT(Animation);

void Animation::Fields(FieldVisitor& v) {
    ZB_FIELD(v, clips);
    ZB_FIELD(v, clip);
    ZB_FIELD(v, playAutomatically);
    ZB_FIELD(v, speed);
    ZB_FIELD(v, loop);
}

// The first match in list order wins, so a short name shared by two files gives the earlier one. A
// name outside the list is looked up only if it contains '#'.
const AnimationClip* Animation::Resolve(std::string_view name) const {
    for (const std::string& full : clips)
        if (full == name || ShortName(full) == name) return ClipLibrary::Find(full);
    return name.find('#') != std::string_view::npos ? ClipLibrary::Find(name) : nullptr;
}

bool Animation::Play(std::string_view name) {
    if (name.empty()) name = clip;
    autoPending_ = false;
    const AnimationClip* found = Resolve(name);
    // On failure the clip that was playing carries on, but the automatic start is already
    // cancelled.
    if (!found) return false;
    current_ = found;
    currentName_ = std::string(name);
    playing_ = true;
    time = 0.0f;
    return true;
}

void Animation::Stop() {
    autoPending_ = false;
    playing_ = false;
    time = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
    if (!playing_ || !current_) return false;
    return name.empty() || name == current_->name || name == currentName_ || ShortName(currentName_) == name;
}

void Animation::Evaluate() {
    if (autoPending_) {
        // Time advanced since the object went live counts: the clip starts where it would have.
        const float elapsed = time;
        // Play resets time to 0, so the time gathered while waiting is put back: after 0.25 s of
        // advancing, the clip starts at 0.25.
        if (playAutomatically && Play()) time = elapsed;
        autoPending_ = false;
    }
    if (!playing_ || !current_) return;
    float t = time;
    const float length = current_->length;
    const bool wraps = loop && current_->loop && length > 0.0f;
    // With length 2, time 5 samples at 1 and time -0.5 at 1.5. Only the local t wraps.
    if (wraps) {
        t = std::fmod(t, length);
        if (t < 0.0f) t += length;
    } else {
        t = std::clamp(t, 0.0f, length);
    }
    // Binding looks every path up by name, so it is redone only when the clip or the root changes.
    if (boundClip_ != current_ || binding_.root.Get() != transform()) {
        current_->Bind(*transform(), binding_);
        boundClip_ = current_;
    }
    current_->Sample(binding_, t);
    if (!wraps && (speed >= 0.0f ? time >= length : time <= 0.0f)) playing_ = false;  // held on its last pose
}

void Animation::AdvanceAll(float dt) {
    for (Component* c : LiveAnimatedComponents()) {
        Animation* a = ComponentCast<Animation>(c);
        // A pending start counts too, which gives Evaluate its elapsed time.
        if (a && a->enabled() && (a->playing_ || a->autoPending_)) a->time += dt * a->speed;
    }
}

void Animation::EvaluateAll() {
    for (Component* c : LiveAnimatedComponents())
        if (Animation* a = ComponentCast<Animation>(c); a && a->enabled()) a->Evaluate();
}

}  // namespace engine
