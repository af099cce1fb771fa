#include "world_map/ZBMap3DBiome.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBMap3DBiome);
