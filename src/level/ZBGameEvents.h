#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// A designer's event list fired on every round restart, by the level-object registry.
class ZBGameEvents : public engine::Script {
    ZB_TYPE(ZBGameEvents, engine::Script)
public:
    engine::EventList onRestart;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, onRestart); }
    void Restart() { onRestart.Invoke(); }
};
