/*
 * Turns visited fields into entries of path, kind and readable text. Enter and EnterIndex push a
 * segment on the path and Leave pops it, so a value is listed under the segments open when it
 * arrives. Values are read and not changed.
 */
#include "engine/debug/FieldLister.h"

#include <cstdio>

#include "engine/serialize/EventList.h"

namespace engine {

// Six significant digits: 0.1f shows as 0.1 in spite of the widening to double, and 1234567 as
// 1.23457e+06.
std::string FieldLister::Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

void FieldLister::Add(const char* kind, std::string value) {
    std::string path;
    // A dot goes between names but not before an index: items, [2], name gives items[2].name.
    for (const std::string& p : path_) path += (path.empty() || p.front() == '[' ? "" : ".") + p;
    entries_.push_back({std::move(path), kind, std::move(value)});
}

bool FieldLister::Enter(std::string_view name) {
    path_.emplace_back(name);
    return true;
}

void FieldLister::EnterIndex(size_t index) { path_.push_back("[" + std::to_string(index) + "]"); }

// The array gets an entry of its own, and its length is handed back unchanged.
size_t FieldLister::BeginArray(size_t currentLength) {
    Add("array", "length " + std::to_string(currentLength));
    return currentLength;
}

void FieldLister::Value(Vector3& v) {
    Add("vector3", "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ")");
}

void FieldLister::Value(Vector4& v) {
    Add("vector4", "(" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + ", " + Number(v.w) + ")");
}

void FieldLister::Value(Quaternion& v) {
    const Vector3 e = v.eulerAngles();
    Add("rotation", "euler (" + Number(e.x) + ", " + Number(e.y) + ", " + Number(e.z) + ")");
}

void FieldLister::Value(Color& v) {
    Add("colour", "(" + Number(v.r) + ", " + Number(v.g) + ", " + Number(v.b) + ", " + Number(v.a) + ")");
}

void FieldLister::Value(AnimationCurve& v) { Add("curve", std::to_string(v.keys().size()) + " keys"); }

void FieldLister::Value(EventList& v) {
    std::string text;
    // Two bindings, the second without a target, read as "Door.Open, (none).Close".
    for (const EventBinding& b : v.bindings) {
        const Object* target = b.target.Get();
        text += (text.empty() ? "" : ", ") + (target ? target->name : std::string("(none)")) + "." + b.method;
    }
    Add("events", text.empty() ? "(empty)" : text);
}

void FieldLister::Reference(RefAccess& ref) { Add("reference", ref.current ? ref.current->name : "(none)"); }

}  // namespace engine
