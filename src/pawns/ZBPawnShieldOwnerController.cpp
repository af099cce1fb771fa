#include "pawns/ZBPawnShieldOwnerController.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnShieldOwnerController);
