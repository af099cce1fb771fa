#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The fill levels of a goal, following the level's path efficiency (1 is full efficiency):
// level i of n lights once the efficiency reaches i / n.
class ZBPawnGoal : public engine::Script {
    ZB_TYPE(ZBPawnGoal, engine::Script)
public:
    std::vector<engine::Ref<engine::GameObject>> fillLevels;
    int numFillLevels = 0;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, fillLevels); }

    void Init();
    void OnEfficiencyChanged(float lastEfficiency, float newEfficiency);
};
