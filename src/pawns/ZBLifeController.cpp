#include "pawns/ZBLifeController.h"

ZB_REGISTER_COMPONENT(ZBLifeController);
