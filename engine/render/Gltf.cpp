#include "engine/render/Gltf.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFilter.h"
#include "engine/serialize/SceneLoader.h"

namespace engine {
namespace {

// One key of an "extras" object; null when there is none. Value::Get asserts on anything but
// an object, and most parts of a file carry no extras.
tinygltf::Value Extra(const tinygltf::Value& extras, const std::string& key) {
    return extras.IsObject() && extras.Has(key) ? extras.Get(key) : tinygltf::Value();
}

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one;
    int mesh = -1;
    int skin = -1;
};

struct ModelSkin {
    std::vector<int> joints;
    int skeleton = -1;
    std::vector<Matrix4x4> bindposes;
};

struct ModelMesh {
    std::string name;            // in MeshLibrary
    std::vector<int> materials;  // per primitive; -1 the default
    Ref<Mesh> mesh;
    // From the outline: the positions' least and greatest values, as the read mesh's bounds.
    bool hasBounds = false;
    Bounds bounds;
};

// What a file gave, kept for its templates; the meshes and clips live in their libraries.
struct GltfModel {
    bool ok = false;
    std::string error;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;
    std::vector<ModelSkin> skins;
    std::vector<ModelMesh> meshes;
    std::vector<std::unique_ptr<Material>> materials;
    std::unique_ptr<Material> defaultMaterial;
    std::vector<std::string> clips;
};

std::map<std::string, std::unique_ptr<GltfModel>, std::less<>>& Models() {
    static auto* models = new std::map<std::string, std::unique_ptr<GltfModel>, std::less<>>();
    return *models;
}

// Engine space is glTF space mirrored in z.
Vector3 Mirror(const Vector3& v) { return {v.x, v.y, -v.z}; }
Quaternion Mirror(const Quaternion& q) { return {-q.x, -q.y, q.z, q.w}; }
Matrix4x4 Mirror(const Matrix4x4& m) {
    Matrix4x4 out = m;
    for (int i = 0; i < 4; ++i) {
        if (i == 2) continue;
        out(2, i) = -out(2, i);
        out(i, 2) = -out(i, 2);
    }
    return out;
}

// Reads an accessor's elements as floats (normalised integers to 0..1 or -1..1, other
// integers as their values), checking every byte it touches lies inside its buffer.
class AccessorReader {
public:
    // An accessor without a buffer view reads as zeros; a file cannot make us allocate past this.
    static constexpr size_t kMaxZeroElements = size_t{1} << 24;

    AccessorReader(const tinygltf::Model& model, std::string& why) : model_(model), why_(why) {}

    bool Read(int index, const char* what, std::initializer_list<int> types, std::vector<float>& out, int& components,
              size_t& count) {
        const std::string label = std::string(what) + " (accessor " + std::to_string(index) + ")";
        if (index < 0 || index >= static_cast<int>(model_.accessors.size()))
            return Fail(std::string(what) + ": no accessor " + std::to_string(index));
        const tinygltf::Accessor& a = model_.accessors[index];
        if (a.sparse.isSparse) return Fail(label + ": sparse accessors are not supported");
        bool typeOk = false;
        for (int t : types)
            typeOk |= a.type == t;
        if (!typeOk) return Fail(label + ": unexpected element type");
        components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        if (components <= 0 || size <= 0) return Fail(label + ": bad component type");
        count = a.count;
        out.clear();
        if (a.bufferView < 0) {  // all zeros
            if (count > kMaxZeroElements) return Fail(label + ": " + std::to_string(count) + " elements without data");
            out.assign(count * static_cast<size_t>(components), 0.0f);
            return true;
        }
        if (a.bufferView >= static_cast<int>(model_.bufferViews.size()))
            return Fail(label + ": no buffer view " + std::to_string(a.bufferView));
        const tinygltf::BufferView& view = model_.bufferViews[a.bufferView];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(model_.buffers.size()))
            return Fail(label + ": no buffer " + std::to_string(view.buffer));
        const std::vector<unsigned char>& data = model_.buffers[view.buffer].data;
        if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
            return Fail(label + ": buffer view " + std::to_string(a.bufferView) + " runs past the end of its buffer");
        const size_t element = static_cast<size_t>(components) * static_cast<size_t>(size);
        const size_t stride = view.byteStride ? view.byteStride : element;
        if (count > 0 && (a.byteOffset > view.byteLength || (count - 1) > (view.byteLength - a.byteOffset) / stride ||
                          a.byteOffset + (count - 1) * stride + element > view.byteLength))
            return Fail(label + ": " + std::to_string(count) + " elements run past the end of buffer view " +
                        std::to_string(a.bufferView));
        const unsigned char* base = data.data() + view.byteOffset + a.byteOffset;
        out.assign(count * static_cast<size_t>(components), 0.0f);
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < components; ++c)
                out[i * components + c] =
                    Component(base + i * stride + static_cast<size_t>(c * size), a.componentType, a.normalized);
        return true;
    }

    bool Fail(const std::string& message) {
        why_ = message;
        return false;
    }

private:
    static float Component(const unsigned char* p, int type, bool normalized) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return normalized ? p[0] / 255.0f : p[0];
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const float v = static_cast<int8_t>(p[0]);
                return normalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? std::max(v / 32767.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return static_cast<float>(v);
            }
            default:
                return 0.0f;
        }
    }

    const tinygltf::Model& model_;
    std::string& why_;
};

