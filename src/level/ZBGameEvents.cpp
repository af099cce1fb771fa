/*
 * Registers the restart event script as a component type.
 */
#include "level/ZBGameEvents.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBGameEvents);
