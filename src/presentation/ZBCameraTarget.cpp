/*
 * Registers the camera target as a component type, nothing more.
 */
#include "presentation/ZBCameraTarget.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBCameraTarget);
