/*
 * A visitor that records fields as text: a Value override formats its argument and adds an entry
 * at the path currently open. Entries pile up in visiting order and nothing here clears them, so
 * use a fresh lister for a fresh listing. Enter and Leave calls must balance for the paths to be
 * right.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/serialize/FieldVisitor.h"

namespace engine {

// Lists serialized fields as "path = value" lines for the debug inspector.
class FieldLister : public FieldVisitor {
public:
    struct Entry {
        std::string path;
        std::string kind;
        std::string value;
    };

    using FieldVisitor::Value;

    // Refers to the lister's own list: it must not outlive the lister, and a further visit can
    // move the entries.
    const std::vector<Entry>& entries() const { return entries_; }

    void Value(bool& v) override { Add("bool", v ? "true" : "false"); }
    void Value(int32_t& v) override { Add("int", std::to_string(v)); }
    void Value(uint32_t& v) override { Add("uint", std::to_string(v)); }
    void Value(int64_t& v) override { Add("long", std::to_string(v)); }
    void Value(float& v) override { Add("float", Number(v)); }
    void Value(double& v) override { Add("double", Number(v)); }
    void Value(std::string& v) override { Add("string", "\"" + v + "\""); }
    void Value(Vector2& v) override { Add("vector2", "(" + Number(v.x) + ", " + Number(v.y) + ")"); }
    void Value(Vector3& v) override;
    void Value(Vector4& v) override;
    void Value(Quaternion& v) override;
    void Value(Color& v) override;
    void Value(LayerMask& v) override { Add("mask", std::to_string(static_cast<int32_t>(v))); }
    void Value(AnimationCurve& v) override;
    void Value(EventList& v) override;
    void Reference(RefAccess& ref) override;
    // The second argument is ignored, so an enum is listed by its number.
    void EnumValue(int64_t& v, std::string_view) override { Add("enum", std::to_string(v)); }

protected:
    bool Enter(std::string_view name) override;
    void EnterIndex(size_t index) override;
    // Needs an open segment; popping an empty path is undefined.
    void Leave() override { path_.pop_back(); }
    size_t BeginArray(size_t currentLength) override;

private:
    static std::string Number(double v);
    void Add(const char* kind, std::string value);
    std::vector<std::string> path_;
    std::vector<Entry> entries_;
};

}  // namespace engine
