#include "core/ZBBehaviour.h"
#include "core/ZBGeneralValuesAction.h"
#include "core/ZBStatOverride.h"
#include "core/ZBStatsId.h"
#include "engine/serialize/Register.h"

// Types with no code of their own yet (stand-ins and data-only types), registered here
// rather than from a .cpp each; and their fields, here rather than inline in headers that
// over a hundred files include, each of which would instantiate their visitors again.

ZB_REGISTER_ASSET(ZBStatsId);
// Registered so that subclasses' base chain (event methods, type checks) reaches Script.
ZB_REGISTER_COMPONENT(ZBBehaviour);

void ZBStatsId::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, id);
    ZB_FIELD(v, staticName);
    ZB_FIELD(v, parent);
}

void ZBStatOverride::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, statId);
    ZB_FIELD(v, value);
}

void ZBGeneralValuesAction::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, value);
    ZB_FIELD(v, operation);
}
