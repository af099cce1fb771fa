#include "pawns/ZBSpawner.h"

ZB_REGISTER_COMPONENT(ZBSpawner);