// Indices exactly, whatever their width (floats lose them past 2^24).
bool ReadIndices(const tinygltf::Model& model, int index, std::vector<uint32_t>& out, std::string& why) {
    std::vector<float> unused;
    int components = 0;
    size_t count = 0;
    AccessorReader reader(model, why);
    // Reads the bounds checks and the count; the values are read again below without rounding.
    if (!reader.Read(index, "indices", {TINYGLTF_TYPE_SCALAR}, unused, components, count)) return false;
    const tinygltf::Accessor& a = model.accessors[index];
    out.assign(count, 0);
    if (a.bufferView < 0) return true;
    const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
    const unsigned char* base = model.buffers[view.buffer].data.data() + view.byteOffset + a.byteOffset;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = base + i * stride;
        if (size == 1)
            out[i] = p[0];
        else if (size == 2) {
            uint16_t v;
            std::memcpy(&v, p, 2);
            out[i] = v;
        } else {
            uint32_t v;
            std::memcpy(&v, p, 4);
            out[i] = v;
        }
    }
    return true;
}

std::string NameOr(const std::string& name, const char* kind, size_t index) {
    std::string n = name.empty() ? kind + std::to_string(index) : name;
    for (char& c : n)
        if (c == '/') c = '_';  // names make paths
    return n;
}

bool Attribute(const tinygltf::Primitive& p, const char* name, int& index) {
    auto it = p.attributes.find(name);
    if (it == p.attributes.end()) return false;
    index = it->second;
    return true;
}

// One glTF mesh: its primitives appended as sub-meshes, converted to engine space.
bool ConvertMesh(const tinygltf::Model& model, size_t meshIndex, const ModelSkin* skin, Mesh& mesh,
                 std::vector<int>& materials, std::string& why) {
    const tinygltf::Mesh& src = model.meshes[meshIndex];
    const std::string where = "mesh '" + NameOr(src.name, "mesh", meshIndex) + "'";
    AccessorReader reader(model, why);
    bool anyNormals = false, anyUv = false, anyColors = false, anySkin = false;
    for (const tinygltf::Primitive& p : src.primitives) {
        int i;
        anyNormals |= Attribute(p, "NORMAL", i);
        anyUv |= Attribute(p, "TEXCOORD_0", i);
        anyColors |= Attribute(p, "COLOR_0", i);
        anySkin |= skin && Attribute(p, "JOINTS_0", i) && Attribute(p, "WEIGHTS_0", i);  // unskinned use: rigid
    }
    size_t targetCount = 0;
    for (const tinygltf::Primitive& p : src.primitives)
        targetCount = std::max(targetCount, p.targets.size());
    mesh.blendShapes.resize(targetCount);
    if (const tinygltf::Value names = Extra(src.extras, "targetNames"); names.IsArray())
        for (size_t t = 0; t < targetCount && t < names.ArrayLen(); ++t)
            if (names.Get(static_cast<int>(t)).IsString())
                mesh.blendShapes[t].name = names.Get(static_cast<int>(t)).Get<std::string>();
    for (size_t t = 0; t < targetCount; ++t)
        if (mesh.blendShapes[t].name.empty()) mesh.blendShapes[t].name = "shape" + std::to_string(t);

    for (size_t pi = 0; pi < src.primitives.size(); ++pi) {
        const tinygltf::Primitive& p = src.primitives[pi];
        const std::string at = where + ", primitive " + std::to_string(pi);
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES)
            return reader.Fail(at + ": mode " + std::to_string(p.mode) + " is not supported (triangles only)");
        int index = -1, components = 0;
        size_t n = 0, count = 0;
        std::vector<float> f;
        if (!Attribute(p, "POSITION", index)) return reader.Fail(at + ": no POSITION");
        if (!reader.Read(index, "POSITION", {TINYGLTF_TYPE_VEC3}, f, components, n))
            return reader.Fail(at + ": " + why);
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t v = 0; v < n; ++v)
            mesh.vertices.push_back(Mirror(Vector3(f[v * 3], f[v * 3 + 1], f[v * 3 + 2])));

        // Optional attributes: read when there, filled with a neutral value when another primitive has them.
        const auto optional = [&](const char* name, std::initializer_list<int> types) -> bool {
            f.clear();
            if (!Attribute(p, name, index)) return true;
            if (!reader.Read(index, name, types, f, components, count)) return reader.Fail(at + ": " + why);
            if (count != n)
                return reader.Fail(at + ": " + name + " has " + std::to_string(count) + " elements for " +
                                   std::to_string(n) + " vertices");
            return true;
        };
        if (!optional("NORMAL", {TINYGLTF_TYPE_VEC3})) return false;
        if (anyNormals)
            for (size_t v = 0; v < n; ++v)
                mesh.normals.push_back(f.empty() ? Vector3::zero
                                                 : Mirror(Vector3(f[v * 3], f[v * 3 + 1], f[v * 3 + 2])));
        if (!optional("TEXCOORD_0", {TINYGLTF_TYPE_VEC2})) return false;
        if (anyUv)
            for (size_t v = 0; v < n; ++v)
                mesh.uv.push_back(f.empty() ? Vector2() : Vector2(f[v * 2], 1.0f - f[v * 2 + 1]));
        if (!optional("COLOR_0", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4})) return false;
        if (anyColors)
            for (size_t v = 0; v < n; ++v) {
                const float* c = f.empty() ? nullptr : &f[v * components];
                mesh.colors.push_back(c ? Color(c[0], c[1], c[2], components == 4 ? c[3] : 1.0f) : Color::white);
            }
        if (anySkin) {
            std::vector<float> weights;
            if (!optional("WEIGHTS_0", {TINYGLTF_TYPE_VEC4})) return false;
            weights.swap(f);
            if (!optional("JOINTS_0", {TINYGLTF_TYPE_VEC4})) return false;
            const size_t bones = skin->joints.size();
            for (size_t v = 0; v < n; ++v) {
                BoneWeight w;
                if (f.empty() || weights.empty()) {
                    w.weight[0] = 1.0f;
                } else {
                    float sum = 0.0f;
                    for (int k = 0; k < 4; ++k) {
                        w.index[k] = static_cast<int32_t>(f[v * 4 + k]);
                        w.weight[k] = weights[v * 4 + k];
                        sum += w.weight[k];
                        if (w.weight[k] > 0.0f && static_cast<size_t>(w.index[k]) >= bones)
                            return reader.Fail(at + ": vertex " + std::to_string(v) + " names joint " +
                                               std::to_string(w.index[k]) + " of a skin with " + std::to_string(bones));
                    }
                    if (sum > 0.0f)
                        for (float& x : w.weight)
                            x /= sum;
                }
                mesh.boneWeights.push_back(w);
            }
        }
        for (size_t t = 0; t < targetCount; ++t) {
            BlendShape& shape = mesh.blendShapes[t];
            std::vector<float> normalDeltas;
            f.clear();
            if (t < p.targets.size()) {
                auto it = p.targets[t].find("POSITION");
                if (it != p.targets[t].end()) {
                    if (!reader.Read(it->second, "target POSITION", {TINYGLTF_TYPE_VEC3}, f, components, count))
                        return reader.Fail(at + ": " + why);
                    if (count != n)
                        return reader.Fail(at + ": morph target " + std::to_string(t) + " has the wrong count");
                }
                auto nt = p.targets[t].find("NORMAL");
                if (nt != p.targets[t].end()) {
                    if (!reader.Read(nt->second, "target NORMAL", {TINYGLTF_TYPE_VEC3}, normalDeltas, components,
                                     count))
                        return reader.Fail(at + ": " + why);
                    if (count != n)
                        return reader.Fail(at + ": morph target " + std::to_string(t) + " has the wrong count");
                }
            }
            for (size_t v = 0; v < n; ++v)
                shape.deltaVertices.push_back(f.empty() ? Vector3::zero
                                                        : Mirror(Vector3(f[v * 3], f[v * 3 + 1], f[v * 3 + 2])));
            if (!normalDeltas.empty() || !shape.deltaNormals.empty()) {
                shape.deltaNormals.resize(base, Vector3::zero);
                for (size_t v = 0; v < n; ++v)
                    shape.deltaNormals.push_back(
                        normalDeltas.empty()
                            ? Vector3::zero
                            : Mirror(Vector3(normalDeltas[v * 3], normalDeltas[v * 3 + 1], normalDeltas[v * 3 + 2])));
            }
        }

        std::vector<uint32_t> indices;
        if (p.indices >= 0) {
            if (!ReadIndices(model, p.indices, indices, why)) return reader.Fail(at + ": " + why);
        } else {
            for (uint32_t v = 0; v < n; ++v)
                indices.push_back(v);
        }
        if (indices.size() % 3 != 0)
            return reader.Fail(at + ": " + std::to_string(indices.size()) + " indices do not make whole triangles");
        for (size_t i = 0; i < indices.size(); ++i)
            if (indices[i] >= n)
                return reader.Fail(at + ": index " + std::to_string(i) + " names vertex " + std::to_string(indices[i]) +
                                   " of " + std::to_string(n));
        SubMesh sub;
        sub.indexStart = static_cast<uint32_t>(mesh.triangles.size());
        sub.indexCount = static_cast<uint32_t>(indices.size());
        for (size_t i = 0; i < indices.size(); i += 3)  // the mirror turns the winding over
            mesh.triangles.insert(mesh.triangles.end(),
                                  {base + indices[i], base + indices[i + 2], base + indices[i + 1]});
        mesh.subMeshes.push_back(sub);
        materials.push_back(p.material >= 0 && p.material < static_cast<int>(model.materials.size()) ? p.material : -1);
    }
    if (anySkin) mesh.bindposes = skin->bindposes;
    if (!mesh.vertices.empty()) {
        Vector3 lo = mesh.vertices[0], hi = mesh.vertices[0];
        for (const Vector3& v : mesh.vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        mesh.bounds.SetMinMax(lo, hi);
    }
    mesh.MarkChanged();
    return true;
}

