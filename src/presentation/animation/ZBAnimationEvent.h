#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/TypeName.h"

// Relays events placed in clips to editor-wired event lists, by index.
class ZBAnimationEvent : public engine::Script {
    ZB_TYPE(ZBAnimationEvent, engine::Script)
public:
    std::vector<engine::EventList> _events;

    void Fields(engine::FieldVisitor& v) override;
    // An index past the list is ignored.
    void PlayEvent(int index);
};
