#pragma once

#include "level_objects/ZBGoalBehaviour.h"

// A goal that arriving pawns rise out of.
class ZBAscendVolume : public ZBGoalBehaviour {
    ZB_TYPE(ZBAscendVolume, ZBGoalBehaviour)
public:
    float ascendSpeed = 7.0f;  // units per second, read by the pawn on arrival

    void Fields(engine::FieldVisitor& v) override {
        ZBGoalBehaviour::Fields(v);
        ZB_FIELD(v, ascendSpeed);
    }
    ZBGoalBehaviourType GetGoalType() const override { return ZBGoalBehaviourType::Ascend; }
};