bool ConvertNodes(const tinygltf::Model& model, GltfModel& out, std::string& why) {
    const size_t count = model.nodes.size();
    out.nodes.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const tinygltf::Node& n = model.nodes[i];
        ModelNode& node = out.nodes[i];
        node.name = NameOr(n.name, "node", i);
        if (n.mesh >= static_cast<int>(model.meshes.size()))
            return (why = "node " + node.name + ": no mesh " + std::to_string(n.mesh), false);
        if (n.skin >= static_cast<int>(model.skins.size()))
            return (why = "node " + node.name + ": no skin " + std::to_string(n.skin), false);
        node.mesh = n.mesh;
        node.skin = n.skin;
        if (n.matrix.size() == 16) {
            Matrix4x4 m;
            for (int k = 0; k < 16; ++k)
                m.m[k] = static_cast<float>(n.matrix[k]);
            m = Mirror(m);
            node.position = Vector3(m.m[12], m.m[13], m.m[14]);
            node.scale = m.lossyScale();
            node.rotation = m.rotation();
        } else {
            if (n.translation.size() == 3)
                node.position =
                    Mirror(Vector3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                   static_cast<float>(n.translation[2])));
            if (n.rotation.size() == 4)
                node.rotation = Mirror(Quaternion(static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                                                  static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3])))
                                    .normalized();
            if (n.scale.size() == 3)
                node.scale = Vector3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                                     static_cast<float>(n.scale[2]));
        }
        for (int c : n.children) {
            if (c < 0 || c >= static_cast<int>(count) || c == static_cast<int>(i))
                return (why = "node " + node.name + ": bad child " + std::to_string(c), false);
            node.children.push_back(c);
        }
    }
    for (size_t i = 0; i < count; ++i)
        for (int c : out.nodes[i].children) {
            if (out.nodes[c].parent >= 0) return (why = "node " + out.nodes[c].name + " has two parents", false);
            out.nodes[c].parent = static_cast<int>(i);
        }
    // The template reader refuses deeper trees anyway; a cycle never reaches a root.
    for (size_t i = 0; i < count; ++i) {
        int depth = 0;
        for (int p = static_cast<int>(i); p >= 0; p = out.nodes[p].parent)
            if (++depth > ObjectTreeReader::kMaxObjectDepth)
                return (why = "node " + out.nodes[i].name + " is nested deeper than " +
                              std::to_string(ObjectTreeReader::kMaxObjectDepth) + " levels or in a cycle",
                        false);
    }
    if (!model.scenes.empty()) {
        const int scene = model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size())
                              ? model.defaultScene
                              : 0;
        for (int r : model.scenes[scene].nodes) {
            if (r < 0 || r >= static_cast<int>(count) || out.nodes[r].parent >= 0)
                return (why = "scene " + std::to_string(scene) + ": bad root node " + std::to_string(r), false);
            out.roots.push_back(r);
        }
    } else {
        for (size_t i = 0; i < count; ++i)
            if (out.nodes[i].parent < 0) out.roots.push_back(static_cast<int>(i));
    }
    return true;
}

