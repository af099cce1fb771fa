#include "pawns/ZBPawnGolfer.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnGolfer);
