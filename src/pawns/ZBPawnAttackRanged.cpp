#include "pawns/ZBPawnAttackRanged.h"

ZB_REGISTER_COMPONENT(ZBPawnAttackRanged);