bool ConvertSkins(const tinygltf::Model& model, GltfModel& out, std::string& why) {
    AccessorReader reader(model, why);
    for (size_t s = 0; s < model.skins.size(); ++s) {
        const tinygltf::Skin& src = model.skins[s];
        ModelSkin skin;
        const std::string where = "skin '" + NameOr(src.name, "skin", s) + "'";
        for (int j : src.joints) {
            if (j < 0 || j >= static_cast<int>(out.nodes.size()))
                return reader.Fail(where + ": no joint node " + std::to_string(j));
            skin.joints.push_back(j);
        }
        skin.skeleton = src.skeleton >= 0 && src.skeleton < static_cast<int>(out.nodes.size()) ? src.skeleton : -1;
        skin.bindposes.assign(skin.joints.size(), Matrix4x4::identity);
        if (src.inverseBindMatrices >= 0) {
            std::vector<float> f;
            int components = 0;
            size_t count = 0;
            if (!reader.Read(src.inverseBindMatrices, "inverseBindMatrices", {TINYGLTF_TYPE_MAT4}, f, components,
                             count))
                return reader.Fail(where + ": " + why);
            if (count < skin.joints.size())
                return reader.Fail(where + ": " + std::to_string(count) + " inverse bind matrices for " +
                                   std::to_string(skin.joints.size()) + " joints");
            for (size_t j = 0; j < skin.joints.size(); ++j) {
                Matrix4x4 m;
                std::memcpy(m.m, &f[j * 16], sizeof(m.m));
                skin.bindposes[j] = Mirror(m);
            }
        }
        out.skins.push_back(std::move(skin));
    }
    return true;
}

std::string NodePath(const GltfModel& m, int node) {
    std::string path = m.nodes[node].name;
    for (int p = m.nodes[node].parent; p >= 0; p = m.nodes[p].parent)
        path = m.nodes[p].name + "/" + path;
    return path;
}

