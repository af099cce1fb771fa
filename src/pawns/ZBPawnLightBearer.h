#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The light bearer: its own light zone (its target's) keeps the pawns near it from fright;
// a spook turned away from it plays its power animation for a fixed time.
class ZBPawnLightBearer : public engine::Script {
    ZB_TYPE(ZBPawnLightBearer, engine::Script)
public:
    int pawnIndex = -1;
    engine::Ref<ZBPawn> pawnOwner;
    bool spookPrevented = false;  // the power animation runs (the animation record reads it)
    float timerSpookPreveted = 0.0f;
    float spookPreventedAnimDelay = 2.1f;  // seconds

    void Fields(engine::FieldVisitor& v) override;

    // Also sizes its target's zone to the light radius.
    void Init(ZBPawn* inOwner);
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes);
    // A spook reached the protected bearer; one during the animation does not restart it.
    void OnSpookPrevented();
    void FixedTick(ZBStep& step);

private:
    float lightRadius_ = -1.0f;  // below 0: the zone keeps its own radius
};
