#include "pawns/ZBPawnShieldOwnerController.h"

ZB_REGISTER_COMPONENT(ZBPawnShieldOwnerController);
