#include "pawns/ZBPawnMovement.h"

ZB_REGISTER_COMPONENT(ZBPawnMovement);
