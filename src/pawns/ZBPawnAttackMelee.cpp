#include "pawns/ZBPawnAttackMelee.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnAttackMelee);
