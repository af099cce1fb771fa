#include "presentation/ZBCameraTarget.h"

ZB_REGISTER_COMPONENT(ZBCameraTarget);
