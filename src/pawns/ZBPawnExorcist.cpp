#include "pawns/ZBPawnExorcist.h"

ZB_REGISTER_COMPONENT(ZBPawnExorcist);
