/*
 * Tells which pawn kinds an override row covers and lists the row's fields for the engine's
 * visitor.
 */
#include "pawns/PawnStatScriptableOverride.h"

#include "engine/serialize/FieldVisitor.h"

#include <algorithm>

#include "ai/ZBAICaveman.h"
#include "pawns/ZBMovementPreset.h"
#include "pawns/ZBPresetAttackMelee.h"
#include "profile/ZBPresetStats.h"

// An empty list matches no kind, so such a row never applies.
bool PawnStatScriptableOverride::AppliesTo(ZBPawnType type) const {
    return std::find(pawnTypesToOverride.begin(), pawnTypesToOverride.end(), type) != pawnTypesToOverride.end();
}

// Each preset is visited whether or not its flag is on, so switching an override off does not drop
// the preset chosen for it.
void PawnStatScriptableOverride::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnTypesToOverride);
    ZB_FIELD(v, canReceiveUpgrades);
    ZB_FIELD(v, overrideBasicStats);
    ZB_FIELD(v, basicStats);
    ZB_FIELD(v, overrideMovement);
    ZB_FIELD(v, movement);
    ZB_FIELD(v, overrideAI);
    ZB_FIELD(v, ai);
    ZB_FIELD(v, overrideAttackMelee);
    ZB_FIELD(v, attackMelee);
    ZB_FIELD(v, overrideNavAgent);
    ZB_FIELD(v, navAgentType);
    ZB_FIELD(v, heightEditorUtility);
}
