#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

// A team's spawn area. For now it carries what the level root reads: its team, its run
// index and its path-arrow object; releasing pawns comes with the pawns.
class ZBSpawner : public engine::Script {
    ZB_TYPE(ZBSpawner, engine::Script)
public:
    int team = 0;
    int runIdx = 0;
    engine::Ref<engine::GameObject> arrowsParent;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("team", team);
        v.Field("runIdx", runIdx);
        v.Field("arrowsParent", arrowsParent);
    }
};