bool ConvertClip(const tinygltf::Model& model, const GltfModel& m, size_t index, AnimationClip& clip,
                 std::string& why) {
    const tinygltf::Animation& src = model.animations[index];
    clip.name = NameOr(src.name, "clip", index);
    const std::string where = "animation '" + clip.name + "'";
    if (const tinygltf::Value loop = Extra(src.extras, "loop"); loop.IsBool()) clip.loop = loop.Get<bool>();
    // Named marks at normalised times: "extras": {"events": [{"name": "AttackMoment", "time": 0.4}]}.
    if (const tinygltf::Value events = Extra(src.extras, "events"); events.IsArray()) {
        for (size_t e = 0; e < events.ArrayLen(); ++e) {
            const tinygltf::Value& ev = events.Get(static_cast<int>(e));
            const tinygltf::Value name = Extra(ev, "name");
            const tinygltf::Value time = Extra(ev, "time");
            if (!name.IsString() || name.Get<std::string>().empty() || !time.IsNumber()) {
                why = where + ": extras.events[" + std::to_string(e) + "] needs a name and a normalised time";
                return false;
            }
            AnimationEvent out;
            out.name = name.Get<std::string>();
            out.normalizedTime = static_cast<float>(time.GetNumberAsDouble());
            clip.events.push_back(std::move(out));
        }
    }
    AccessorReader reader(model, why);
    for (size_t c = 0; c < src.channels.size(); ++c) {
        const tinygltf::AnimationChannel& ch = src.channels[c];
        AnimationChannel out;
        if (ch.target_path == "translation")
            out.property = AnimationChannel::Property::Translation;
        else if (ch.target_path == "rotation")
            out.property = AnimationChannel::Property::Rotation;
        else if (ch.target_path == "scale")
            out.property = AnimationChannel::Property::Scale;
        else
            continue;  // morph weights are not animated
        if (ch.target_node < 0) continue;
        if (ch.target_node >= static_cast<int>(m.nodes.size()))
            return reader.Fail(where + ", channel " + std::to_string(c) + ": no node " +
                               std::to_string(ch.target_node));
        if (ch.sampler < 0 || ch.sampler >= static_cast<int>(src.samplers.size()))
            return reader.Fail(where + ", channel " + std::to_string(c) + ": no sampler " + std::to_string(ch.sampler));
        const tinygltf::AnimationSampler& sampler = src.samplers[ch.sampler];
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        out.interpolation = sampler.interpolation == "STEP" ? AnimationChannel::Interpolation::Step
                                                            : AnimationChannel::Interpolation::Linear;
        out.path = NodePath(m, ch.target_node);
        std::vector<float> times, values;
        int components = 0;
        size_t keys = 0, count = 0;
        if (!reader.Read(sampler.input, "input", {TINYGLTF_TYPE_SCALAR}, times, components, keys))
            return reader.Fail(where + ": " + why);
        const bool rotation = out.property == AnimationChannel::Property::Rotation;
        if (!reader.Read(sampler.output, "output", {rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, values,
                         components, count))
            return reader.Fail(where + ": " + why);
        // Cubic splines keep in-tangent, value, out-tangent per key: the values alone, taken linearly.
        const size_t per = cubic ? 3 : 1;
        if (count != keys * per || keys == 0)
            return reader.Fail(where + ", channel " + std::to_string(c) + ": " + std::to_string(count) +
                               " values for " + std::to_string(keys) + " keys");
        for (size_t k = 0; k < keys; ++k) {
            if (!std::isfinite(times[k]) || (k > 0 && times[k] < times[k - 1]))
                return reader.Fail(where + ", channel " + std::to_string(c) + ": key times must ascend");
            const float* v = &values[(k * per + (cubic ? 1 : 0)) * components];
            Vector4 value;
            if (rotation) {
                const Quaternion q = Mirror(Quaternion(v[0], v[1], v[2], v[3])).normalized();
                value = Vector4(q.x, q.y, q.z, q.w);
            } else {
                const Vector3 p = out.property == AnimationChannel::Property::Translation
                                      ? Mirror(Vector3(v[0], v[1], v[2]))
                                      : Vector3(v[0], v[1], v[2]);
                value = Vector4(p.x, p.y, p.z, 0.0f);
            }
            out.times.push_back(times[k]);
            out.values.push_back(value);
        }
        clip.length = std::max(clip.length, out.times.back());
        clip.channels.push_back(std::move(out));
    }
    return true;
}

// The file's text, checked by our own parser first: it refuses nesting and numbers that
// tinygltf's recursive walks would choke on.
bool ReadModelText(const std::string& path, std::string& text, Json& doc, std::string& error,
                   const JsonMemberFilter& keep = {}) {
    Result<std::string> read = ReadTextFile(path);
    if (!read) {
        error = path + ": cannot read the model file";
        return false;
    }
    Result<Json> parsed = ParseJson(*read, keep);
    if (!parsed) {
        error = path + ": " + parsed.error();
        return false;
    }
    text = std::move(*read);
    doc = std::move(*parsed);
    return true;
}

// The same parse for a read that keeps no text (an outline): the file is read where it lies.
bool ReadModelJson(const std::string& path, Json& doc, std::string& error, const JsonMemberFilter& keep) {
    FileText text;
    if (!text.Open(path)) {
        error = path + ": cannot read the model file";
        return false;
    }
    Result<Json> parsed = ParseJson(text.view(), keep);
    if (!parsed) {
        error = path + ": " + parsed.error();
        return false;
    }
    doc = std::move(*parsed);
    return true;
}

bool DecodeModel(const std::string& path, const std::string& text, tinygltf::Model& model, std::string& error) {
    tinygltf::TinyGLTF loader;
    // Buffers come embedded; a file beside the model is read only from its own folder.
    tinygltf::FsCallbacks fs{
        &tinygltf::FileExists, &tinygltf::ExpandFilePath,
        [](std::vector<unsigned char>* out, std::string* err, const std::string& name, void* dir) {
            const std::string& folder = *static_cast<const std::string*>(dir);
            if (name.compare(0, folder.size(), folder) != 0 || name.find("..") != std::string::npos) {
                if (err) *err += "refused to read '" + name + "' outside the model's folder\n";
                return false;
            }
            return tinygltf::ReadWholeFile(out, err, name, nullptr);
        },
        &tinygltf::WriteWholeFile, nullptr};
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    fs.user_data = const_cast<std::string*>(&folder);
    loader.SetFsCallbacks(fs);
    std::string err, warn;
    const bool ok =
        loader.LoadASCIIFromString(&model, &err, &warn, text.data(), static_cast<unsigned int>(text.size()), folder);
    if (!ok) {
        while (!err.empty() && err.back() == '\n')
            err.pop_back();
        for (char& c : err)
            if (c == '\n') c = ';';
        error = path + ": not a usable glTF file: " + (err.empty() ? "unknown error" : err);
        return false;
    }
    return true;
}

bool ReadModelFile(const std::string& path, tinygltf::Model& model, std::string& error) {
    std::string text;
    {
        // The check's document goes before tinygltf builds its own: a model embeds its
        // buffers in its text, so each copy of that text is most of the file.
        Json doc;
        if (!ReadModelText(path, text, doc, error)) return false;
    }
    return DecodeModel(path, text, model, error);
}

// What OutlineModel and OutlineBounds read of a file, so the parse builds nothing else: the
// buffers, their views and the animations' samplers and channels are most of a model's text.
bool OutlineKeeps(std::span<const std::string_view> keys) {
    if (keys.size() == 1) {
        static constexpr std::string_view kRead[] = {"scene",  "scenes",     "nodes",     "skins",
                                                     "meshes", "animations", "materials", "accessors"};
        return std::find(std::begin(kRead), std::end(kRead), keys[0]) != std::end(kRead);
    }
    if (keys.size() == 2 && keys[0] == "animations") return keys[1] == "name";
    if (keys.size() == 2 && keys[0] == "accessors") return keys[1] == "count" || keys[1] == "min" || keys[1] == "max";
    return true;
}

// The parts of a file a template is built from, taken from its JSON as tinygltf would take
// them, without its buffers: no accessor is read, so the inverse bind matrices stay out.
void OutlineModel(const Json& doc, tinygltf::Model& model) {
    const auto integer = [](const Json& o, const char* key, int fallback) {
        const auto it = o.find(key);
        return it != o.end() && it->is_number_integer() ? it->get<int>() : fallback;
    };
    const auto text = [](const Json& o, const char* key, std::string fallback) {
        const auto it = o.find(key);
        return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
    };
    const auto numbers = [](const Json& o, const char* key, std::vector<double> fallback) {
        const auto it = o.find(key);
        if (it == o.end() || !it->is_array()) return fallback;
        std::vector<double> out;
        for (const Json& v : *it)
            if (v.is_number()) out.push_back(v.get<double>());
        return out;
    };
    const auto integers = [](const Json& o, const char* key) {
        std::vector<int> out;
        if (const auto it = o.find(key); it != o.end() && it->is_array())
            for (const Json& v : *it)
                if (v.is_number_integer()) out.push_back(v.get<int>());
        return out;
    };
    const auto each = [&doc](const char* key, auto&& take) {
        if (const auto it = doc.find(key); it != doc.end() && it->is_array())
            for (const Json& o : *it)
                take(o.is_object() ? o : Json::object());
    };
    model.defaultScene = integer(doc, "scene", -1);
    each("scenes", [&](const Json& o) { model.scenes.emplace_back().nodes = integers(o, "nodes"); });
    each("nodes", [&](const Json& o) {
        tinygltf::Node& n = model.nodes.emplace_back();
        n.name = text(o, "name", "");
        n.mesh = integer(o, "mesh", -1);
        n.skin = integer(o, "skin", -1);
        n.matrix = numbers(o, "matrix", {});
        n.translation = numbers(o, "translation", {});
        n.rotation = numbers(o, "rotation", {});
        n.scale = numbers(o, "scale", {});
        n.children = integers(o, "children");
    });
    each("skins", [&](const Json& o) {
        tinygltf::Skin& skin = model.skins.emplace_back();
        skin.name = text(o, "name", "");
        skin.joints = integers(o, "joints");
        skin.skeleton = integer(o, "skeleton", -1);
        skin.inverseBindMatrices = -1;
    });
    each("meshes", [&](const Json& o) {
        tinygltf::Mesh& mesh = model.meshes.emplace_back();
        mesh.name = text(o, "name", "");
        if (const auto it = o.find("primitives"); it != o.end() && it->is_array())
            for (const Json& p : *it)
                mesh.primitives.emplace_back().material = p.is_object() ? integer(p, "material", -1) : -1;
    });
    each("animations", [&](const Json& o) { model.animations.emplace_back().name = text(o, "name", ""); });
    each("materials", [&](const Json& o) {
        tinygltf::Material& mat = model.materials.emplace_back();
        mat.name = text(o, "name", "");
        mat.alphaMode = text(o, "alphaMode", "OPAQUE");
        const auto pbr = o.find("pbrMetallicRoughness");
        mat.pbrMetallicRoughness.baseColorFactor =
            pbr != o.end() && pbr->is_object() ? numbers(*pbr, "baseColorFactor", {1.0, 1.0, 1.0, 1.0})
                                               : std::vector<double>{1.0, 1.0, 1.0, 1.0};
    });
}

// Each mesh's bounds as ConvertMesh would find them, from its positions' "min" and "max" (which
// glTF requires); a mesh any of whose primitives lacks them, or has no vertex, is left to its read.
void OutlineBounds(const Json& doc, GltfModel& m) {
    const auto meshes = doc.find("meshes");
    const auto accessors = doc.find("accessors");
    if (meshes == doc.end() || !meshes->is_array() || accessors == doc.end() || !accessors->is_array()) return;
    const auto corner = [](const Json& a, const char* key, Vector3& out) {
        const auto it = a.find(key);
        if (it == a.end() || !it->is_array() || it->size() != 3) return false;
        for (const Json& v : *it)
            if (!v.is_number()) return false;
        out = Vector3(static_cast<float>((*it)[0].get<double>()), static_cast<float>((*it)[1].get<double>()),
                      static_cast<float>((*it)[2].get<double>()));
        return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
    };
    for (size_t i = 0; i < meshes->size() && i < m.meshes.size(); ++i) {
        const Json& mesh = (*meshes)[i];
        const auto primitives = mesh.is_object() ? mesh.find("primitives") : mesh.end();
        if (primitives == mesh.end() || !primitives->is_array() || primitives->empty()) continue;
        bool ok = true, any = false;
        Vector3 lo, hi;
        for (const Json& p : *primitives) {
            const Json* position = nullptr;
            if (const auto attributes = p.is_object() ? p.find("attributes") : p.end();
                attributes != p.end() && attributes->is_object())
                if (const auto it = attributes->find("POSITION"); it != attributes->end()) position = &*it;
            if (!position || !position->is_number_unsigned() || position->get<size_t>() >= accessors->size()) {
                ok = false;
                break;
            }
            const Json& a = (*accessors)[position->get<size_t>()];
            const auto count = a.is_object() ? a.find("count") : a.end();
            Vector3 min, max;
            if (count == a.end() || !count->is_number_unsigned() || count->get<size_t>() == 0 || !corner(a, "min", min) ||
                !corner(a, "max", max)) {
                ok = false;
                break;
            }
            // Mirrored in z, as the vertices are.
            const Vector3 low(min.x, min.y, -max.z), high(max.x, max.y, -min.z);
            lo = any ? Vector3::Min(lo, low) : low;
            hi = any ? Vector3::Max(hi, high) : high;
            any = true;
        }
        if (!ok || !any) continue;
        m.meshes[i].bounds.SetMinMax(lo, hi);
        m.meshes[i].hasBounds = true;
    }
}

// A mesh's name in MeshLibrary after "<file>#": a name two meshes share gets the later one's index.
std::string MeshName(const tinygltf::Model& model, std::string_view file, const GltfModel& m, size_t i) {
    std::string base = NameOr(model.meshes[i].name, "mesh", i);
    for (const ModelMesh& other : m.meshes)
        if (other.name == std::string(file) + "#" + base) base += "_" + std::to_string(i);
    return base;
}

// Everything but the materials into fresh meshes and clips.
bool ConvertGeometry(const tinygltf::Model& model, std::string_view file, GltfModel& m,
                     std::vector<std::unique_ptr<Mesh>>& meshes, std::vector<std::unique_ptr<AnimationClip>>& clips,
                     std::string& why) {
    if (!ConvertNodes(model, m, why) || !ConvertSkins(model, m, why)) return false;
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        // A skinned mesh takes its bind poses from the first node that skins it.
        const ModelSkin* skin = nullptr;
        for (const ModelNode& n : m.nodes)
            if (n.mesh == static_cast<int>(i) && n.skin >= 0) {
                skin = &m.skins[n.skin];
                break;
            }
        auto mesh = std::make_unique<Mesh>();
        ModelMesh info;
        mesh->name = MeshName(model, file, m, i);
        info.name = std::string(file) + "#" + mesh->name;
        if (!ConvertMesh(model, i, skin, *mesh, info.materials, why)) return false;
        m.meshes.push_back(std::move(info));
        meshes.push_back(std::move(mesh));
    }
    for (size_t i = 0; i < model.animations.size(); ++i) {
        auto clip = std::make_unique<AnimationClip>();
        if (!ConvertClip(model, m, i, *clip, why)) return false;
        m.clips.push_back(std::string(file) + "#" + clip->name);
        clips.push_back(std::move(clip));
    }
    return true;
}

