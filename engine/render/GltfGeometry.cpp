/*
 * Turns a glTF file into engine meshes, animation clips and skins. ReadGeometry drives it: the
 * text is checked by the engine's JSON parser, decoded by tinygltf, then converted in the order
 * nodes, skins, meshes, clips, since each later step looks things up in the earlier ones. Vertex,
 * key and matrix data pass through AccessorReader, which checks ranges before it touches a buffer
 * and widens values to float; ReadIndices reads indices a second time as integers. Errors travel
 * up through one shared string, to which each level adds where it happened, and the first one
 * stops the file.
 */
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/anim/AnimationClip.h"
#include "engine/render/GltfModel.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFilter.h"

namespace engine::gltf_model {
namespace {

// One key of an "extras" object; null when there is none. Value::Get asserts on anything but
// an object, and most parts of a file carry no extras.
tinygltf::Value Extra(const tinygltf::Value& extras, const std::string& key) {
    return extras.IsObject() && extras.Has(key) ? extras.Get(key) : tinygltf::Value();
}

// Reads an accessor's elements as floats (normalised integers to 0..1 or -1..1, other
// integers as their values), checking every byte it touches lies inside its buffer.
class AccessorReader {
public:
    // An accessor without a buffer view reads as zeros; a file cannot make us allocate past this.
    static constexpr size_t kMaxZeroElements = size_t{1} << 24;

    // Keeps references to both arguments, so the model and the message string must outlive the
    // reader.
    AccessorReader(const tinygltf::Model& model, std::string& why) : model_(model), why_(why) {}

