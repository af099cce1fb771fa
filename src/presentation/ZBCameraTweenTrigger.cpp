#include "presentation/ZBCameraTweenTrigger.h"

ZB_REGISTER_COMPONENT(ZBCameraTweenTrigger);
