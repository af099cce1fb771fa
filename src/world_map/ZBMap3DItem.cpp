#include "world_map/ZBMap3DItem.h"

#include "engine/serialize/Register.h"
#include "profile/ScriptableLevelData.h"
#include "profile/catalogue/ZBMapBuildingData.h"

ZB_REGISTER_COMPONENT(ZBMap3DLevel);
ZB_REGISTER_COMPONENT(ZBMap3DChest);
ZB_REGISTER_COMPONENT(ZB3DMapStatue);
ZB_REGISTER_COMPONENT(ZB3DMapBonus);
ZB_REGISTER_COMPONENT(ZBMap3DBarrier);
