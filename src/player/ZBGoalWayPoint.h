#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// A waypoint goal the player places for a pawn. For now it shows and hides its graphic; taking
// in its owner pawn comes with the pawn AI's goals.
class ZBGoalWayPoint : public engine::Script {
    ZB_TYPE(ZBGoalWayPoint, engine::Script)
public:
    bool isVisible = false;
    engine::Ref<engine::GameObject> graphicsMainObject;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("graphicsMainObject", graphicsMainObject);
    }

    void Init();
    void FixedTick(float deltaTime);
    void SetVisible(bool visible);
};
