#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

class Transform;

// Keys of one property of one transform, found by its path of names from the clip's root
// ("Hips/Spine/Chest"). Values are x, y, z (w unused) for translation and scale, and the
// quaternion x, y, z, w for rotation.
struct AnimationChannel {
    enum class Property : uint8_t { Translation, Rotation, Scale };
    enum class Interpolation : uint8_t { Linear, Step };

    std::string path;
    Property property = Property::Rotation;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;  // ascending
    std::vector<Vector4> values;

    // A linear rotation's slerp between two keys turns through an arc those keys alone give:
    // Prepare works it out once for every span (after the keys are in, and again after they
    // change), so a sample takes no arc cosine. The poses come out the same to the bit; a
    // channel not prepared works the arc out every time.
    using Arc = Quaternion::SlerpArc;
    std::vector<Arc> arcs;  // by span, or empty
    void Prepare();

    // Held at the first and last key outside their range; rotations come back normalised.
    Vector4 Evaluate(float time) const {
        uint32_t key = 0;
        return Evaluate(time, key);
    }
    // The same, searching from key (the key before time last time) and leaving it there: a clip
    // played forward finds its key at once rather than by a search each frame.
    Vector4 Evaluate(float time, uint32_t& key) const;
};

class AnimationClip {
public:
    std::string name;
    float length = 0.0f;  // seconds, the last key of any channel
    bool loop = true;     // the file's word on whether the clip wraps
    std::vector<AnimationChannel> channels;
    std::vector<AnimationEvent> events;  // from the file's extras; players add their transitions'

    // The transforms the channels drive under one root, found once.
    struct Binding {
        Ref<Transform> root;
        std::vector<Ref<Transform>> targets;  // one per channel; null when missing
        mutable std::vector<uint32_t> keys;   // one per channel: where its last sample was found
    };
    void Bind(Transform& root, Binding& out) const;

    // Sets the local pose of every target at the time; missing targets are skipped.
    void Sample(const Binding& binding, float time) const;
    // Binds on the spot: for one-off poses. Animation keeps its binding instead.
    void Sample(Transform& root, float time) const;
};

// Clips by resource name, "<model file>#<clip>", kept for the run.
class ClipLibrary {
public:
    // Reads the model file on first use; null when there is no such clip.
    static const AnimationClip* Find(std::string_view name);
    static AnimationClip* Add(std::string name, std::unique_ptr<AnimationClip> clip);
    // Whether the clip is there now, without reading anything.
    static bool Contains(std::string_view name);
    // Whether there is such a clip: there now, or named by its model file, which the namer may
    // answer from the file's outline without reading its clips (engine/render/Gltf.h).
    static bool Exists(std::string_view name);
    static void Clear();

    using ModelLoader = bool (*)(std::string_view file, std::string& error);
    static void SetModelLoader(ModelLoader loader);
    // Whether the model file names the clip (name is "<file>#<clip>").
    using ClipNamer = bool (*)(std::string_view file, std::string_view name);
    static void SetClipNamer(ClipNamer namer);
};

}  // namespace engine
