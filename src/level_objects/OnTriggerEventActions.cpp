/*
 * Relays trigger enter and exit to a plain event first and then, if it has handlers, to a pair
 * event that receives the other collider and selfCollider. The pair event runs its bindings from
 * data before the listeners added in code.
 */
#include "level_objects/OnTriggerEventActions.h"

#include "engine/physics/Collider.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(OnTriggerEventActions);

void EngineEventColliderWithCollision::Invoke(engine::Collider* other, engine::Collider* self) const {
    engine::EventList::Invoke(engine::EventArg::ObjectRef(other));
    for (const auto& l : pairListeners_) l(other, self);
}

void OnTriggerEventActions::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, selfCollider);
    ZB_FIELD(v, OnTriggerEnterUEvent);
    ZB_FIELD(v, OnTriggerExitUEvent);
    // The cast hands the visitor the base list, so listeners added through AddListener are not
    // visited and exist at run time only.
    v.Field("onTriggerEnterEvent", static_cast<engine::EventList&>(onTriggerEnterEvent));
    v.Field("onTriggerExitEvent", static_cast<engine::EventList&>(onTriggerExitEvent));
}

void OnTriggerEventActions::OnTriggerEnter(engine::Collider& other) {
    OnTriggerEnterUEvent.Invoke();
    if (onTriggerEnterEvent.IsSet()) onTriggerEnterEvent.Invoke(&other, selfCollider.Get());
}

void OnTriggerEventActions::OnTriggerExit(engine::Collider& other) {
    OnTriggerExitUEvent.Invoke();
    if (onTriggerExitEvent.IsSet()) onTriggerExitEvent.Invoke(&other, selfCollider.Get());
}
