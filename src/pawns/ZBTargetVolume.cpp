#include "pawns/ZBTargetVolume.h"

ZB_REGISTER_COMPONENT(ZBTargetVolume);
