#include "engine/serialize/Register.h"
#include "level_objects/ZBAscendVolume.h"

// Types with no code of their own yet (stand-ins and data-only types), registered here
// rather than from a .cpp each.

ZB_REGISTER_COMPONENT(ZBAscendVolume);
