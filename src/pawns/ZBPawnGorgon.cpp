#include "pawns/ZBPawnGorgon.h"

ZB_REGISTER_COMPONENT(ZBPawnGorgon);
