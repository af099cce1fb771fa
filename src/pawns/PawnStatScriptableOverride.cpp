#include "pawns/PawnStatScriptableOverride.h"

#include "engine/serialize/FieldVisitor.h"

#include <algorithm>

#include "ai/ZBAICaveman.h"
#include "pawns/ZBMovementPreset.h"
#include "pawns/ZBPresetStats.h"

bool PawnStatScriptableOverride::AppliesTo(ZBPawnType type) const {
    return std::find(pawnTypesToOverride.begin(), pawnTypesToOverride.end(), type) != pawnTypesToOverride.end();
}

void PawnStatScriptableOverride::Fields(engine::FieldVisitor& v) {
    v.Field("pawnTypesToOverride", pawnTypesToOverride);
    v.Field("canReceiveUpgrades", canReceiveUpgrades);
    v.Field("overrideBasicStats", overrideBasicStats);
    v.Field("basicStats", basicStats);
    v.Field("overrideMovement", overrideMovement);
    v.Field("movement", movement);
    v.Field("overrideAI", overrideAI);
    v.Field("ai", ai);
    v.Field("overrideAttackMelee", overrideAttackMelee);
    v.Field("overrideNavAgent", overrideNavAgent);
    v.Field("navAgentType", navAgentType);
    v.Field("heightEditorUtility", heightEditorUtility);
}
