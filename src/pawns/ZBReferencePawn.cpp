#include "pawns/ZBReferencePawn.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

#include "ai/ZBAICaveman.h"
#include "pawns/ZBMovementPreset.h"
#include "pawns/ZBPresetStats.h"

ZB_REGISTER_ASSET(ZBReferencePawn);

// The animation definitions are not read (a stand-in).
void ZBReferencePawn::Fields(engine::FieldVisitor& v) {
    v.Field("AI", AI);
    v.Field("movemnet", movemnet);
    v.Field("stats", stats);
}
