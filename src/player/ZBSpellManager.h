#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBPawnType.h"
#include "pawns/ZBTypeSpells.h"

class ZBSpells;
class ZBSpiritFollow;
class ZBUIButton;

// The pawns that carry one kind of spell.
struct ZBPawnsBySpellApplied {
    ZBTypeSpells spellType = ZBTypeSpells::Bomber;
    std::vector<ZBPawn*> pawns;
};

// The level's spells. A stand-in (docs/STAND-INS.md): the spell bar's pawn buttons only
// choose which kind of special pawn is selected.
class ZBSpellManager : public engine::Script {
    ZB_TYPE(ZBSpellManager, engine::Script)
public:
    // The kind of special pawn the player selected on the spell bar; Invalid: none.
    ZBPawnType spellPawnsSelected = ZBPawnType::Invalid;

    // What the spell bar reads. Stand-in: nothing fills the spell lists, so the bar keeps the
    // cards its data sets up (docs/STAND-INS.md).
    std::vector<ZBSpells*> availableSpells;  // in the spell bar's order
    std::vector<int> spellsUsed;             // per available spell
    std::vector<bool> selectedSpells;        // per available spell
    std::vector<bool> lockedSpells;          // per available spell: a script has locked it
    std::vector<ZBPawnsBySpellApplied> pawnsBySpellApplied;  // per available spell
    ZBSpells* spellBeignCasted = nullptr;
    engine::Ref<ZBUIButton> spellBtnSelected;
    std::function<void()> spawnSpell;  // after a restart and after every consumed spell
    engine::Ref<ZBSpiritFollow> vfxFollowSpecialPawn;  // a template

    void Fields(engine::FieldVisitor& v) override;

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
    // False when the spell is not available, or, when selecting, while no pawn carries it;
    // clears the other spells' marks. Null with false clears every mark.
    bool SetSpellPawnsSelected(const ZBSpells* spell, bool setAsSelected);
    // The spell's use count has reached the level's per-type casting limit.
    bool CheckIfSpellWasApplied(const ZBSpells* spell) const;
    void OnGameEnded() { spellBeignCasted = nullptr; }
    // After a selection change: a copy of vfxFollowSpecialPawn leaves the camera for the first
    // selected special pawn (ZBSpellManagerSpiritFollow.cpp); nothing while a basic pawn is
    // selected, none is, or no template is set.
    void CreateSpiritFollow();
    // The active, alive special pawns of the selected kind, in registry order; a re-used buffer.
    const std::vector<ZBPawn*>& RefreshSelectedPawnsFromSpells();

private:
    std::vector<ZBPawn*> selectedPawns_;
};
