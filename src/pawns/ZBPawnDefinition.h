#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A marker on a pawn template's object: it carries no data and does nothing, but templates
// name it, so it loads.
class ZBPawnDefinition : public engine::Script {
    ZB_TYPE(ZBPawnDefinition, engine::Script)
};
