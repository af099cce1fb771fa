#include "pawns/ZBPawnAttackMelee.h"

ZB_REGISTER_COMPONENT(ZBPawnAttackMelee);
