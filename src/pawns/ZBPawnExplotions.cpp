#include "pawns/ZBPawnExplotions.h"

ZB_REGISTER_COMPONENT(ZBPawnExplotions);
