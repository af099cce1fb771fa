/*
 * Samples keyed channels onto transforms and keeps the clips in a process-wide library. Bind
 * resolves each channel's path to a transform, and Sample then walks channels and targets in step,
 * evaluating each channel from the key it used last time. Prepare stores rotation arcs that
 * evaluation uses when there is one per span, and otherwise does without. On the library side,
 * Find loads a model file through the installed loader when a clip is not there yet, and remembers
 * files that failed.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

struct Library {
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> clips;
    ClipLibrary::ModelLoader loader = nullptr;
    ClipLibrary::ClipNamer namer = nullptr;
    std::set<std::string, std::less<>> failedFiles;  // reported once
};

Library& Lib() {
    static Library* lib = new Library();  // never freed: components may ask during static destruction
    return *lib;
}

Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

// Evaluate's body, inline in Sample's loop: returned through a call, a sample's four floats went
// out to memory in two halves and came back in one, which the load has to wait out.
[[gnu::always_inline]] inline Vector4 EvaluateAt(const AnimationChannel& c, float time, uint32_t& key) {
    const auto& times = c.times;
    const auto& values = c.values;
    const auto& arcs = c.arcs;
    using Property = AnimationChannel::Property;
    using Interpolation = AnimationChannel::Interpolation;
    using Arc = AnimationChannel::Arc;
    // Past these three returns, time lies strictly between the first and last key, so both k and k
    // + 1 are valid indices below.
    if (times.empty() || values.size() < times.size()) return {};
    if (time <= times.front()) return values.front();
    if (time >= times.back()) return values[times.size() - 1];
    // The key k with times[k] <= time < times[k + 1], as the search would find it.
    size_t k = key;
    // Tries the remembered span, then the one after it, then a binary search. With keys at 0, 1,
    // 2, 3 and key 0, time 1.5 moves on to span 1, while time 2.5 falls to the search, which finds
    // index 3 and steps back to 2.
    if (!(k + 1 < times.size() && times[k] <= time && time < times[k + 1])) {
        if (k + 2 < times.size() && times[k + 1] <= time && time < times[k + 2])
            ++k;
        else
            k = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
        key = static_cast<uint32_t>(k);
    }
    const size_t next = k + 1;
    if (c.interpolation == Interpolation::Step) return values[k];
    const float span = times[next] - times[k];
    // Two keys at the same time would give a zero span, so the division is guarded.
    const float t = span > 0.0f ? (time - times[k]) / span : 0.0f;
    if (c.property != Property::Rotation) return Lerp(values[k], values[next], t);
    const Vector4& a = values[k];
    const Vector4& b = values[next];
    // Arcs are trusted only by their count, one fewer than the keys. Changing values without
    // changing the count leaves stale arcs in use until Prepare runs again.
    if (arcs.size() + 1 != times.size()) {
        const Quaternion q =
            Quaternion::Slerp(Quaternion(a.x, a.y, a.z, a.w), Quaternion(b.x, b.y, b.z, b.w), t);  // unit
        return {q.x, q.y, q.z, q.w};
    }
    // Quaternion::Slerp along the span's prepared arc.
    const Arc& arc = arcs[k];
    const float u = Mathf::Clamp01(t);
#if defined(__SSE2__)
    // Quaternion::SlerpUnclamped's steps lane by lane, normalised as Quaternion::normalized does,
    // kept in registers (through the call, the result went out to memory and back).
    const __m128 va = _mm_loadu_ps(&a.x);
    __m128 ve = _mm_loadu_ps(&b.x);
    // Xor with -0.0 flips the sign of all four lanes; a quaternion and its negation are the same
    // rotation.
    if (arc.flip) ve = _mm_xor_ps(ve, _mm_set1_ps(-0.0f));
    __m128 q;
    if (arc.lerp) {
        q = _mm_add_ps(va, _mm_mul_ps(_mm_sub_ps(ve, va), _mm_set1_ps(u)));
    } else {
        // The weights of the two ends: for a 60 degree theta at u = 0.5, both are 0.5 / 0.866,
        // about 0.577.
        const float wa = std::sin((1.0f - u) * arc.theta) / arc.sinTheta;
        const float wb = std::sin(u * arc.theta) / arc.sinTheta;
        q = _mm_add_ps(_mm_mul_ps(va, _mm_set1_ps(wa)), _mm_mul_ps(ve, _mm_set1_ps(wb)));
    }
    alignas(16) float l[4];
    _mm_store_ps(l, q);
    const float mag = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2] + l[3] * l[3]);
    // Written as a negated test so that a NaN length also ends in the identity rotation.
    if (!(mag > 1e-15f)) return {0.0f, 0.0f, 0.0f, 1.0f};
    Vector4 out;
    _mm_storeu_ps(&out.x, _mm_div_ps(q, _mm_set1_ps(mag)));
    return out;
#else
    const Quaternion q =
        Quaternion::SlerpUnclamped(Quaternion(a.x, a.y, a.z, a.w), Quaternion(b.x, b.y, b.z, b.w), arc, u);
    return {q.x, q.y, q.z, q.w};
#endif
}

}  // namespace

Vector4 AnimationChannel::Evaluate(float time, uint32_t& key) const { return EvaluateAt(*this, time, key); }

void AnimationChannel::Prepare() {
    // Cleared before the checks, so a channel that no longer qualifies keeps no old arcs.
    arcs.clear();
    if (property != Property::Rotation || interpolation != Interpolation::Linear || times.size() < 2 ||
        values.size() < times.size())
        return;
    arcs.resize(times.size() - 1);
    for (size_t k = 0; k + 1 < times.size(); ++k) {
        const Vector4 &a = values[k], &b = values[k + 1];
        arcs[k] = Quaternion::ArcBetween(Quaternion(a.x, a.y, a.z, a.w), Quaternion(b.x, b.y, b.z, b.w));
    }
}

void AnimationClip::Bind(Transform& root, Binding& out) const {
    out.root = &root;
    out.targets.clear();
    out.targets.reserve(channels.size());
    // A path that is not found still takes a slot, because Sample pairs channels and targets by
    // index.
    for (const AnimationChannel& c : channels)
        out.targets.emplace_back(root.Find(c.path));
    out.keys.assign(channels.size(), 0);
}

void AnimationClip::Sample(const Binding& binding, float time) const {
    const size_t n = std::min(channels.size(), binding.targets.size());
    // The keys are mutable and written while sampling, even through a const binding, so one
    // binding must not be sampled from two threads at once.
    if (binding.keys.size() != n) binding.keys.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        Transform* t = binding.targets[i].Get();
        if (!t) continue;
        const AnimationChannel& c = channels[i];
        const Vector4 v = EvaluateAt(c, time, binding.keys[i]);
        switch (c.property) {
            case AnimationChannel::Property::Translation:
                t->SetLocalPosition(Vector3(v.x, v.y, v.z));
                break;
            case AnimationChannel::Property::Rotation:
                t->SetLocalRotation(Quaternion(v.x, v.y, v.z, v.w));
                break;
            case AnimationChannel::Property::Scale:
                t->SetLocalScale(Vector3(v.x, v.y, v.z));
                break;
        }
    }
}

void AnimationClip::Sample(Transform& root, float time) const {
    Binding binding;
    Bind(root, binding);
    Sample(binding, time);
}

const AnimationClip* ClipLibrary::Find(std::string_view name) {
    Library& lib = Lib();
    if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second.get();
    const size_t hash = name.find('#');
    if (hash == std::string_view::npos || !lib.loader) return nullptr;
    std::string error;
    const std::string_view file = name.substr(0, hash);
    // A failed file is neither read nor reported again until Clear.
    if (lib.failedFiles.count(file)) return nullptr;
    if (!lib.loader(file, error)) {
        lib.failedFiles.emplace(file);
        Log::Error(error);
        return nullptr;
    }
    // Looked up again because the loader's success says the file was read, not that it holds this
    // clip.
    auto it = lib.clips.find(name);
    return it != lib.clips.end() ? it->second.get() : nullptr;
}

// The library owns the clip. Adding under a name already in use destroys the earlier one, so
// pointers from Find last only until then or until Clear.
AnimationClip* ClipLibrary::Add(std::string name, std::unique_ptr<AnimationClip> clip) {
    AnimationClip* raw = clip.get();
    Lib().clips[std::move(name)] = std::move(clip);
    return raw;
}

bool ClipLibrary::Contains(std::string_view name) { return Lib().clips.count(name) > 0; }

bool ClipLibrary::Exists(std::string_view name) {
    Library& lib = Lib();
    if (lib.clips.count(name)) return true;
    const size_t hash = name.find('#');
    if (hash == std::string_view::npos || lib.failedFiles.count(name.substr(0, hash))) return false;
    // The namer gets the file part and the full name. Without a namer, the question is settled by
    // Find, which may load the file.
    return lib.namer ? lib.namer(name.substr(0, hash), name) : Find(name) != nullptr;
}

void ClipLibrary::SetClipNamer(ClipNamer namer) { Lib().namer = namer; }
// The loader and namer stay installed, so later lookups can load files afresh, including those
// that failed before.
void ClipLibrary::Clear() {
    Lib().clips.clear();
    Lib().failedFiles.clear();
}
void ClipLibrary::SetModelLoader(ModelLoader loader) { Lib().loader = loader; }

}  // namespace engine
