#include "pawns/ZBPawnMirrorBearer.h"

ZB_REGISTER_COMPONENT(ZBPawnMirrorBearer);
