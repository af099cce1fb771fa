#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "board/ZBPointOfInterestForPawns.h"
#include "pawns/ZBTarget.h"

// A block that pawns push from tile to tile.
class ZBPushableTileObject : public engine::Script {
    ZB_TYPE(ZBPushableTileObject, engine::Script)
public:
    engine::Ref<ZBTarget> thisTarget;
    bool willRespawn = false;
    std::vector<engine::Ref<ZBPointOfInterestForPawns>> pointsOfInterest;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, thisTarget);
        ZB_FIELD(v, willRespawn);
        ZB_FIELD(v, pointsOfInterest);
    }

    // A stand-in: docs/STAND-INS.md says what its calls do not do yet.
    void Init() {}
    void ReStart() {}
    void FixedTick(float /*deltaTime*/) {}
    void CheckActivatePOIsAfterTime() {}
};
