#include "pawns/ZBPawnGloomBro.h"

ZB_REGISTER_COMPONENT(ZBPawnGloomBro);
