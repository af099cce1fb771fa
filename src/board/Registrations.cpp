#include "board/ZBBuilderPOIs.h"
#include "board/ZBPointOfInterestForPawns.h"
#include "board/ZBPushableTileObject.h"
#include "engine/serialize/Register.h"

// Types with no code of their own yet (stand-ins and data-only types), registered here
// rather than from a .cpp each.

ZB_REGISTER_COMPONENT(ZBBuilderPOIs);
ZB_REGISTER_COMPONENT(ZBPointOfInterestForPawns);
ZB_REGISTER_COMPONENT(ZBPushableTileObject);
