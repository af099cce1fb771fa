#include "pawns/ZBPawnGolfer.h"

ZB_REGISTER_COMPONENT(ZBPawnGolfer);
