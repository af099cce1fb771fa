#include "level/ZBGameEvents.h"

ZB_REGISTER_COMPONENT(ZBGameEvents);
