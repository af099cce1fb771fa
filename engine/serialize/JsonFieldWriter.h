/*
 * Turns visited fields into JSON: plain values are stored as they are, and vectors, quaternions
 * and colours become arrays of numbers in component order. These overloads go through Set, which
 * replaces the value at the top of the stack, so a field has to be entered before it is written
 * and left afterwards.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Json.h"

namespace engine {

// Writes fields into a JSON object in declaration order. References are written by
// the given function (ids inside the written tree, names of assets and templates).
class JsonFieldWriter : public FieldVisitor {
public:
    using RefWriter = std::function<Json(Object*)>;
    // Anything but an object in out is replaced by an empty object; an object keeps its members.
    // It must outlive the writer. An empty writeRef makes references null.
    JsonFieldWriter(Json& out, RefWriter writeRef);

    using FieldVisitor::Value;

    void Value(bool& v) override { Set(v); }
    void Value(int32_t& v) override { Set(v); }
    void Value(uint32_t& v) override { Set(v); }
    void Value(int64_t& v) override { Set(v); }
    void Value(float& v) override { Set(v); }
    void Value(double& v) override { Set(v); }
    void Value(std::string& v) override { Set(v); }
    void Value(Vector2& v) override { Set(Json::array({v.x, v.y})); }
    void Value(Vector3& v) override { Set(Json::array({v.x, v.y, v.z})); }
    void Value(Vector4& v) override { Set(Json::array({v.x, v.y, v.z, v.w})); }
    void Value(Quaternion& v) override { Set(Json::array({v.x, v.y, v.z, v.w})); }
    void Value(Color& v) override { Set(Json::array({v.r, v.g, v.b, v.a})); }
    void Value(LayerMask& v) override { Set(static_cast<int32_t>(v)); }
    void Value(AnimationCurve& v) override;
    void Value(EventList& v) override;
    void Reference(RefAccess& ref) override;
    void EnumValue(int64_t& v, std::string_view) override { Set(v); }

protected:
    bool Enter(std::string_view name) override;
    void EnterIndex(size_t index) override;
    void Leave() override { stack_.pop_back(); }
    size_t BeginArray(size_t currentLength) override;
    bool BeginRecord() override;

private:
    template <class T> void Set(const T& value) { *stack_.back() = value; }
    // Points into the caller's tree and owns nothing; the first entry is the root, which stays
    // while Enter and Leave are balanced.
    std::vector<Json*> stack_;
    RefWriter writeRef_;
};

}  // namespace engine
