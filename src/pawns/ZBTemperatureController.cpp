#include "pawns/ZBTemperatureController.h"

ZB_REGISTER_COMPONENT(ZBTemperatureController);
