#pragma once

#include <vector>

#include "ai/AiFwd.h"
#include "engine/core/Object.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBPawnType.h"

class ZBPresetAttackMelee;

namespace engine {
class FieldVisitor;
}

// A game-mode row that swaps a pawn kind's presets for one level; applied by ZBPawn::Init.
struct PawnStatScriptableOverride {
    std::vector<ZBPawnType> pawnTypesToOverride;
    bool canReceiveUpgrades = true;  // replaces the pawn's flag whenever the row applies
    bool overrideBasicStats = false;
    engine::Ref<ZBPresetStats> basicStats;
    bool overrideMovement = false;
    engine::Ref<ZBMovementPreset> movement;
    bool overrideAI = false;
    engine::Ref<ZBAICaveman> ai;
    bool overrideAttackMelee = false;
    engine::Ref<ZBPresetAttackMelee> attackMelee;
    bool overrideNavAgent = false;
    int navAgentType = 0;
    float heightEditorUtility = 0.0f;  // editor layout only

    bool AppliesTo(ZBPawnType type) const;
    void Fields(engine::FieldVisitor& v);
};
