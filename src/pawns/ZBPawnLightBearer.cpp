#include "pawns/ZBPawnLightBearer.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnLightBearer);
