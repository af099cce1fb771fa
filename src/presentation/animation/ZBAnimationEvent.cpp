/*
 * Invokes the event list stored at a given index; PlayEvent is registered by name, and a negative
 * index does nothing, like one past the end.
 */
#include "presentation/animation/ZBAnimationEvent.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"

ZB_REGISTER_COMPONENT(ZBAnimationEvent);
ZB_REGISTER_METHOD(ZBAnimationEvent, PlayEvent);

void ZBAnimationEvent::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, _events); }

void ZBAnimationEvent::PlayEvent(int index) {
    if (index < 0 || index >= static_cast<int>(_events.size())) return;
    _events[index].Invoke();
}
