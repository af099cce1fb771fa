#include "player/ZBAscendVolume.h"

ZB_REGISTER_COMPONENT(ZBAscendVolume);
