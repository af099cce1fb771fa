// Stand-ins for the render module's CPU side so the GL device's tests and benchmark link
// before that side lands. Only what they call; drop this file once engine/render/*.cpp is in.
#include <algorithm>
#include <map>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// The map is built on the first call, so code that runs during static initialisation elsewhere can
// already ask for an id. The transparent std::less<> lets find take a string_view without building
// a std::string.
std::map<std::string, int, std::less<>>& Names() {
    static std::map<std::string, int, std::less<>> names;
    return names;
}
// An id is the index of its name in this vector. Names are only appended, so an id once given
// keeps its meaning for the whole run.
std::vector<std::string>& IdNames() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

int MaterialProperties::PropertyToID(std::string_view name) {
    auto it = Names().find(name);
    if (it != Names().end()) return it->second;
    // The size is read before the append, so the first name gets 0 and the second 1. Both
    // containers must grow together, or later ids would point at the wrong name.
    const int id = static_cast<int>(IdNames().size());
    IdNames().emplace_back(name);
    Names().emplace(std::string(name), id);
    return id;
}
// at() throws std::out_of_range for an id never given out; a negative id becomes a huge index and
// throws too.
const std::string& MaterialProperties::PropertyName(int id) { return IdNames().at(static_cast<size_t>(id)); }

// Keeps values_ sorted by id with one entry per id, which both binary searches rely on. With ids 2
// and 5 stored, id 3 is inserted before 5, while id 5 reuses its entry.
MaterialProperties::Value& MaterialProperties::Slot(int id, Kind kind) {
    auto it = std::lower_bound(values_.begin(), values_.end(), id, [](const auto& p, int i) { return p.first < i; });
    if (it == values_.end() || it->first != id) it = values_.insert(it, {id, Value{}});
    it->second.kind = kind;
    return it->second;
}
const MaterialProperties::Value* MaterialProperties::Find(int id) const {
    auto it = std::lower_bound(values_.begin(), values_.end(), id, [](const auto& p, int i) { return p.first < i; });
    return it != values_.end() && it->first == id ? &it->second : nullptr;
}
void MaterialProperties::SetFloat(int id, float v) { Slot(id, Kind::Float).vector = Vector4(v, 0, 0, 0); }
void MaterialProperties::SetInt(int id, int32_t v) { Slot(id, Kind::Int).integer = v; }
void MaterialProperties::SetColor(int id, const Color& c) { Slot(id, Kind::Color).vector = Vector4(c.r, c.g, c.b, c.a); }
void MaterialProperties::SetVector(int id, const Vector4& v) { Slot(id, Kind::Vector).vector = v; }
void MaterialProperties::SetTexture(int id, const Texture2D* t) { Slot(id, Kind::Texture).texture = t; }
float MaterialProperties::GetFloat(int id) const {
    const Value* v = Find(id);
    // An unset id reads as 0. Float, colour and vector values share the vector member, so a colour
    // read as a float gives its red channel.
    return !v ? 0.0f : v->kind == Kind::Int ? static_cast<float>(v->integer) : v->vector.x;
}
int32_t MaterialProperties::GetInt(int id) const {
    const Value* v = Find(id);
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return !v ? 0 : v->kind == Kind::Int ? v->integer : static_cast<int32_t>(v->vector.x);
}
Color MaterialProperties::GetColor(int id) const {
    const Value* v = Find(id);
    return v ? Color(v->vector.x, v->vector.y, v->vector.z, v->vector.w) : Color::black;
}
Vector4 MaterialProperties::GetVector(int id) const {
    const Value* v = Find(id);
    return v ? v->vector : Vector4();
}
const Texture2D* MaterialProperties::GetTexture(int id) const {
    const Value* v = Find(id);
    return v ? v->texture : nullptr;
}

MaterialProperties& ShaderGlobals::values() {
    static MaterialProperties values;
    return values;
}

void Material::Fields(FieldVisitor&) {}
void Material::OnLoaded() {}
int Material::BaseColorId() {
    // Looked up once and then kept, so later calls skip the map search.
    static const int id = MaterialProperties::PropertyToID("_BaseColor");
    return id;
}

Texture2D::Texture2D(int w, int h, Color32 fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
// Pixels lie row by row: at width 4, (1, 2) is index 2 * 4 + 1 = 9. Callers must keep x and y
// inside the texture, as nothing is checked here.
Color32 Texture2D::GetPixel(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
void Texture2D::SetPixel(int x, int y, Color32 c) { pixels[static_cast<size_t>(y * width + x)] = c; }

Vector3 Mesh::SkinnedVertex(int vertex, std::span<const Matrix4x4> boneMatrices, std::span<const float>,
                            const Matrix4x4& rootMatrix) const {
    const Vector3 p = vertices[static_cast<size_t>(vertex)];
    // A mesh without weights moves rigidly with rootMatrix. A weighted one ignores rootMatrix, so
    // its bone matrices must already contain the whole transform.
    if (boneWeights.empty()) return rootMatrix.MultiplyPoint3x4(p);
    const BoneWeight& w = boneWeights[static_cast<size_t>(vertex)];
    Vector3 sum;
    // Blends the vertex as moved by up to four bones, for example 0.75 of one position plus 0.25
    // of another. A zero weight is skipped before its index is used, so unused slots need no valid
    // bone. The weights are not normalised, so they should add up to 1.
    for (int k = 0; k < 4; ++k)
        if (w.weight[k] != 0.0f) sum = sum + boneMatrices[static_cast<size_t>(w.index[k])].MultiplyPoint3x4(p) * w.weight[k];
    return sum;
}

}  // namespace engine
