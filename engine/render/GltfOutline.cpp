/*
 * Reads a glTF file's structure from its JSON alone, so that names, node tree, skins, materials
 * and mesh bounds are known without decoding a vertex. ReadOutline drives it: a filtered parse
 * gives a Json document, OutlineModel copies that into a tinygltf::Model, and the Convert
 * functions turn the model into a GltfModel. OutlineBounds then goes back to the same document for
 * the positions' ranges, so the document must outlive the conversion. Indices tie the stages
 * together: meshes, nodes and materials keep their places from the file throughout. A failure
 * comes back as false with a message, and may leave the GltfModel partly filled.
 */
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GltfModel.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFilter.h"
#include "engine/serialize/SceneLoader.h"

namespace engine::gltf_model {
namespace {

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
    // The document is moved out before `text` goes out of scope; until then the parse reads
    // straight from the view, so `text` must stay open through it.
    doc = std::move(*parsed);
    return true;
}

// What OutlineModel and OutlineBounds read of a file, so the parse builds nothing else: the
// buffers, their views and the animations' samplers and channels are most of a model's text.
bool OutlineKeeps(std::span<const std::string_view> keys) {
    if (keys.size() == 1) {
        // Anything absent from this list never reaches the document. A new top-level member read
        // below must be added here too, or find() misses it and the fallback is taken with no
        // error.
        static constexpr std::string_view kRead[] = {"scene",  "scenes",     "nodes",     "skins",
                                                     "meshes", "animations", "materials", "accessors"};
        return std::find(std::begin(kRead), std::end(kRead), keys[0]) != std::end(kRead);
    }
    if (keys.size() == 2 && keys[0] == "animations") return keys[1] == "name";
    // The keys are member names with array positions left out, so {"accessors", "min"} stands for
    // the "min" of each accessor. Other paths of two or more keys, such as {"meshes",
    // "primitives"}, are kept whole.
    if (keys.size() == 2 && keys[0] == "accessors") return keys[1] == "count" || keys[1] == "min" || keys[1] == "max";
    return true;
}

// The parts of a file a template is built from, taken from its JSON as tinygltf would take
// them, without its buffers: no accessor is read, so the inverse bind matrices stay out.
void OutlineModel(const Json& doc, tinygltf::Model& model) {
    // A value of the wrong type counts as missing: "mesh": 2.0 or "mesh": "2" gives the fallback,
    // not an error.
    const auto integer = [](const Json& o, const char* key, int fallback) {
        const auto it = o.find(key);
        return it != o.end() && it->is_number_integer() ? it->get<int>() : fallback;
    };
    const auto text = [](const Json& o, const char* key, std::string fallback) {
        const auto it = o.find(key);
        return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
    };
    // Elements that are not numbers are dropped, which shortens the list. A scale of [1, "a", 2]
    // comes out with two numbers, and ConvertNodes then ignores it because it wants exactly three.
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
    // An element that is not an object is passed on as an empty one instead of being skipped.
    // Skipping would shift the later elements, and the indices that nodes, skins and primitives
    // hold would point at the wrong ones.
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
        // These four lists stay empty when the file does not give them; ConvertNodes tells by
        // their size whether to use them.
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
        // The model built here has no accessors, so an index kept from the file would point at
        // nothing.
        skin.inverseBindMatrices = -1;
    });
    each("meshes", [&](const Json& o) {
        tinygltf::Mesh& mesh = model.meshes.emplace_back();
        mesh.name = text(o, "name", "");
        // One primitive is added per array element, even a malformed one, so that the materials
        // list keeps its "per primitive" order.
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
        // All three values are checked before any is read, and the finite test comes after the
        // narrowing to float: 1e300 is finite as a double but not as a float, and is refused.
        for (const Json& v : *it)
            if (!v.is_number()) return false;
        out = Vector3(static_cast<float>((*it)[0].get<double>()), static_cast<float>((*it)[1].get<double>()),
                      static_cast<float>((*it)[2].get<double>()));
        return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
    };
    // m.meshes must already be filled in file order, as ConvertOutline does, since entry i here is
    // matched with mesh i there.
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
            // The unsigned test turns away negative and fractional indices before the value is
            // compared with the number of accessors.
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
            // The first primitive sets the box outright. Merging it with the starting lo and hi
            // would pull the origin in, stretching a box from 2 to 5 down to 0.
            lo = any ? Vector3::Min(lo, low) : low;
            hi = any ? Vector3::Max(hi, high) : high;
            any = true;
        }
        if (!ok || !any) continue;
        m.meshes[i].bounds.SetMinMax(lo, hi);
        m.meshes[i].hasBounds = true;
    }
}

// What ConvertGeometry gives but the meshes' and clips' contents: the names they go by and each
// primitive's material. Their contents are read on first use (MeshLibrary, ClipLibrary).
bool ConvertOutline(const tinygltf::Model& model, std::string_view file, GltfModel& m, std::string& why) {
    if (!ConvertNodes(model, m, why) || !ConvertSkins(model, m, why)) return false;
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        ModelMesh info;
        // MeshName compares against the meshes already in m.meshes, so each one has to be pushed
        // before the next is named.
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

}  // namespace

