#include "pawns/ZBTemperatureController.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBTemperatureController);
