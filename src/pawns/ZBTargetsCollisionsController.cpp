#include "pawns/ZBTargetsCollisionsController.h"

ZB_REGISTER_COMPONENT(ZBTargetsCollisionsController);