// Works in passes: copy each node, link parents, check depth, then choose roots. Linking waits
// until all nodes are copied because a child may come later in the array, and the messages use its
// name.
bool ConvertNodes(const tinygltf::Model& model, GltfModel& out, std::string& why) {
    const size_t count = model.nodes.size();
    out.nodes.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const tinygltf::Node& n = model.nodes[i];
        ModelNode& node = out.nodes[i];
        node.name = NameOr(n.name, "node", i);
        // The size is cast to int because -1, meaning no mesh, would turn into a huge value when
        // compared with a size_t and be refused.
        if (n.mesh >= static_cast<int>(model.meshes.size()))
            return (why = "node " + node.name + ": no mesh " + std::to_string(n.mesh), false);
        if (n.skin >= static_cast<int>(model.skins.size()))
            return (why = "node " + node.name + ": no skin " + std::to_string(n.skin), false);
        node.mesh = n.mesh;
        node.skin = n.skin;
        // A full matrix wins over separate translation, rotation and scale. It is mirrored first
        // and taken apart afterwards, so the parts need no mirroring of their own: a translation
        // of (1, 2, 3) is read back as (1, 2, -3).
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
            // Mirroring reverses turns about x and y: a quarter turn about y, (0, 0.707, 0,
            // 0.707), becomes (0, -0.707, 0, 0.707).
            if (n.rotation.size() == 4)
                node.rotation = Mirror(Quaternion(static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                                                  static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3])))
                                    .normalized();
            // Scale is copied without Mirror, since flipping z before and after a scale along the
            // axes cancels out.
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
            // This also refuses a child listed twice by the same node, as its parent is already
            // set the second time.
            if (out.nodes[c].parent >= 0) return (why = "node " + out.nodes[c].name + " has two parents", false);
            out.nodes[c].parent = static_cast<int>(i);
        }
    // The template reader refuses deeper trees anyway; a cycle never reaches a root.
    for (size_t i = 0; i < count; ++i) {
        int depth = 0;
        // Walks up from node i, counting the node itself, so a root has depth 1 and a depth of
        // exactly kMaxObjectDepth passes. In a cycle no parent is ever -1, and the limit is what
        // ends the walk.
        for (int p = static_cast<int>(i); p >= 0; p = out.nodes[p].parent)
            if (++depth > ObjectTreeReader::kMaxObjectDepth)
                return (why = "node " + out.nodes[i].name + " is nested deeper than " +
                              std::to_string(ObjectTreeReader::kMaxObjectDepth) + " levels or in a cycle",
                        false);
    }
    if (!model.scenes.empty()) {
        // A missing or out-of-range default falls back to the first scene. Nodes outside the
        // chosen scene stay in out.nodes, which keeps indices valid, but are not made roots.
        const int scene = model.defaultScene >= 0 && model.defaultScene < static_cast<int>(model.scenes.size())
                              ? model.defaultScene
                              : 0;
        for (int r : model.scenes[scene].nodes) {
            // A root that is also some node's child would be in the tree twice, so it is refused.
            if (r < 0 || r >= static_cast<int>(count) || out.nodes[r].parent >= 0)
                return (why = "scene " + std::to_string(scene) + ": bad root node " + std::to_string(r), false);
            out.roots.push_back(r);
        }
    } else {
        // With no scenes at all, every node without a parent becomes a root, in file order.
        for (size_t i = 0; i < count; ++i)
            if (out.nodes[i].parent < 0) out.roots.push_back(static_cast<int>(i));
    }
    return true;
}

// A mesh's name in MeshLibrary after "<file>#": a name two meshes share gets the later one's index.
std::string MeshName(const tinygltf::Model& model, std::string_view file, const GltfModel& m, size_t i) {
    std::string base = NameOr(model.meshes[i].name, "mesh", i);
    // Two meshes called "Box" in a.glb, at indices 0 and 1, become "a.glb#Box" and "a.glb#Box_1".
    // The result depends on mesh order, so meshes must be named from index 0 up.
    for (const ModelMesh& other : m.meshes)
        if (other.name == std::string(file) + "#" + base) base += "_" + std::to_string(i);
    return base;
}

void ConvertMaterials(const tinygltf::Model& model, GltfModel& m) {
    // Materials are pushed in file order because ModelMesh::materials refers to them by index.
    for (size_t i = 0; i < model.materials.size(); ++i) {
        const tinygltf::Material& src = model.materials[i];
        auto mat = std::make_unique<Material>(ShaderKind::Toon);
        mat->name = NameOr(src.name, "material", i);
        const std::vector<double>& c = src.pbrMetallicRoughness.baseColorFactor;
        Color color = Color::white;
        if (c.size() == 4)
            color = Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                          static_cast<float>(c[3]));
        // Only "BLEND" changes the shader; other modes, "MASK" among them, stay with Toon.
        if (src.alphaMode == "BLEND") {
            mat->shader = ShaderKind::Transparent;
            mat->renderQueue = 3000;
        }
        mat->colors.push_back({"_BaseColor", color});
        mat->SetColor(color);
        m.materials.push_back(std::move(mat));
    }
    // Made even when the file has no materials, since primitives with material -1 rely on it.
    m.defaultMaterial = std::make_unique<Material>(ShaderKind::Toon);
    m.defaultMaterial->name = "Default";
    m.defaultMaterial->colors.push_back({"_BaseColor", Color::white});
    m.defaultMaterial->SetColor(Color::white);
}

bool ReadOutline(const std::string& path, std::string_view file, GltfModel& m) {
    Json doc;
    if (!ReadModelJson(path, doc, m.error, &OutlineKeeps)) return false;
    tinygltf::Model model;
    OutlineModel(doc, model);
    std::string why;
    if (!ConvertOutline(model, file, m, why)) {
        m.error = path + ": " + why;
        return false;
    }
    // Must follow ConvertOutline: before it m.meshes is empty, and the bounds would be dropped
    // without an error.
    OutlineBounds(doc, m);
    ConvertMaterials(model, m);
    return true;
}

}  // namespace engine::gltf_model
