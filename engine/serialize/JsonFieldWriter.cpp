/*
 * Builds a JSON tree by keeping a stack of pointers to the values being filled. Enter and
 * EnterIndex push the child to write, Value and Reference overwrite the value on top, and Leave
 * returns to its parent.
 */
#include "engine/serialize/JsonFieldWriter.h"

#include "engine/serialize/EventList.h"

namespace engine {

JsonFieldWriter::JsonFieldWriter(Json& out, RefWriter writeRef) : writeRef_(std::move(writeRef)) {
    if (!out.is_object()) out = Json::object();
    stack_.push_back(&out);
}

bool JsonFieldWriter::Enter(std::string_view name) {
    Json& parent = *stack_.back();
    // Creates the member as null if it is absent. Members lie in a vector, so adding a sibling can
    // move them; a child must be left before the next one is entered.
    stack_.push_back(&parent[std::string(name)]);
    return true;
}

void JsonFieldWriter::EnterIndex(size_t index) { stack_.push_back(&(*stack_.back())[index]); }

size_t JsonFieldWriter::BeginArray(size_t currentLength) {
    *stack_.back() = Json::array();
    // One null per element gives the array its full size first, so filling the elements later does
    // not move them.
    for (size_t i = 0; i < currentLength; ++i) stack_.back()->push_back(nullptr);
    return currentLength;
}

bool JsonFieldWriter::BeginRecord() {
    *stack_.back() = Json::object();
    return true;
}

void JsonFieldWriter::Value(AnimationCurve& v) {
    Json keys = Json::array();
    for (const Keyframe& k : v.keys()) keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    Set(keys);
}

void JsonFieldWriter::Value(EventList& v) {
    Json list = Json::array();
    for (const EventBinding& b : v.bindings) {
        Json entry = Json::object();
        entry["target"] = writeRef_ ? writeRef_(b.target.Get()) : Json();
        entry["method"] = b.method;
        const EventArg& a = b.argument;
        switch (a.kind) {
            case EventArg::Kind::None: break;
            case EventArg::Kind::Bool: entry["arg"] = a.boolValue; break;
            case EventArg::Kind::Int: entry["arg"] = a.intValue; break;
            case EventArg::Kind::Float: entry["arg"] = a.floatValue; break;
            case EventArg::Kind::String: entry["arg"] = a.stringValue; break;
            case EventArg::Kind::Object:
                // Wrapped in an object, which tells it apart from a plain boolean, number or
                // string argument.
                entry["arg"] = Json::object({{"object", writeRef_ ? writeRef_(a.objectValue.Get()) : Json()}});
                break;
        }
        list.push_back(std::move(entry));
    }
    Set(list);
}

void JsonFieldWriter::Reference(RefAccess& ref) { Set(writeRef_ ? writeRef_(ref.current) : Json()); }

}  // namespace engine
