#include "pawns/ZBPawnStun.h"

ZB_REGISTER_COMPONENT(ZBPawnStun);