// What ConvertGeometry gives but the meshes' and clips' contents: the names they go by and each
// primitive's material. Their contents are read on first use (MeshLibrary, ClipLibrary).
bool ConvertOutline(const tinygltf::Model& model, std::string_view file, GltfModel& m, std::string& why) {
    if (!ConvertNodes(model, m, why) || !ConvertSkins(model, m, why)) return false;
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        ModelMesh info;
        info.name = std::string(file) + "#" + MeshName(model, file, m, i);
        for (const tinygltf::Primitive& p : model.meshes[i].primitives)
            info.materials.push_back(p.material >= 0 && p.material < static_cast<int>(model.materials.size()) ? p.material
                                                                                                                : -1);
        m.meshes.push_back(std::move(info));
    }
    for (size_t i = 0; i < model.animations.size(); ++i)
        m.clips.push_back(std::string(file) + "#" + NameOr(model.animations[i].name, "clip", i));
    return true;
}

void ConvertMaterials(const tinygltf::Model& model, GltfModel& m) {
    for (size_t i = 0; i < model.materials.size(); ++i) {
        const tinygltf::Material& src = model.materials[i];
        auto mat = std::make_unique<Material>(ShaderKind::Toon);
        mat->name = NameOr(src.name, "material", i);
        const std::vector<double>& c = src.pbrMetallicRoughness.baseColorFactor;
        Color color = Color::white;
        if (c.size() == 4)
            color = Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                          static_cast<float>(c[3]));
        if (src.alphaMode == "BLEND") {
            mat->shader = ShaderKind::Transparent;
            mat->renderQueue = 3000;
        }
        mat->colors.push_back({"_BaseColor", color});
        mat->SetColor(color);
        m.materials.push_back(std::move(mat));
    }
    m.defaultMaterial = std::make_unique<Material>(ShaderKind::Toon);
    m.defaultMaterial->name = "Default";
    m.defaultMaterial->colors.push_back({"_BaseColor", Color::white});
    m.defaultMaterial->SetColor(Color::white);
}

