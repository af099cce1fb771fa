#pragma once

#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"

// The mirror bearer: never frightened, it carries a light zone behind it and sends instant
// spooks that touch it back the way they came.
class ZBPawnMirrorBearer : public engine::Script {
    ZB_TYPE(ZBPawnMirrorBearer, engine::Script)
public:
    static constexpr float kZoneBehind = 3.0f;  // units behind the pawn

    int pawnIndex = -1;
    engine::Ref<ZBPawn> pawnOwner;
    float radius = 1.0f;       // of its light zone
    bool mirrorGhosts = true;  // spooks whose attack reaches it become afraid

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBPawn* inOwner);
    // Takes a zone from the pool and hangs it behind the pawn.
    void CreateBearer();
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes);
    void FixedTick(ZBStep& step);

    ZBSpookProtectZone* CarriedZone() const;

private:
    engine::Ref<ZBSpookProtectZone> carried_;
    std::vector<ZBTarget*> touched_;  // scratch, re-used
};
