#pragma once

#include <vector>

#include "engine/core/Object.h"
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
    // A spell the level offers, and whether a script has locked it.
    struct AvailableSpell {
        engine::Ref<ZBSpells> spell;
        bool locked = false;
    };

    // The kind of special pawn the player selected on the spell bar; Invalid: none.
    ZBPawnType spellPawnsSelected = ZBPawnType::Invalid;
    std::vector<AvailableSpell> availableSpells;

    void Init() { Restart(); }
    // Every round starts with no special pawn kind selected and the basic pawns selected.
    void Restart();
    void Tick(float /*deltaTime*/) {}
    void GUIDebug();

    ZBSpells* GetSelectedSpell() const { return nullptr; }
    bool IsCastingSpell() const { return false; }

    // Unlocks every available spell, then gives those not in the exceptions the new state.
    void BlockSpells(const std::vector<engine::Ref<ZBSpells>>& exceptions, bool newBlockState);
    bool IsSpellLocked(const ZBSpells* spell) const;

    // Invalid clears the choice.
    void SetSpellPawnsSelected(ZBPawnType pawnType) { spellPawnsSelected = pawnType; }
    // The active, alive special pawns of the selected kind, in registry order; a re-used buffer.
    const std::vector<ZBPawn*>& RefreshSelectedPawnsFromSpells();

private:
    std::vector<ZBPawn*> selectedPawns_;
};
