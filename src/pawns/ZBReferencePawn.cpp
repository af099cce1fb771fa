/*
 * Lists the saved fields of a pawn's preset set, from AI to locomotion.
 */
#include "pawns/ZBReferencePawn.h"

#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

#include "ai/ZBAICaveman.h"
#include "pawns/ZBMovementPreset.h"
#include "profile/ZBPresetStats.h"

ZB_REGISTER_ASSET(ZBReferencePawn);

void ZBReferencePawn::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, AI);
    ZB_FIELD(v, movemnet);
    ZB_FIELD(v, stats);
    // ZBAnimDefinition is only forward declared here, hence the separate macro naming its type.
    ZB_DECLARED_FIELD(v, anims, ZBAnimDefinition);
    ZB_FIELD(v, LocomotionBlendTree);
}
