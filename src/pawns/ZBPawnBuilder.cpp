#include "pawns/ZBPawnBuilder.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnBuilder);
