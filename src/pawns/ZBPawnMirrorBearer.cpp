#include "pawns/ZBPawnMirrorBearer.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnMirrorBearer);
