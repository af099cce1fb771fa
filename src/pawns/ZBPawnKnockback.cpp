#include "pawns/ZBPawnKnockback.h"

ZB_REGISTER_COMPONENT(ZBPawnKnockback);
