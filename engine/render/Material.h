#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {

class Texture2D;

// Named shader values: floats, ints, colours, vectors and textures. Names are interned to
// ids once (PropertyToID); lookups by id are a search of a short sorted list.
class MaterialProperties {
public:
    enum class Kind : uint8_t { Float, Int, Color, Vector, Texture };
    struct Value {
        Kind kind = Kind::Float;
        Vector4 vector;           // Float: x; Color: r, g, b, a; Vector: x, y, z, w
        int32_t integer = 0;
        const Texture2D* texture = nullptr;
    };

    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    MaterialProperties() = default;
    MaterialProperties(const MaterialProperties&) = default;
    MaterialProperties& operator=(const MaterialProperties&) = default;
    MaterialProperties(MaterialProperties&& o) noexcept : values_(std::move(o.values_)), stamp_(o.stamp_) { o.Emptied(); }
    MaterialProperties& operator=(MaterialProperties&& o) noexcept {
        if (this != &o) {
            values_ = std::move(o.values_);
            stamp_ = o.stamp_;
            o.Emptied();
        }
        return *this;
    }

    void SetFloat(int id, float v);
    void SetInt(int id, int32_t v);
    void SetColor(int id, const Color& c);
    void SetVector(int id, const Vector4& v);
    void SetTexture(int id, const Texture2D* t);
    void SetFloat(std::string_view name, float v) { SetFloat(PropertyToID(name), v); }
    void SetInt(std::string_view name, int32_t v) { SetInt(PropertyToID(name), v); }
    void SetColor(std::string_view name, const Color& c) { SetColor(PropertyToID(name), c); }
    void SetVector(std::string_view name, const Vector4& v) { SetVector(PropertyToID(name), v); }
    void SetTexture(std::string_view name, const Texture2D* t) { SetTexture(PropertyToID(name), t); }

    // Missing values read as 0, black, zero or null; an int read as a float and back converts.
    float GetFloat(int id) const;
    int32_t GetInt(int id) const;
    Color GetColor(int id) const;
    Vector4 GetVector(int id) const;
    const Texture2D* GetTexture(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    int32_t GetInt(std::string_view name) const { return GetInt(PropertyToID(name)); }
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    const Texture2D* GetTexture(std::string_view name) const { return GetTexture(PropertyToID(name)); }

    bool Has(int id) const { return Find(id) != nullptr; }
    bool Has(std::string_view name) const { return Has(PropertyToID(name)); }
    const Value* Find(int id) const;
    bool empty() const { return values_.empty(); }
    void Clear() { Emptied(); }
    // Drops one value; a missing one is left missing.
    void Remove(int id);
    void Remove(std::string_view name) { Remove(PropertyToID(name)); }
    // In id order.
    const std::vector<std::pair<int, Value>>& values() const { return values_; }
    // Names these values for as long as they stay as they are: a new stamp, unique in the run,
    // with every change (setting a value to what it already is is none); a copy takes its
    // source's. 0 is empty. So what is worked out from values can be kept under their stamp.
    uint64_t stamp() const { return stamp_; }

private:
    void Set(int id, const Value& value);
    void Emptied() {
        values_.clear();
        stamp_ = 0;
    }
    std::vector<std::pair<int, Value>> values_;
    uint64_t stamp_ = 0;
};

// The shaders the renderer has. Toon: lit with ramped diffuse, rim, dissolve and the
// construction grid. Unlit: flat colour. Transparent: unlit, alpha blended, no depth write
// (lines, particles, billboards).
enum class ShaderKind : int32_t { Toon = 0, Unlit = 1, Transparent = 2 };

struct MaterialFloat {
    std::string name;
    float value = 0.0f;
    void Fields(FieldVisitor& v) { ZB_FIELD(v, name); ZB_FIELD(v, value); }
};
struct MaterialColor {
    std::string name;
    Color value = Color::white;
    void Fields(FieldVisitor& v) { ZB_FIELD(v, name); ZB_FIELD(v, value); }
};
struct MaterialVector {
    std::string name;
    Vector4 value;
    void Fields(FieldVisitor& v) { ZB_FIELD(v, name); ZB_FIELD(v, value); }
};
struct MaterialTexture {
    std::string name;
    std::string texture;  // a texture resource, "Textures/Grid.png"
    void Fields(FieldVisitor& v) { ZB_FIELD(v, name); ZB_FIELD(v, texture); }
};

// A material: a shader and its values. Loaded by name as a data asset
// ({"type": "Material", "shader": 0, "colors": [{"name": "_BaseColor", "value": "#C08040FF"}]}),
// or made in code. Renderers share a material until one asks for its own instance.
class Material : public DataAsset {
    ZB_TYPE(Material, DataAsset)
public:
    ShaderKind shader = ShaderKind::Toon;
    int32_t renderQueue = 2000;  // drawn in this order; 3000 and up after every opaque one
    MaterialProperties properties;
    // The values as the file gives them, applied to properties when loaded.
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;
    std::vector<MaterialVector> vectors;
    std::vector<MaterialTexture> textures;

    Material() = default;
    // A transparent one goes to the transparent queue.
    explicit Material(ShaderKind kind) : shader(kind), renderQueue(kind == ShaderKind::Transparent ? 3000 : 2000) {}
    // A copy for one renderer's own use ("<name> (Instance)").
    std::unique_ptr<Material> Instance() const;

    void Fields(FieldVisitor& v) override;
    void Validate(ValidationContext& ctx) override;
    void OnLoaded() override;

    // Shorthands for the values every shader reads.
    Color color() const { return properties.GetColor(BaseColorId()); }
    void SetColor(const Color& c) { properties.SetColor(BaseColorId(), c); }
    static int BaseColorId();
};

// Values that override a material's for one renderer and one material index, without a
// material instance. Set on a renderer by copy.
class MaterialPropertyBlock {
public:
    MaterialProperties properties;
    bool isEmpty() const { return properties.empty(); }
    void Clear() { properties.Clear(); }
};

// Values every shader sees unless its material sets them ("_LightDirection2", "_EnableGrid").
class ShaderGlobals {
public:
    static MaterialProperties& values();
    static void SetFloat(std::string_view name, float v) { values().SetFloat(name, v); }
    static void SetInt(std::string_view name, int32_t v) { values().SetInt(name, v); }
    static void SetColor(std::string_view name, const Color& c) { values().SetColor(name, c); }
    static void SetVector(std::string_view name, const Vector4& v) { values().SetVector(name, v); }
    static void Clear() { values().Clear(); }
};

}  // namespace engine
