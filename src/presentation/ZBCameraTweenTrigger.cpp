/*
 * Registers the camera tween trigger as a component type, nothing more.
 */
#include "presentation/ZBCameraTweenTrigger.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBCameraTweenTrigger);
