#include "world_map/ZBUIBuildConfirmationPanel.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBUIBuildConfirmationPanel);
