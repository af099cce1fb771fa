#include "pawns/ZBPawnSkeleton.h"

ZB_REGISTER_COMPONENT(ZBPawnSkeleton);
