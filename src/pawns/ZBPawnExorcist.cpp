#include "pawns/ZBPawnExorcist.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnExorcist);
