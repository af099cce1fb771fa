#pragma once

#include "engine/serialize/TypeName.h"
#include "level_objects/ZBDangerousEnemy.h"

// A spook that stands still and frightens whatever comes within its radius. A stand-in that
// frightens nobody yet (docs/STAND-INS.md); a physics hazard can carry one, and a mirror
// bearer sends such a hazard back the way it came.
class ZBSpookInstant : public ZBDangerousEnemy {
    ZB_TYPE(ZBSpookInstant, ZBDangerousEnemy)
};
