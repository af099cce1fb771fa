/*
 * Keeps shader values under integer ids interned from their names, and builds materials out of
 * them. Setters and removals on a value set go through one sorted list and renew its stamp on a
 * real change, so results derived from the values can be cached under that stamp. A material's
 * file lists are checked in Validate, which puts bad numbers back in range, and OnLoaded then
 * copies them into the live properties, resolving texture names on the way. The name table and the
 * global values are shared by the whole process.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

namespace engine {
namespace {

// An id is the index of its name in names, and ids maps the name back to it, so the two grow
// together and entries are never removed. The transparent comparator std::less<> lets a
// string_view be looked up without building a string.
struct PropertyNames {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

PropertyNames& Names() {
    static PropertyNames* names = new PropertyNames();  // never freed: ids are handed out for the run
    return *names;
}

}  // namespace

// Looking up an unknown name registers it, so even a getter called by name can grow the table. The
// first name gets 0, the next 1, and so on; ids follow the order of first use and are not stable
// between runs.
int MaterialProperties::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    if (auto it = n.ids.find(name); it != n.ids.end()) return it->second;
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& MaterialProperties::PropertyName(int id) {
    static const std::string none;
    const PropertyNames& n = Names();
    return id >= 0 && static_cast<size_t>(id) < n.names.size() ? n.names[static_cast<size_t>(id)] : none;
}

namespace {
// The first value whose id is not below id (the values are kept in id order).
template <class Values>
auto LowerBound(Values& values, int id) {
    return std::lower_bound(values.begin(), values.end(), id, [](const auto& e, int key) { return e.first < key; });
}
}  // namespace

// The pointer goes into the vector's storage, so a later insert or removal can invalidate it.
const MaterialProperties::Value* MaterialProperties::Find(int id) const {
    auto it = LowerBound(values_, id);
    return it != values_.end() && it->first == id ? &it->second : nullptr;
}

namespace {
// Counting starts at 1, which leaves 0 to mean empty. Relaxed order is enough because only
// uniqueness matters, not the order against other memory.
uint64_t NextStamp() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
// The vector is compared by its bytes: 0 and -0 count as a change, while a NaN with the same bits
// does not.
bool SameValue(const MaterialProperties::Value& a, const MaterialProperties::Value& b) {
    return a.kind == b.kind && std::memcmp(&a.vector, &b.vector, sizeof(a.vector)) == 0 && a.integer == b.integer &&
           a.texture == b.texture;
}
}  // namespace

void MaterialProperties::Set(int id, const Value& value) {
    auto it = LowerBound(values_, id);
    if (it != values_.end() && it->first == id) {
        if (SameValue(it->second, value)) return;  // a component writing its value each frame changes nothing
        it->second = value;
    } else {
        // The insertion point keeps the list in id order, which the binary search relies on: with
        // ids 2, 5 and 9, adding 6 goes in before 9.
        values_.insert(it, {id, value});
    }
    stamp_ = NextStamp();
}

void MaterialProperties::Remove(int id) {
    auto it = LowerBound(values_, id);
    if (it == values_.end() || it->first != id) return;
    values_.erase(it);
    if (values_.empty())
        stamp_ = 0;
    else
        stamp_ = NextStamp();
}

void MaterialProperties::SetFloat(int id, float v) {
    Set(id, {.kind = Kind::Float, .vector = Vector4(v, 0.0f, 0.0f, 0.0f)});
}
void MaterialProperties::SetInt(int id, int32_t v) { Set(id, {.kind = Kind::Int, .vector = {}, .integer = v}); }
void MaterialProperties::SetColor(int id, const Color& c) {
    Set(id, {.kind = Kind::Color, .vector = Vector4(c.r, c.g, c.b, c.a)});
}
void MaterialProperties::SetVector(int id, const Vector4& v) { Set(id, {.kind = Kind::Vector, .vector = v}); }
void MaterialProperties::SetTexture(int id, const Texture2D* t) {
    Set(id, {.kind = Kind::Texture, .vector = {}, .texture = t});
}

float MaterialProperties::GetFloat(int id) const {
    const Value* v = Find(id);
    if (!v) return 0.0f;
    return v->kind == Kind::Int ? static_cast<float>(v->integer) : v->vector.x;
}

int32_t MaterialProperties::GetInt(int id) const {
    const Value* v = Find(id);
    if (!v) return 0;
    // The cast drops the fraction, so a float of 2.9 reads as 2.
    return v->kind == Kind::Int ? v->integer : static_cast<int32_t>(v->vector.x);
}

Color MaterialProperties::GetColor(int id) const {
    const Value* v = Find(id);
    if (!v || v->kind == Kind::Texture) return Color::black;
    if (v->kind == Kind::Int) return Color(static_cast<float>(v->integer), 0.0f, 0.0f, 0.0f);
    return Color(v->vector.x, v->vector.y, v->vector.z, v->vector.w);
}

Vector4 MaterialProperties::GetVector(int id) const {
    const Value* v = Find(id);
    if (!v || v->kind == Kind::Texture) return Vector4();
    if (v->kind == Kind::Int) return Vector4(static_cast<float>(v->integer), 0.0f, 0.0f, 0.0f);
    return v->vector;
}

const Texture2D* MaterialProperties::GetTexture(int id) const {
    const Value* v = Find(id);
    return v && v->kind == Kind::Texture ? v->texture : nullptr;
}

int Material::BaseColorId() {
    static const int id = MaterialProperties::PropertyToID("_BaseColor");
    return id;
}

void Material::Fields(FieldVisitor& v) {
    ZB_FIELD(v, shader);
    ZB_FIELD(v, renderQueue);
    ZB_FIELD(v, floats);
    ZB_FIELD(v, colors);
    ZB_FIELD(v, vectors);
    ZB_FIELD(v, textures);
}

void Material::Validate(ValidationContext& ctx) {
    const int32_t kind = static_cast<int32_t>(shader);
    // The upper bound is the last enumerator, so a shader kind added after Transparent must move
    // it.
    if (kind < 0 || kind > static_cast<int32_t>(ShaderKind::Transparent)) {
        ctx.Reject("shader", "must be 0 (toon), 1 (unlit) or 2 (transparent), got " + std::to_string(kind));
        shader = ShaderKind::Toon;
    }
    if (renderQueue < 0 || renderQueue > 5000) {
        ctx.Reject("renderQueue", "must be between 0 and 5000, got " + std::to_string(renderQueue));
        // The fallback depends on the shader, which is why the shader is checked and repaired
        // first.
        renderQueue = shader == ShaderKind::Transparent ? 3000 : 2000;
    }
    auto names = [&ctx](const char* list, auto& entries) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name.empty()) ctx.Reject(std::string(list) + "[" + std::to_string(i) + "].name", "is empty");
    };
    names("floats", floats);
    names("colors", colors);
    names("vectors", vectors);
    names("textures", textures);
}

void Material::OnLoaded() {
    // A transparent material left at the opaque default queue would draw among the opaque.
    if (shader == ShaderKind::Transparent && renderQueue == 2000) renderQueue = 3000;
    // Values go in list by list into one slot per name, so a name used in two lists keeps the
    // value of the later one. Unnamed entries are skipped.
    for (const MaterialFloat& f : floats)
        if (!f.name.empty()) properties.SetFloat(f.name, f.value);
    for (const MaterialColor& c : colors)
        if (!c.name.empty()) properties.SetColor(c.name, c.value);
    for (const MaterialVector& vec : vectors)
        if (!vec.name.empty()) properties.SetVector(vec.name, vec.value);
    for (size_t i = 0; i < textures.size(); ++i) {
        const MaterialTexture& t = textures[i];
        if (t.name.empty()) continue;
        const Texture2D* texture = t.texture.empty() ? nullptr : TextureLibrary::Find(t.texture);
        if (!t.texture.empty() && !texture)
            Log::Error("Material '" + (resourceName().empty() ? name : resourceName()) + "': textures[" +
                       std::to_string(i) + "]: texture '" + t.texture + "' could not be loaded");
        // A texture that is unnamed or not found is still set, as null: Has then reports the
        // property while GetTexture returns null.
        properties.SetTexture(t.name, texture);
    }
}

std::unique_ptr<Material> Material::Instance() const {
    auto copy = std::make_unique<Material>(shader);
    copy->name = name + " (Instance)";
    // The constructor chose a queue from the shader alone, so a custom one has to be copied over
    // it.
    copy->renderQueue = renderQueue;
    // The copy takes the stamp along with the values, and the first real change to either side
    // gives that side a new one. Textures are shared by pointer, not duplicated.
    copy->properties = properties;
    copy->floats = floats;
    copy->colors = colors;
    copy->vectors = vectors;
    copy->textures = textures;
    return copy;
}

ZB_REGISTER_ASSET(Material);

MaterialProperties& ShaderGlobals::values() {
    static MaterialProperties* values = new MaterialProperties();
    return *values;
}

}  // namespace engine
