/*
 * Lists an event's fields for a FieldVisitor and delivers a passed event to a game object, where a
 * component can take it through OnAnimationEvent, through a method registered under its type and
 * the event's name, or through both.
 */
#include "engine/anim/AnimationEvent.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

void AnimationEvent::Fields(FieldVisitor& v) {
    ZB_FIELD(v, name);
    ZB_FIELD(v, normalizedTime);
    ZB_FIELD(v, intParameter);
    ZB_FIELD(v, floatParameter);
    ZB_FIELD(v, stringParameter);
}

bool SendAnimationEvent(GameObject& target, const AnimationEvent& event) {
    // A float of 0 counts as unset: with an empty string, float 0 and int 3 the method gets
    // Int(3).
    EventArg arg = !event.stringParameter.empty() ? EventArg::String(event.stringParameter)
                   : event.floatParameter != 0.0f ? EventArg::Float(event.floatParameter)
                                                  : EventArg::Int(event.intParameter);
    bool taken = false;
    // By index: a receiver may add components to the object.
    for (size_t i = 0; i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        if (!c) continue;
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c)) {
            receiver->OnAnimationEvent(event);
            taken = true;
        }
        // Looked up for receivers too, so one component may be called twice for one event.
        if (const EventMethod* method = TypeRegistry::FindMethod(c->TypeName(), event.name)) {
            (*method)(c, arg);
            taken = true;
        }
    }
    return taken;
}

}  // namespace engine
