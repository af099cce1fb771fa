#include "pawns/ZBPawnAttackRanged.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBPawnAttackRanged);
