#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Collider;
}

// A callback list whose handlers take two colliders: the one that entered or left, then the
// forwarding component's own. Bindings in data receive the first as their argument.
class EngineEventColliderWithCollision : public engine::EventList {
public:
    void AddListener(std::function<void(engine::Collider*, engine::Collider*)> listener) {
        pairListeners_.push_back(std::move(listener));
    }
    bool IsSet() const { return Count() > 0 || !pairListeners_.empty(); }
    void Invoke(engine::Collider* other, engine::Collider* self) const;

private:
    std::vector<std::function<void(engine::Collider*, engine::Collider*)>> pairListeners_;
};

// Passes the physics engine's trigger enter and exit of its collider on to designer lists.
class OnTriggerEventActions : public engine::Script {
    ZB_TYPE(OnTriggerEventActions, engine::Script)
public:
    engine::Ref<engine::Collider> selfCollider;
    engine::EventList OnTriggerEnterUEvent;
    engine::EventList OnTriggerExitUEvent;
    EngineEventColliderWithCollision onTriggerEnterEvent;
    EngineEventColliderWithCollision onTriggerExitEvent;

    void Fields(engine::FieldVisitor& v) override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
