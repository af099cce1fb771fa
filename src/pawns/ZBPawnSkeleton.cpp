#include "pawns/ZBPawnSkeleton.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnSkeleton);
