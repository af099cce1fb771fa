#include "pawns/ZBPawnGloomBro.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnGloomBro);
