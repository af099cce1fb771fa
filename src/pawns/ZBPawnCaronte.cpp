#include "pawns/ZBPawnCaronte.h"

ZB_REGISTER_COMPONENT(ZBPawnCaronte);
