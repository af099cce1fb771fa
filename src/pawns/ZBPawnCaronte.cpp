#include "pawns/ZBPawnCaronte.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnCaronte);
