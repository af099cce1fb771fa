/*
 * Registers the two data asset types with the engine by name.
 */
#include "menus/display/SObjSettings.h"

#include "engine/serialize/Register.h"

using SObjects::SObjSettings;
using SObjects::SOSceneObject;
ZB_REGISTER_ASSET(SObjSettings);
ZB_REGISTER_ASSET(SOSceneObject);
