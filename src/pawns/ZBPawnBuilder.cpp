#include "pawns/ZBPawnBuilder.h"

ZB_REGISTER_COMPONENT(ZBPawnBuilder);
