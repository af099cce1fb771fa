#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBPawnType.h"

class ZBSpells;

// The level's spells. A stand-in (docs/STAND-INS.md): the spell bar's pawn buttons only
// choose which kind of special pawn is selected.
class ZBSpellManager : public engine::Script {
    ZB_TYPE(ZBSpellManager, engine::Script)
public:
    // The kind of special pawn the player selected on the spell bar; Invalid: none.
    ZBPawnType spellPawnsSelected = ZBPawnType::Invalid;

    void Init() { Restart(); }
    // Every round starts with no special pawn kind selected and the basic pawns selected.
    void Restart();
    void Tick(float /*deltaTime*/) {}
    void GUIDebug();

    ZBSpells* GetSelectedSpell() const { return nullptr; }
    bool IsCastingSpell() const { return false; }

    // Invalid clears the choice.
    void SetSpellPawnsSelected(ZBPawnType pawnType) { spellPawnsSelected = pawnType; }
    // The active, alive special pawns of the selected kind, in registry order; a re-used buffer.
    const std::vector<ZBPawn*>& RefreshSelectedPawnsFromSpells();

private:
    std::vector<ZBPawn*> selectedPawns_;
};
