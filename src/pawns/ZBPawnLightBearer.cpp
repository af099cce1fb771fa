#include "pawns/ZBPawnLightBearer.h"

ZB_REGISTER_COMPONENT(ZBPawnLightBearer);
