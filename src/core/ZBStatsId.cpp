/*
 * Registers ZBStatsId as an asset type through the engine's macro.
 */
#include "core/ZBStatsId.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBStatsId);
