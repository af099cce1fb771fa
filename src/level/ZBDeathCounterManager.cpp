#include "level/ZBDeathCounterManager.h"

ZB_REGISTER_COMPONENT(ZBDeathCounterManager);
