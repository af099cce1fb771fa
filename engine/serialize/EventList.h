#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// The constant argument of an event binding, or the argument an invoker passes.
struct EventArg {
    enum class Kind { None, Bool, Int, Float, String, Object };
    Kind kind = Kind::None;
    bool boolValue = false;
    int64_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Ref<Object> objectValue;

    static EventArg Bool(bool v) { EventArg a; a.kind = Kind::Bool; a.boolValue = v; return a; }
    static EventArg Int(int64_t v) { EventArg a; a.kind = Kind::Int; a.intValue = v; return a; }
    static EventArg Float(float v) { EventArg a; a.kind = Kind::Float; a.floatValue = v; return a; }
    static EventArg String(std::string v) { EventArg a; a.kind = Kind::String; a.stringValue = std::move(v); return a; }
    static EventArg ObjectRef(Object* v) { EventArg a; a.kind = Kind::Object; a.objectValue = v; return a; }
};

using EventMethod = std::function<void(Object* target, const EventArg& arg)>;

// One callback bound in data: a target object, a method name and an optional constant.
struct EventBinding {
    Ref<Object> target;
    std::string method;
    EventArg argument;
    EventMethod call;  // resolved at load from the target's registered methods
};

// A list of callbacks bound in scene or template data, plus listeners added by code.
// Raised without knowing its targets; dead targets are skipped.
class EventList {
public:
    std::vector<EventBinding> bindings;

    void AddListener(std::function<void(const EventArg&)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    // Bindings with a constant get it; the others get the invoker's argument.
    void Invoke(const EventArg& argument = {}) const {
        for (const EventBinding& b : bindings) {
            Object* target = b.target.Get();
            if (!target || !b.call) continue;
            b.call(target, b.argument.kind == EventArg::Kind::None ? argument : b.argument);
        }
        for (const auto& l : listeners_) l(argument);
    }

    size_t Count() const { return bindings.size() + listeners_.size(); }

private:
    std::vector<std::function<void(const EventArg&)>> listeners_;
};

}  // namespace engine
