/*
 * Turns meshes, nodes, skins and animations into the text of one glTF file. The Add methods append
 * JSON to doc_ and raw numbers to buffer_ through AddAccessor, and those that return an int give
 * the new entry's index, which callers pass to later calls. That sets the order: materials before
 * the primitives that use them, parents before children, joint nodes before their skin. Finish
 * comes last, as it encodes buffer_ as it stands then. Geometry is mirrored on the way in, while
 * translations_ keeps the engine's space.
 */
#include "tools/artgen/GltfWriter.h"

#include <cstring>

namespace artgen {
namespace {

using nlohmann::json;

// These are OpenGL's enum values, which glTF uses for component types and buffer view targets.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// Each three bytes become four characters of six bits. A short last group is filled with zero bits
// and padded with '=', so the single byte 77 gives "TQ==".
std::string Base64(const std::vector<uint8_t>& data) {
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        const uint32_t a = data[i];
        const uint32_t b = i + 1 < data.size() ? data[i + 1] : 0;
        const uint32_t c = i + 2 < data.size() ? data[i + 2] : 0;
        const uint32_t triple = (a << 16) | (b << 8) | c;
        out += kAlphabet[(triple >> 18) & 63];
        out += kAlphabet[(triple >> 12) & 63];
        out += i + 1 < data.size() ? kAlphabet[(triple >> 6) & 63] : '=';
        out += i + 2 < data.size() ? kAlphabet[triple & 63] : '=';
    }
    return out;
}

json Array(const Vector3& v) { return json::array({v.x, v.y, v.z}); }

}  // namespace

// Copies the data into buffer_, describes it with a view and an accessor of its own, and returns
// the accessor's index. The caller must keep bytes equal to count times the element's size, since
// nothing here compares them.
int GltfWriter::AddAccessor(const void* data, size_t bytes, int componentType, int count, const char* type, int target,
                            const json& extra) {
    // glTF wants accessor data aligned to its component size, at most 4 bytes here. A buffer of 6
    // bytes would grow to 8 before the new data starts.
    while (buffer_.size() % 4 != 0)
        buffer_.push_back(0);
    const size_t offset = buffer_.size();
    buffer_.resize(offset + bytes);
    std::memcpy(buffer_.data() + offset, data, bytes);

    json view = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}};
    // Zero means neither vertex nor index data, as for key times and inverse bind matrices, and
    // the field is left out.
    if (target) view["target"] = target;
    doc_["bufferViews"].push_back(view);
    json accessor = {{"bufferView", doc_["bufferViews"].size() - 1},
                     {"componentType", componentType},
                     {"count", count},
                     {"type", type}};
    // The default extra is a JSON null, which is not an object and so adds nothing.
    if (extra.is_object()) accessor.update(extra);
    doc_["accessors"].push_back(accessor);
    return static_cast<int>(doc_["accessors"].size()) - 1;
}

// Fully rough and non-metallic. The base colour multiplies the vertex colours written by AddMesh,
// so a white material shows them unchanged.
int GltfWriter::AddMaterial(const std::string& name, const Color& c) {
    doc_["materials"].push_back(
        {{"name", name},
         {"pbrMetallicRoughness",
          {{"baseColorFactor", {c.r, c.g, c.b, c.a}}, {"metallicFactor", 0.0}, {"roughnessFactor", 1.0}}}});
    return static_cast<int>(doc_["materials"].size()) - 1;
}

