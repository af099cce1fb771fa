#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

class ZBPawn;

// A team's spawn area. For now it carries what the level root and the registry read, and
// takes its share of pawns at round start; releasing pawns comes with the pawns.
class ZBSpawner : public engine::Script {
    ZB_TYPE(ZBSpawner, engine::Script)
public:
    int teamIdx = 0;
    int runIdx = 0;
    int spellsReceiveGroupIdx = 0;
    int spawnerPercentWeight = 1;
    bool isSpecialUnitShrine = false;
    engine::Ref<engine::GameObject> arrowsParent;

    bool alreadySendedUnits = false;
    bool alreadySpawnedUnits = false;
    int requestedPawns = 0;
    std::vector<engine::Ref<ZBPawn>> pawns;

    void Fields(engine::FieldVisitor& v) override {
        v.Field("teamIdx", teamIdx);
        v.Field("runIdx", runIdx);
        v.Field("spellsReceiveGroupIdx", spellsReceiveGroupIdx);
        v.Field("spawnerPercentWeight", spawnerPercentWeight);
        v.Field("isSpecialUnitShrine", isSpecialUnitShrine);
        v.Field("arrowsParent", arrowsParent);
    }

    void Init() {}
    void Restart(int inRequestedPawns) {
        requestedPawns = inRequestedPawns;
        alreadySendedUnits = false;
        alreadySpawnedUnits = false;
        pawns.clear();
    }
    void FixedTick(float) {}
};
