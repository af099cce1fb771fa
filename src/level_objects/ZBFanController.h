#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A fan that pushes pawns toward its detection area.
class ZBFanController : public engine::Script {
    ZB_TYPE(ZBFanController, engine::Script)
public:
    void Init();
    void Restart();
    void FixedTick(float deltaTime);
};
