/*
 * Registers the ZBAscendVolume component type and holds no other code.
 */
#include "player/ZBAscendVolume.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBAscendVolume);