bool& GeometryOnDemand() {
    static bool onDemand = false;
    return onDemand;
}

// A file first met by its template while geometry waits for its first use: its outline alone,
// which a full read later completes in place.
GltfModel* LoadOutline(std::string_view file, std::string& error) {
    auto fresh = std::make_unique<GltfModel>();
    std::string path, why;
    Json doc;
    tinygltf::Model model;
    if (!Resources::ResolveDataPath("resources/" + std::string(file), path)) {
        fresh->error = std::string(file) + ": invalid model name";
    } else if (ReadModelJson(path, doc, fresh->error, &OutlineKeeps)) {
        OutlineModel(doc, model);
        if (ConvertOutline(model, file, *fresh, why)) {
            fresh->ok = true;
            OutlineBounds(doc, *fresh);
        }
        else
            fresh->error = path + ": " + why;
    }
    if (fresh->ok) ConvertMaterials(model, *fresh);
    GltfModel* raw = fresh->ok ? fresh.get() : nullptr;
    if (!raw) error = fresh->error;
    Models().emplace(std::string(file), std::move(fresh));
    return raw;
}

GltfModel* Load(std::string_view file, std::string& error, bool outline = false) {
    auto& models = Models();
    auto it = models.find(file);
    if (it == models.end() && outline) return LoadOutline(file, error);
    if (it != models.end()) {
        GltfModel& m = *it->second;
        if (!m.ok) {
            error = m.error;
            return nullptr;
        }
        if (outline) return &m;
        bool complete = true;
        for (const ModelMesh& mesh : m.meshes)
            complete &= static_cast<bool>(mesh.mesh);
        for (const std::string& clip : m.clips)
            complete &= ClipLibrary::Contains(clip);
        if (complete) return &m;
    }

    auto fresh = std::make_unique<GltfModel>();
    std::string path;
    tinygltf::Model model;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<AnimationClip>> clips;
    std::string why;
    if (!Resources::ResolveDataPath("resources/" + std::string(file), path)) {
        fresh->error = std::string(file) + ": invalid model name";
    } else if (!ReadModelFile(path, model, fresh->error)) {
        // the message is set
    } else if (!ConvertGeometry(model, file, *fresh, meshes, clips, why)) {
        fresh->error = path + ": " + why;
    } else {
        fresh->ok = true;
    }
    if (!fresh->ok) {
        error = fresh->error;
        if (it == models.end()) models.emplace(std::string(file), std::move(fresh));
        return nullptr;
    }

    // Read again after a library was cleared: put back what is missing, keep the rest (templates hold its materials).
    GltfModel& kept = it != models.end() ? *it->second : *fresh;
    for (size_t i = 0; i < meshes.size() && i < kept.meshes.size(); ++i)
        if (!kept.meshes[i].mesh) kept.meshes[i].mesh = MeshLibrary::Add(kept.meshes[i].name, std::move(meshes[i]));
    for (size_t i = 0; i < clips.size() && i < kept.clips.size(); ++i)
        if (!ClipLibrary::Contains(kept.clips[i])) ClipLibrary::Add(kept.clips[i], std::move(clips[i]));
    if (it != models.end()) return &kept;
    ConvertMaterials(model, kept);
    GltfModel* raw = fresh.get();
    models.emplace(std::string(file), std::move(fresh));
    return raw;
}

