#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace artgen {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color = Color::white;
    std::array<uint16_t, 4> joints{};
    std::array<float, 4> weights{1.0f, 0.0f, 0.0f, 0.0f};
};

// Triangles in any winding: the writer orders each one to face along its vertices' normals.
struct Primitive {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    int material = -1;
    bool skinned = false;                              // writes JOINTS_0 and WEIGHTS_0
    std::vector<std::vector<Vector3>> morphPositions;  // one list per target, one delta per vertex
};

struct Key {
    float time = 0.0f;
    Vector3 v;     // translation or scale
    Quaternion q;  // rotation
};

// A named mark in a clip, at a normalised time (0 the start, 1 the end).
struct ClipEvent {
    std::string name;
    float time = 0.0f;
};

struct Channel {
    int node = -1;
    enum Path { Translation, Rotation, Scale } path = Rotation;
    bool step = false;
    std::vector<Key> keys;
};

// Builds one glTF 2.0 file with its buffer embedded as base64. Everything handed in is in the
// engine's space (left-handed, +z forward); the writer mirrors z into glTF's right-handed space,
// the inverse of what the loader does, so models round-trip exactly.
class GltfWriter {
public:
    int AddMaterial(const std::string& name, const Color& baseColor);
    int AddMesh(const std::string& name, const std::vector<Primitive>& primitives,
                const std::vector<std::string>& targetNames = {});
    int AddNode(const std::string& name, int parent, const Vector3& translation,
                const Quaternion& rotation = Quaternion::identity, int mesh = -1);
    // Joints at rest carry no rotation or scale, so each inverse bind matrix is a translation.
    int AddSkin(const std::string& name, const std::vector<int>& joints, int skeleton);
    void SetNodeSkin(int node, int skin);
    void AddAnimation(const std::string& name, const std::vector<Channel>& channels, bool loop,
                      const std::vector<ClipEvent>& events = {});

    Vector3 NodeWorldPosition(int node) const;
    // Text of the whole file: stable key order, byte for byte the same for the same input.
    std::string Finish();

private:
    int AddAccessor(const void* data, size_t bytes, int componentType, int count, const char* type, int target,
                    const nlohmann::json& extra = nullptr);

    nlohmann::json doc_ = nlohmann::json::object();
    std::vector<uint8_t> buffer_;
    std::vector<int> parents_;
    std::vector<Vector3> translations_;
};

// Mirrors z: engine space to glTF space and back.
inline Vector3 Mirror(const Vector3& v) { return {v.x, v.y, -v.z}; }
inline Quaternion Mirror(const Quaternion& q) { return {-q.x, -q.y, q.z, q.w}; }

}  // namespace artgen
