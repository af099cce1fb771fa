#include "board/ZBBuilderPOIs.h"
#include "board/ZBPointOfInterestForPawns.h"
#include "board/ZBPushableTileObject.h"
#include "engine/serialize/Register.h"

// These components are registered in one place rather than from each type's .cpp.

ZB_REGISTER_COMPONENT(ZBBuilderPOIs);
ZB_REGISTER_COMPONENT(ZBPointOfInterestForPawns);
ZB_REGISTER_COMPONENT(ZBPushableTileObject);
