#include "pawns/ZBPawnGorgon.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnGorgon);
