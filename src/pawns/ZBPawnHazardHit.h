#pragma once

#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"

// What a physics hazard does to a pawn whose contact with it began this step: damage, a
// knock, the hazard's impact, and a bomber's explosion. The pawn step's contact stage calls
// it once per such hazard, never for a pawn that is undetectable.
void ApplyHazardHit(ZBPawn& pawn, ZBPhysicsHazard& hazard);
