/*
 * Keeps the time, speed and child weights of one playable state. Time is stored normalised, and
 * seconds are derived from length(), which for a mixer depends on the current weights.
 * SetParameter therefore changes the length along with the blend, while the normalised time stays
 * put.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationClip.h"

namespace engine {

void AnimationState::SetNormalizedTime(float t) { normalized_ = t; }

void AnimationState::SetTime(float seconds) {
    const float l = length();
    // A state of zero length has no seconds to divide by, so it goes to the start.
    normalized_ = l > 0.0f ? seconds / l : 0.0f;
}

// Children of 1 s at weight 0.75 and 2 s at weight 0.25 give 1.25 s.
float AnimationState::length() const {
    float l = 0.0f;
    for (const Child& c : children_)
        if (c.clip) l += c.weight * c.clip->length;
    return l;
}

// Past an outer threshold the blend cannot change any more, so the speed grows instead: with a
// last threshold of 2 and a parameter of 3, speed 1 becomes 1.5. The sign tests keep the ratio
// above 1.
float AnimationState::effectiveSpeed() const {
    if (kind_ != Kind::Mixer || !extrapolateSpeed || thresholds_.empty()) return speed;
    const float last = thresholds_.back();
    const float first = thresholds_.front();
    if (last > 0.0f && parameter_ > last) return speed * (parameter_ / last);
    if (first < 0.0f && parameter_ < first) return speed * (parameter_ / first);
    return speed;
}

float AnimationState::remainingDuration() const {
    if (hasEnded()) return 0.0f;
    const float s = effectiveSpeed();
    if (s == 0.0f) return std::numeric_limits<float>::infinity();
    float left = s > 0.0f ? 1.0f - normalized_ : normalized_;  // of this pass
    // Brings a time beyond the first pass back into one pass: at 2.25 going forward, left is -1.25
    // and becomes 0.75.
    if (loop_) left -= std::floor(left);
    // Exactly on a boundary a whole pass lies ahead, not none.
    if (loop_ && left == 0.0f) left = 1.0f;
    return left * length() / std::fabs(s);
}

void AnimationState::SetEventCallback(std::string_view name, AnimationCallback callback) {
    for (auto& [n, cb] : eventCallbacks_)
        if (n == name) {
            cb = std::move(callback);
            return;
        }
    eventCallbacks_.emplace_back(std::string(name), std::move(callback));
}

float AnimationState::EventTime(std::string_view name) const {
    for (const AnimationEvent& e : events_)
        if (e.name == name) return e.normalizedTime;
    return -1.0f;
}

void AnimationState::SetParameter(float value) {
    parameter_ = value;
    UpdateChildWeights();
}

float AnimationState::MaxChildLength() const {
    float l = 0.0f;
    for (const Child& c : children_)
        if (c.clip) l = std::max(l, c.clip->length);
    return l;
}

// Shares a total weight of 1 between at most two neighbouring children. Thresholds must ascend,
// one per child; with too few of them the first child takes everything.
void AnimationState::UpdateChildWeights() {
    const size_t n = children_.size();
    for (Child& c : children_)
        c.weight = 0.0f;
    if (n == 0) return;
    if (n == 1 || thresholds_.size() < n) {
        children_[0].weight = 1.0f;
        return;
    }
    const float p = parameter_;
    if (p <= thresholds_[0]) {
        children_[0].weight = 1.0f;
        return;
    }
    if (p >= thresholds_[n - 1]) {
        children_[n - 1].weight = 1.0f;
        return;
    }
    size_t i = 0;
    // The two returns above keep p strictly between the outer thresholds, so i + 1 stays in range.
    // With thresholds 0, 1, 3 and p = 2, i stops at 1 and a is 0.5.
    while (i + 1 < n && p >= thresholds_[i + 1])
        ++i;
    const float span = thresholds_[i + 1] - thresholds_[i];
    const float a = span > 0.0f ? (p - thresholds_[i]) / span : 0.0f;
    children_[i].weight = 1.0f - a;
    children_[i + 1].weight = a;
}

}  // namespace engine
