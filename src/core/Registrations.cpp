#include "core/ZBBehaviour.h"
#include "core/ZBStatsId.h"
#include "engine/serialize/Register.h"

// Types with no code of their own yet (stand-ins and data-only types), registered here
// rather than from a .cpp each.

ZB_REGISTER_ASSET(ZBStatsId);
// Registered so that subclasses' base chain (event methods, type checks) reaches Script.
ZB_REGISTER_COMPONENT(ZBBehaviour);
