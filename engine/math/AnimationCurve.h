#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One point of a curve. Tangents are slopes in value units per unit of time; an
// infinite tangent on either side of a segment makes that segment a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

// Piecewise cubic Hermite curve through keys kept sorted by time, at most one key per
// time. Evaluate is a pure function of the keys: no cache, no hidden state.
//
// Outside the keys the curve is unclamped in the sense that its value is not clamped
// into [0, 1] or any range: it extrapolates as a constant, holding the first key's
// value before the first key and the last key's value after the last one.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted, and of keys sharing a time the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat tangents at both ends: the smoothstep shape.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Empty curve: 0. One key: its value everywhere.
    float Evaluate(float time) const;

    // Index of the new key, or -1 when a key already sits at that time (left unchanged).
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key index with key, re-sorting; -1 (and no change) when the index is out
    // of range or another key already has that time. Returns the key's new index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