int GltfWriter::AddMesh(const std::string& name, const std::vector<Primitive>& primitives,
                        const std::vector<std::string>& targetNames) {
    json mesh = {{"name", name}, {"primitives", json::array()}};
    for (const Primitive& p : primitives) {
        // Used as the count of every vertex attribute and of every morph target, so each target
        // needs exactly one delta per vertex.
        const int n = static_cast<int>(p.vertices.size());
        std::vector<float> positions, normals, uvs, colors, weights;
        std::vector<uint16_t> joints;
        Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
        for (const Vertex& v : p.vertices) {
            const Vector3 pos = Mirror(v.position), nor = Mirror(v.normal);
            positions.insert(positions.end(), {pos.x, pos.y, pos.z});
            normals.insert(normals.end(), {nor.x, nor.y, nor.z});
            // glTF puts the texture's origin at the top left.
            uvs.insert(uvs.end(), {v.uv.x, 1.0f - v.uv.y});
            colors.insert(colors.end(), {v.color.r, v.color.g, v.color.b, v.color.a});
            joints.insert(joints.end(), v.joints.begin(), v.joints.end());
            weights.insert(weights.end(), v.weights.begin(), v.weights.end());
            // Bounds are taken after mirroring, because they must match the stored numbers: z
            // values 0.2 and 0.7 give a minimum of -0.7 and a maximum of -0.2.
            lo = Vector3::Min(lo, pos);
            hi = Vector3::Max(hi, pos);
        }
        // Counter-clockwise seen from outside, as glTF expects.
        std::vector<uint32_t> indices = p.indices;
        // The cross product of two edges gives the side the triangle faces. If it points against
        // the sum of the corners' normals, swapping two indices turns it round. Positions and
        // normals must both be mirrored here, or the test would come out reversed. A dot product
        // of zero keeps the order as given.
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vertex &a = p.vertices[indices[t]], &b = p.vertices[indices[t + 1]], &c = p.vertices[indices[t + 2]];
            const Vector3 face =
                Vector3::Cross(Mirror(b.position) - Mirror(a.position), Mirror(c.position) - Mirror(a.position));
            if (Vector3::Dot(face, Mirror(a.normal + b.normal + c.normal)) < 0.0f)
                std::swap(indices[t + 1], indices[t + 2]);
        }
        json attributes;
        attributes["POSITION"] = AddAccessor(positions.data(), positions.size() * 4, kFloat, n, "VEC3", kArrayBuffer,
                                             {{"min", Array(lo)}, {"max", Array(hi)}});
        attributes["NORMAL"] = AddAccessor(normals.data(), normals.size() * 4, kFloat, n, "VEC3", kArrayBuffer);
        attributes["TEXCOORD_0"] = AddAccessor(uvs.data(), uvs.size() * 4, kFloat, n, "VEC2", kArrayBuffer);
        attributes["COLOR_0"] = AddAccessor(colors.data(), colors.size() * 4, kFloat, n, "VEC4", kArrayBuffer);
        // Joints and weights are gathered for every vertex but written only for skinned
        // primitives.
        if (p.skinned) {
            attributes["JOINTS_0"] =
                AddAccessor(joints.data(), joints.size() * 2, kUnsignedShort, n, "VEC4", kArrayBuffer);
            attributes["WEIGHTS_0"] = AddAccessor(weights.data(), weights.size() * 4, kFloat, n, "VEC4", kArrayBuffer);
        }
        json primitive = {{"attributes", attributes},
                          {"indices", AddAccessor(indices.data(), indices.size() * 4, kUnsignedInt,
                                                  static_cast<int>(indices.size()), "SCALAR", kElementArrayBuffer)},
                          {"mode", 4}};
        if (p.material >= 0) primitive["material"] = p.material;
        // Deltas are mirrored like the positions they are added to, so a morphed vertex ends up as
        // the mirror of its engine position.
        for (const std::vector<Vector3>& target : p.morphPositions) {
            std::vector<float> deltas;
            Vector3 dlo = Vector3::positiveInfinity, dhi = Vector3::negativeInfinity;
            for (const Vector3& d : target) {
                const Vector3 m = Mirror(d);
                deltas.insert(deltas.end(), {m.x, m.y, m.z});
                dlo = Vector3::Min(dlo, m);
                dhi = Vector3::Max(dhi, m);
            }
            primitive["targets"].push_back(
                {{"POSITION", AddAccessor(deltas.data(), deltas.size() * 4, kFloat, n, "VEC3", kArrayBuffer,
                                          {{"min", Array(dlo)}, {"max", Array(dhi)}})}});
        }
        mesh["primitives"].push_back(primitive);
    }
    // glTF has no field of its own for morph target names, so they go in extras, in the same order
    // as morphPositions.
    if (!targetNames.empty()) mesh["extras"] = {{"targetNames", targetNames}};
    doc_["meshes"].push_back(mesh);
    return static_cast<int>(doc_["meshes"].size()) - 1;
}

int GltfWriter::AddNode(const std::string& name, int parent, const Vector3& translation, const Quaternion& rotation,
                        int mesh) {
    json node = {{"name", name}};
    // Zero translation and identity rotation are glTF's defaults, so they can be left out.
    if (translation != Vector3::zero) node["translation"] = Array(Mirror(translation));
    if (rotation != Quaternion::identity) {
        const Quaternion q = Mirror(rotation);
        node["rotation"] = {q.x, q.y, q.z, q.w};
    }
    if (mesh >= 0) node["mesh"] = mesh;
    doc_["nodes"].push_back(node);
    const int index = static_cast<int>(doc_["nodes"].size()) - 1;
    // Both lists grow together with the nodes array, so one index fits all three.
    parents_.push_back(parent);
    translations_.push_back(translation);
    // The parent must already have been added, as its entry is edited in place. A negative parent
    // makes the node a root of the scene.
    if (parent >= 0)
        doc_["nodes"][parent]["children"].push_back(index);
    else
        doc_["scenes"][0]["nodes"].push_back(index);
    return index;
}