Json NodeJson(const GltfModel& m, int index) {
    const ModelNode& n = m.nodes[index];
    Json out = Json::object();
    out["name"] = n.name;
    out["position"] = Json::array({n.position.x, n.position.y, n.position.z});
    out["rotation"] = Json::array({n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w});
    out["scale"] = Json::array({n.scale.x, n.scale.y, n.scale.z});
    Json children = Json::array();
    for (int c : n.children)
        children.push_back(NodeJson(m, c));
    out["children"] = std::move(children);
    return out;
}

// Pairs each node with the object built for it, walking both trees in the same order.
void MapNodes(const GltfModel& m, int index, GameObject& go, std::vector<GameObject*>& byNode) {
    byNode[index] = &go;
    const ModelNode& n = m.nodes[index];
    for (size_t i = 0; i < n.children.size() && i < go.children().size(); ++i)
        MapNodes(m, n.children[i], *go.children()[i], byNode);
}

}  // namespace

bool LoadGltfModel(std::string_view file, std::string& error) { return Load(file, error) != nullptr; }

bool GltfNamesClip(std::string_view file, std::string_view name) {
    std::string error;
    const GltfModel* m = GeometryOnDemand() ? Load(file, error, true) : nullptr;
    // A full read, or a broken file: the library reads it and reports what is wrong once.
    if (!m) return ClipLibrary::Find(name) != nullptr;
    return std::find(m->clips.begin(), m->clips.end(), name) != m->clips.end();
}

bool GltfMeshBounds(std::string_view name, Bounds& out) {
    const size_t hash = name.find('#');
    if (!GeometryOnDemand() || hash == std::string_view::npos) return false;
    std::string error;
    // A broken file answers nothing here: the mesh library reads it and reports it once.
    const GltfModel* m = Load(name.substr(0, hash), error, true);
    if (!m) return false;
    for (const ModelMesh& mesh : m->meshes)
        if (mesh.name == name) {
            if (const Mesh* read = mesh.mesh.Get()) out = read->bounds;
            else if (mesh.hasBounds) out = mesh.bounds;
            else return false;
            return true;
        }
    return false;
}

std::unique_ptr<GameObject> BuildGltfTemplate(std::string_view file, std::vector<std::string>& errors) {
    std::string error;
    GltfModel* m = Load(file, error, GeometryOnDemand());
    if (!m) {
        errors.push_back(error);
        return nullptr;
    }
    std::string stem(file.substr(file.find_last_of('/') == std::string_view::npos ? 0 : file.find_last_of('/') + 1));
    if (const size_t dot = stem.find_last_of('.'); dot != std::string::npos) stem.resize(dot);
    Json tree = Json::object();
    tree["name"] = stem;
    Json children = Json::array();
    for (int r : m->roots)
        children.push_back(NodeJson(*m, r));
    tree["children"] = std::move(children);

    std::string path;
    Resources::ResolveDataPath("resources/" + std::string(file), path);
    ObjectTreeReader reader(path, errors);
    std::unique_ptr<GameObject> root = reader.ReadObject(tree, "");
    reader.Finish();
    if (!root) return nullptr;

    std::vector<GameObject*> byNode(m->nodes.size(), nullptr);
    for (size_t i = 0; i < m->roots.size() && i < root->children().size(); ++i)
        MapNodes(*m, m->roots[i], *root->children()[i], byNode);
    const auto material = [&](int index) {
        return index >= 0 && index < static_cast<int>(m->materials.size()) ? m->materials[index].get()
                                                                           : m->defaultMaterial.get();
    };
    for (size_t i = 0; i < m->nodes.size(); ++i) {
        const ModelNode& n = m->nodes[i];
        GameObject* go = byNode[i];
        if (!go || n.mesh < 0) continue;
        const ModelMesh& mesh = m->meshes[n.mesh];
        Renderer* renderer = nullptr;
        if (n.skin >= 0) {
            auto* skinned = go->AddComponent<SkinnedMeshRenderer>();
            skinned->mesh = mesh.name;
            const ModelSkin& skin = m->skins[n.skin];
            for (int j : skin.joints)
                skinned->bones.push_back(byNode[j] ? byNode[j]->transform() : nullptr);
            const int rootJoint = skin.skeleton >= 0 ? skin.skeleton : (skin.joints.empty() ? -1 : skin.joints[0]);
            if (rootJoint >= 0 && byNode[rootJoint]) skinned->rootBone = byNode[rootJoint]->transform();
            renderer = skinned;
        } else {
            go->AddComponent<MeshFilter>()->mesh = mesh.name;
            renderer = go->AddComponent<MeshRenderer>();
        }
        for (int mat : mesh.materials)
            renderer->sharedMaterials.push_back(material(mat));
    }
    if (!m->clips.empty()) {
        auto* animation = root->AddComponent<Animation>();
        animation->clips = m->clips;
        animation->clip = m->clips[0].substr(m->clips[0].find('#') + 1);
    }
    return root;
}

void ClearGltfModels() { Models().clear(); }

void SetGltfGeometryOnDemand(bool onDemand) { GeometryOnDemand() = onDemand; }

[[maybe_unused]] static const bool zbGltfLoaderRegistered = [] {
    MeshLibrary::SetModelLoader(&LoadGltfModel);
    MeshLibrary::SetBoundsReader(&GltfMeshBounds);
    ClipLibrary::SetModelLoader(&LoadGltfModel);
    ClipLibrary::SetClipNamer(&GltfNamesClip);
    return true;
}();

}  // namespace engine
