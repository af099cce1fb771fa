#include "pawns/ZBPawnExplotions.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnExplotions);
