#pragma once

#include "core/CoreFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"

// The exorcist: frightened or eaten by a giant ghost, it goes off once through its explosion
// and leaves a light zone where it stood; a ghost that ate it starts over.
class ZBPawnExorcist : public engine::Script {
    ZB_TYPE(ZBPawnExorcist, engine::Script)
public:
    int pawnIndex = -1;
    engine::Ref<ZBPawn> pawnOwner;
    // Its own explosion; without one the pawn's bomber part is used.
    engine::Ref<ZBPawnExplotions> pawnExplotions;
    bool active = false;  // not yet gone off since the reset
    bool wasEaten = false;
    engine::Ref<ZBDangerousEnemy> ghostController;  // the ghost that ate it
    float radius = 1.0f;                            // of the light zone it leaves

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBPawn* inOwner);
    void CatchAllAttributesToLocalVariables(ZBAttributeController& attributes);
    void FixedTick(ZBStep& step);
    // Leaves the light zone; called back by the explosion when it goes off.
    void ExplodePawn();
    // A giant ghost ate it: it stays in the level and goes off in its next step.
    void MarkEaten(ZBDangerousEnemy* ghost);

    // The light zone it left this life, if any.
    ZBSpookProtectZone* LeftZone() const;

private:
    ZBPawnExplotions* Explosion() const;
    engine::Ref<ZBSpookProtectZone> leftZone_;
    bool reportedNoExplosion_ = false;  // a template fault, told once
};