// Adds up translations from the node to its root, in engine space. Rotations are ignored, so the
// result holds only when no ancestor is rotated.
Vector3 GltfWriter::NodeWorldPosition(int node) const {
    Vector3 p;
    for (int n = node; n >= 0; n = parents_[n])
        p += translations_[n];
    return p;
}

// A vertex's joint numbers are positions in this joints list, not node indices, so its order must
// match the one the vertices were weighted with.
int GltfWriter::AddSkin(const std::string& name, const std::vector<int>& joints, int skeleton) {
    std::vector<float> matrices;
    for (int j : joints) {
        const Vector3 t = Mirror(NodeWorldPosition(j));
        // Column-major: the inverse of a translation.
        matrices.insert(matrices.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -t.x, -t.y, -t.z, 1});
    }
    const int ibm =
        AddAccessor(matrices.data(), matrices.size() * 4, kFloat, static_cast<int>(joints.size()), "MAT4", 0);
    doc_["skins"].push_back({{"name", name}, {"joints", joints}, {"skeleton", skeleton}, {"inverseBindMatrices", ibm}});
    return static_cast<int>(doc_["skins"].size()) - 1;
}

void GltfWriter::SetNodeSkin(int node, int skin) { doc_["nodes"][node]["skin"] = skin; }

// Each channel gets a sampler of its own. A channel needs at least one key, and its keys must be
// in rising time order, because the time range is read from the first and last.
void GltfWriter::AddAnimation(const std::string& name, const std::vector<Channel>& channels, bool loop,
                              const std::vector<ClipEvent>& events) {
    json animation = {
        {"name", name}, {"channels", json::array()}, {"samplers", json::array()}, {"extras", {{"loop", loop}}}};
    if (!events.empty()) {
        json marks = json::array();
        for (const ClipEvent& e : events) marks.push_back({{"name", e.name}, {"time", e.time}});
        animation["extras"]["events"] = marks;
    }
    for (const Channel& c : channels) {
        std::vector<float> times, values;
        for (const Key& k : c.keys) {
            times.push_back(k.time);
            if (c.path == Channel::Rotation) {
                // glTF requires unit quaternions for rotation keys.
                const Quaternion q = Mirror(k.q.normalized());
                values.insert(values.end(), {q.x, q.y, q.z, q.w});
            } else {
                // Scale is a factor along each axis, not a direction, so negating its z would turn
                // the model inside out.
                const Vector3 v = c.path == Channel::Translation ? Mirror(k.v) : k.v;
                values.insert(values.end(), {v.x, v.y, v.z});
            }
        }
        const int count = static_cast<int>(c.keys.size());
        const int input = AddAccessor(times.data(), times.size() * 4, kFloat, count, "SCALAR", 0,
                                      {{"min", {times.front()}}, {"max", {times.back()}}});
        const int output = AddAccessor(values.data(), values.size() * 4, kFloat, count,
                                       c.path == Channel::Rotation ? "VEC4" : "VEC3", 0);
        animation["samplers"].push_back(
            {{"input", input}, {"output", output}, {"interpolation", c.step ? "STEP" : "LINEAR"}});
        // Indexed by Channel::Path, so the order must follow that enum.
        static const char* const kPaths[] = {"translation", "rotation", "scale"};
        animation["channels"].push_back(
            {{"sampler", animation["samplers"].size() - 1}, {"target", {{"node", c.node}, {"path", kPaths[c.path]}}}});
    }
    doc_["animations"].push_back(animation);
}

// The byteLength is that of the raw data, not of the longer base64 text.
std::string GltfWriter::Finish() {
    doc_["asset"] = {{"version", "2.0"}, {"generator", "zb-artgen"}};
    doc_["scene"] = 0;
    doc_["buffers"] = json::array(
        {{{"byteLength", buffer_.size()}, {"uri", "data:application/octet-stream;base64," + Base64(buffer_)}}});
    return doc_.dump(1) + "\n";
}

}  // namespace artgen