    // Fills out with count * components floats, packed without gaps whatever the stride in the
    // file. The types list names the element types the caller can use, and components tells which
    // of them was found, for example 3 or 4 for a colour. On failure the message is in why_ and
    // the outputs must not be used.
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
        // tinygltf answers -1 for a type it does not know, so both sizes are checked before they
        // are used as unsigned factors.
        if (components <= 0 || size <= 0) return Fail(label + ": bad component type");
        count = a.count;
        out.clear();
        if (a.bufferView < 0) {  // all zeros
            // Without a buffer view nothing in the file limits count, so it gets a limit here. It
            // counts elements, not floats: a 4x4 matrix takes 16 floats for each.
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
        // The offset is compared first so that the subtraction cannot wrap below zero, and the
        // length is compared with the remainder rather than added to the offset, where a huge
        // value could overflow.
        if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
            return Fail(label + ": buffer view " + std::to_string(a.bufferView) + " runs past the end of its buffer");
        const size_t element = static_cast<size_t>(components) * static_cast<size_t>(size);
        // A stride of 0 means tightly packed: a VEC3 of floats then advances 12 bytes.
        const size_t stride = view.byteStride ? view.byteStride : element;
        // The division bounds count before count - 1 is multiplied by the stride, so the product
        // in the last test cannot overflow. The last element needs only its own bytes, not a whole
        // stride. With 36 bytes and packed float VEC3s, 3 elements end at 0 + 2 * 12 + 12 = 36 and
        // fit; 4 would end at 48 and fail.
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

    // Replaces the message and returns false, so a caller can return it directly. Callers that add
    // context pass their own text joined to the old message; the joined string is built before the
    // old one is overwritten.
    bool Fail(const std::string& message) {
        why_ = message;
        return false;
    }

private:
    // Multi-byte values are copied with memcpy because an offset or stride from the file may leave
    // p unaligned for the type.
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
                // The signed range has one more step below zero than above: -128 / 127 is about
                // -1.008, so it is clamped to -1. Shorts are treated the same way.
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
                // Rounds above 2^24, which is why ReadIndices does not use these floats.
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
    // Matches the reader's rule that an accessor without a buffer view is all zeros; out already
    // holds them.
    if (a.bufferView < 0) return true;
    const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
    // These lookups need no checks of their own: the Read above has already refused a bad view,
    // buffer or range for this same accessor.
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

// Writes index only when the attribute exists; otherwise the caller's value stays as it was.
bool Attribute(const tinygltf::Primitive& p, const char* name, int& index) {
    auto it = p.attributes.find(name);
    if (it == p.attributes.end()) return false;
    index = it->second;
    return true;
}

// One glTF mesh: its primitives appended as sub-meshes, converted to engine space.
bool ConvertMesh(const tinygltf::Model& model, size_t meshIndex, const ModelSkin* skin, Mesh& mesh,
                 std::vector<int>& materials, std::string& why) {
    // All primitives share one set of vertex arrays, each with its own sub-mesh and one entry in
    // materials. A null skin means no node skins this mesh, and its joints and weights are then
    // ignored. After a failure the mesh is only partly filled and must be dropped.
    const tinygltf::Mesh& src = model.meshes[meshIndex];
    const std::string where = "mesh '" + NameOr(src.name, "mesh", meshIndex) + "'";
    AccessorReader reader(model, why);
    // The per-vertex arrays must stay as long as vertices, so a first pass finds which attributes
    // occur in any primitive. If only the second of two primitives with 100 and 50 vertices has
    // normals, the first still adds 100 zero normals, for 150 in all.
    bool anyNormals = false, anyUv = false, anyColors = false, anySkin = false;
    for (const tinygltf::Primitive& p : src.primitives) {
        int i;
        anyNormals |= Attribute(p, "NORMAL", i);
        anyUv |= Attribute(p, "TEXCOORD_0", i);
        anyColors |= Attribute(p, "COLOR_0", i);
        anySkin |= skin && Attribute(p, "JOINTS_0", i) && Attribute(p, "WEIGHTS_0", i);  // unskinned use: rigid
    }
    // Primitives may differ in their number of morph targets; the mesh gets the largest, and a
    // primitive with fewer adds zero deltas for the rest.
    size_t targetCount = 0;
    for (const tinygltf::Primitive& p : src.primitives)
        targetCount = std::max(targetCount, p.targets.size());
    mesh.blendShapes.resize(targetCount);
    if (const tinygltf::Value names = Extra(src.extras, "targetNames"); names.IsArray())
        for (size_t t = 0; t < targetCount && t < names.ArrayLen(); ++t)
            if (names.Get(static_cast<int>(t)).IsString())
                mesh.blendShapes[t].name = names.Get(static_cast<int>(t)).Get<std::string>();
    // A shape the file leaves unnamed is called after its index: "shape0", "shape1" and so on.
    for (size_t t = 0; t < targetCount; ++t)
        if (mesh.blendShapes[t].name.empty()) mesh.blendShapes[t].name = "shape" + std::to_string(t);

    for (size_t pi = 0; pi < src.primitives.size(); ++pi) {
        const tinygltf::Primitive& p = src.primitives[pi];
        const std::string at = where + ", primitive " + std::to_string(pi);
        // A mode of -1 means the file did not set one, and glTF's default is triangles.
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES)
            return reader.Fail(at + ": mode " + std::to_string(p.mode) + " is not supported (triangles only)");
        int index = -1, components = 0;
        size_t n = 0, count = 0;
        std::vector<float> f;
        // Positions are the one required attribute: their count n is what the other attributes of
        // this primitive are measured against.
        if (!Attribute(p, "POSITION", index)) return reader.Fail(at + ": no POSITION");
        if (!reader.Read(index, "POSITION", {TINYGLTF_TYPE_VEC3}, f, components, n))
            return reader.Fail(at + ": " + why);
        // Taken before this primitive's vertices are added: the offset that turns its own indices
        // into indices of the whole mesh.
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t v = 0; v < n; ++v)
            mesh.vertices.push_back(Mirror(Vector3(f[v * 3], f[v * 3 + 1], f[v * 3 + 2])));

        // Optional attributes: read when there, filled with a neutral value when another primitive has them.
        const auto optional = [&](const char* name, std::initializer_list<int> types) -> bool {
            // Clearing first makes an empty f mean that the attribute is absent, which the loops
            // below use to choose the neutral value. An absent attribute is no error; one whose
            // count differs from n is, since the loops index f by vertex.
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
        // glTF counts v from the top of the image and the engine from the bottom, so 0.25 becomes
        // 0.75.
        if (anyUv)
            for (size_t v = 0; v < n; ++v)
                mesh.uv.push_back(f.empty() ? Vector2() : Vector2(f[v * 2], 1.0f - f[v * 2 + 1]));
        if (!optional("COLOR_0", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4})) return false;
        if (anyColors)
            for (size_t v = 0; v < n; ++v) {
                // The width of a colour comes from the read just done: three components get an
                // alpha of 1, four bring their own.
                const float* c = f.empty() ? nullptr : &f[v * components];
                mesh.colors.push_back(c ? Color(c[0], c[1], c[2], components == 4 ? c[3] : 1.0f) : Color::white);
            }
        if (anySkin) {
            std::vector<float> weights;
            if (!optional("WEIGHTS_0", {TINYGLTF_TYPE_VEC4})) return false;
            // Moves the weights out of f, because reading the joints next reuses that buffer.
            weights.swap(f);
            if (!optional("JOINTS_0", {TINYGLTF_TYPE_VEC4})) return false;
            const size_t bones = skin->joints.size();
            for (size_t v = 0; v < n; ++v) {
                BoneWeight w;
                if (f.empty() || weights.empty()) {
                    // A primitive without skin data in a skinned mesh puts its whole weight in the
                    // first slot, so that it still follows a bone.
                    w.weight[0] = 1.0f;
                } else {
                    float sum = 0.0f;
                    for (int k = 0; k < 4; ++k) {
                        w.index[k] = static_cast<int32_t>(f[v * 4 + k]);
                        w.weight[k] = weights[v * 4 + k];
                        sum += w.weight[k];
                        // Only slots that carry weight are checked. The cast to size_t turns a
                        // negative index into a huge one, so one comparison catches both ends.
                        if (w.weight[k] > 0.0f && static_cast<size_t>(w.index[k]) >= bones)
                            return reader.Fail(at + ": vertex " + std::to_string(v) + " names joint " +
                                               std::to_string(w.index[k]) + " of a skin with " + std::to_string(bones));
                    }
                    // Scales the weights to sum to 1: 0.5, 0.25, 0.25, 0.25 sum to 1.25 and become
                    // 0.4, 0.2, 0.2, 0.2. A vertex whose weights are all zero is left alone rather
                    // than divided by zero.
                    if (sum > 0.0f)
                        for (float& x : w.weight)
                            x /= sum;
                }
                mesh.boneWeights.push_back(w);
            }
        }
        // Each shape gets n deltas from this primitive, zeros where it has no such target, so that
        // a delta's index is also its vertex's index in the mesh.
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
            // Normal deltas stay empty until a primitive brings some. The first that does pads the
            // shape with zeros for the vertices before it, and from then on each primitive adds
            // its own n. If 100 vertices came before and this primitive has 50, the array grows to
            // 100 zeros and then to 150; later the resize changes nothing.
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
            // Without an index accessor the vertices are taken in order, three to a triangle.
            for (uint32_t v = 0; v < n; ++v)
                indices.push_back(v);
        }
        if (indices.size() % 3 != 0)
            return reader.Fail(at + ": " + std::to_string(indices.size()) + " indices do not make whole triangles");
        // Checked against this primitive's own n before base is added; against the whole mesh, a
        // bad index could pass by landing on another primitive's vertex.
        for (size_t i = 0; i < indices.size(); ++i)
            if (indices[i] >= n)
                return reader.Fail(at + ": index " + std::to_string(i) + " names vertex " + std::to_string(indices[i]) +
                                   " of " + std::to_string(n));
        SubMesh sub;
        sub.indexStart = static_cast<uint32_t>(mesh.triangles.size());
        sub.indexCount = static_cast<uint32_t>(indices.size());
        // With base 100 the triangle 0, 1, 2 is stored as 100, 102, 101. The steps of three rely
        // on the check above that the count divides by 3.
        for (size_t i = 0; i < indices.size(); i += 3)  // the mirror turns the winding over
            mesh.triangles.insert(mesh.triangles.end(),
                                  {base + indices[i], base + indices[i + 2], base + indices[i + 1]});
        mesh.subMeshes.push_back(sub);
        // An index that names no material becomes -1, for which BuildGltfTemplate uses the model's
        // default material.
        materials.push_back(p.material >= 0 && p.material < static_cast<int>(model.materials.size()) ? p.material : -1);
    }
    // anySkin can be true only with a skin, so the pointer is not null here.
    if (anySkin) mesh.bindposes = skin->bindposes;
    // The box covers the mirrored positions at rest; morph deltas and bone movement are not
    // counted. A mesh without vertices keeps the bounds it was created with.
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

// Walks up the parents, putting each name in front, until a root's negative parent ends it: a
// Spine under Hips under Armature gives "Armature/Hips/Spine". The names are those the template's
// objects get, and the path starts below the template's own root.
std::string NodePath(const GltfModel& m, int node) {
    std::string path = m.nodes[node].name;
    for (int p = m.nodes[node].parent; p >= 0; p = m.nodes[p].parent)
        path = m.nodes[p].name + "/" + path;
    return path;
}

// Turns one glTF animation into a clip with a channel for each animated translation, rotation or
// scale. It needs m.nodes filled, because a channel is bound to its target by a path of node
// names. An error in one channel or event fails the whole clip.
bool ConvertClip(const tinygltf::Model& model, const GltfModel& m, size_t index, AnimationClip& clip,
                 std::string& why) {
    const tinygltf::Animation& src = model.animations[index];
    clip.name = NameOr(src.name, "clip", index);
    const std::string where = "animation '" + clip.name + "'";
    // Without a boolean "loop" in the extras the clip keeps its default.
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
        // glTF lets a channel leave out its node; there is then nothing to move, so it is skipped
        // before its sampler is looked at.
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
        // Rotations are quaternions with four components; translations and scales have three.
        if (!reader.Read(sampler.output, "output", {rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, values,
                         components, count))
            return reader.Fail(where + ": " + why);
        // Cubic splines keep in-tangent, value, out-tangent per key: the values alone, taken linearly.
        const size_t per = cubic ? 3 : 1;
        if (count != keys * per || keys == 0)
            return reader.Fail(where + ", channel " + std::to_string(c) + ": " + std::to_string(count) +
                               " values for " + std::to_string(keys) + " keys");
        for (size_t k = 0; k < keys; ++k) {
            // Equal neighbouring times are accepted, only a step back is refused. The isfinite
            // test is needed for NaN, which would pass the comparison.
            if (!std::isfinite(times[k]) || (k > 0 && times[k] < times[k - 1]))
                return reader.Fail(where + ", channel " + std::to_string(c) + ": key times must ascend");
            // Steps over the tangents of a spline: for key 2 the value is element 2 * 3 + 1 = 7,
            // while without tangents it is element 2.
            const float* v = &values[(k * per + (cubic ? 1 : 0)) * components];
            Vector4 value;
            if (rotation) {
                // Normalised because values stored as small integers, or simply rounded, are not
                // exactly of unit length.
                const Quaternion q = Mirror(Quaternion(v[0], v[1], v[2], v[3])).normalized();
                value = Vector4(q.x, q.y, q.z, q.w);
            } else {
                // Mirroring z leaves a scale along the axes unchanged, as the two sign changes
                // cancel, so only translations are mirrored.
                const Vector3 p = out.property == AnimationChannel::Property::Translation
                                      ? Mirror(Vector3(v[0], v[1], v[2]))
                                      : Vector3(v[0], v[1], v[2]);
                value = Vector4(p.x, p.y, p.z, 0.0f);
            }
            out.times.push_back(times[k]);
            out.values.push_back(value);
        }
        // The times ascend and there is at least one, so the last is the channel's greatest; the
        // clip lasts as long as its longest channel.
        clip.length = std::max(clip.length, out.times.back());
        out.Prepare();
        clip.channels.push_back(std::move(out));
    }
    return true;
}

// The file's text, checked by our own parser first: it refuses nesting and numbers that
// tinygltf's recursive walks would choke on.
bool ReadModelText(const std::string& path, std::string& text, Json& doc, std::string& error,
                   const JsonMemberFilter& keep = {}) {
    // Gives back both the text and the parsed document, since tinygltf parses the text again for
    // itself. The optional filter is handed to the parser. Text and doc are written only on
    // success, and the text is moved out only after the parser has read it.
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

bool DecodeModel(const std::string& path, const std::string& text, tinygltf::Model& model, std::string& error) {
    tinygltf::TinyGLTF loader;
    // Buffers come embedded; a file beside the model is read only from its own folder.
    tinygltf::FsCallbacks fs{
        &tinygltf::FileExists, &tinygltf::ExpandFilePath,
        [](std::vector<unsigned char>* out, std::string* err, const std::string& name, void* dir) {
            const std::string& folder = *static_cast<const std::string*>(dir);
            // The name must begin with the folder, whose closing slash keeps "Models2/" from
            // matching "Models/", and may not contain "..", which could lead back out of it. Files
            // in subfolders pass.
            if (name.compare(0, folder.size(), folder) != 0 || name.find("..") != std::string::npos) {
                if (err) *err += "refused to read '" + name + "' outside the model's folder\n";
                return false;
            }
            return tinygltf::ReadWholeFile(out, err, name, nullptr);
        },
        &tinygltf::WriteWholeFile, nullptr};
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    // The callback gets this pointer on each read, so folder must live until the load returns. It
    // is set before SetFsCallbacks because the loader keeps its own copy of fs. The cast only fits
    // the void pointer; the callback does not change the string.
    fs.user_data = const_cast<std::string*>(&folder);
    loader.SetFsCallbacks(fs);
    std::string err, warn;
    const bool ok =
        loader.LoadASCIIFromString(&model, &err, &warn, text.data(), static_cast<unsigned int>(text.size()), folder);
    if (!ok) {
        // tinygltf may report several lines. Trailing line breaks are dropped and the others
        // become semicolons, so that the caller gets a single line.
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

// Everything but the materials into fresh meshes and clips.
bool ConvertGeometry(const tinygltf::Model& model, std::string_view file, GltfModel& m,
                     std::vector<std::unique_ptr<Mesh>>& meshes, std::vector<std::unique_ptr<AnimationClip>>& clips,
                     std::string& why) {
    // Nodes come first because skins check their joints against them; meshes then need both to
    // find their skin, and clips need the node names and parents.
    if (!ConvertNodes(model, m, why) || !ConvertSkins(model, m, why)) return false;
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        // A skinned mesh takes its bind poses from the first node that skins it.
        const ModelSkin* skin = nullptr;
        // If nodes use the same mesh with different skins, the first such node in file order
        // decides. If none has a skin, the pointer stays null and the mesh is converted as rigid.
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
        // The description and the mesh go into two lists at the same index, and Load relies on
        // that to pair them. The description's own link to a mesh is left unset here; Load fills
        // it when the library takes the mesh.
        m.meshes.push_back(std::move(info));
        meshes.push_back(std::move(mesh));
    }
    for (size_t i = 0; i < model.animations.size(); ++i) {
        auto clip = std::make_unique<AnimationClip>();
        if (!ConvertClip(model, m, i, *clip, why)) return false;
        // Listed under the full name, such as "Models/Caveman.gltf#Idle", at the same index as the
        // clip, which Load again uses to pair the two.
        m.clips.push_back(std::string(file) + "#" + clip->name);
        clips.push_back(std::move(clip));
    }
    return true;
}

}  // namespace

// Needs out.nodes to be filled already. A joint that names no node fails the file, because
// vertices refer to joints by position and dropping one would shift the rest.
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
        // Unlike a joint, a bad skeleton index is only ignored: it becomes -1, and
        // BuildGltfTemplate falls back to the first joint as root bone.
        skin.skeleton = src.skeleton >= 0 && src.skeleton < static_cast<int>(out.nodes.size()) ? src.skeleton : -1;
        // Identity is glTF's default when a skin gives no inverse bind matrices, so the list
        // matches the joints in either case.
        skin.bindposes.assign(skin.joints.size(), Matrix4x4::identity);
        if (src.inverseBindMatrices >= 0) {
            std::vector<float> f;
            int components = 0;
            size_t count = 0;
            if (!reader.Read(src.inverseBindMatrices, "inverseBindMatrices", {TINYGLTF_TYPE_MAT4}, f, components,
                             count))
                return reader.Fail(where + ": " + why);
            // Extra matrices are ignored; too few would leave a joint without one.
            if (count < skin.joints.size())
                return reader.Fail(where + ": " + std::to_string(count) + " inverse bind matrices for " +
                                   std::to_string(skin.joints.size()) + " joints");
            for (size_t j = 0; j < skin.joints.size(); ++j) {
                Matrix4x4 m;
                // Copies 16 floats as they lie, so Matrix4x4 must store its elements column by
                // column as glTF does. The matrix of joint 2 starts at float 32.
                std::memcpy(m.m, &f[j * 16], sizeof(m.m));
                skin.bindposes[j] = Mirror(m);
            }
        }
        out.skins.push_back(std::move(skin));
    }
    return true;
}

bool ReadGeometry(const std::string& path, std::string_view file, GltfModel& m,
                  std::vector<std::unique_ptr<Mesh>>& meshes, std::vector<std::unique_ptr<AnimationClip>>& clips,
                  bool materials) {
    // Lives only for this call: the results are copies, so the decoded buffers are released on
    // return.
    tinygltf::Model model;
    // This step puts the path in its message itself, while the conversion's message gets it below.
    if (!ReadModelFile(path, model, m.error)) return false;
    std::string why;
    if (!ConvertGeometry(model, file, m, meshes, clips, why)) {
        m.error = path + ": " + why;
        return false;
    }
    // Done last, so a file that fails to convert makes no materials. Load passes false when it
    // already has the model, whose materials are in use by templates.
    if (materials) ConvertMaterials(model, m);
    return true;
}

}  // namespace engine::gltf_model
