#include "pawns/ZBReferencePawn.h"

#include "pawns/ZBPresetStats.h"

ZB_REGISTER_ASSET(ZBReferencePawn);

// The AI, movement and animation presets are read once their kinds exist.
void ZBReferencePawn::Fields(engine::FieldVisitor& v) { v.Field("stats", stats); }
