#include "core/ZBStatsId.h"

ZB_REGISTER_ASSET(ZBStatsId);
