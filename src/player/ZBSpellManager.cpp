/*
 * Keeps the spell state of a round in vectors that share one slot index: the available spells,
 * their use counts, locks, selection marks and the pawns that carry them. Restart refills the
 * slots, and the methods after it find a spell's slot by pointer and test that index against the
 * vector they read, since lengths can differ. A selection comes from two sources, a marked slot or
 * a pawn kind in spellPawnsSelected, and RefreshSelectedPawnsFromSpells merges both into one list.
 * The reader registered at the end turns step events into new choices.
 */
#include "player/ZBSpellManager.h"

#include <algorithm>

#include "core/ZBDebug.h"
#include "engine/debug/DebugGui.h"
#include "engine/serialize/Register.h"
#include "level/ZBGameManager.h"
#include "level/ZBLevelRules.h"
#include "level_ui/ZBUIGameplay.h"
#include "level_ui/ZBUISpellsCreation.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnMovement.h"
#include "player/ZBRootReads.h"
#include "profile/ZBSpells.h"
#include "engine/core/Transform.h"
#include "level/ZBFrameEventReaders.h"

ZB_REGISTER_COMPONENT(ZBSpellManager);

void ZBSpellManager::Restart() {
    // No cast is under way at a round start, so the aim ring hides.
    if (engine::Transform* ring = refSpellSize.Get()) ring->SetLocalScale(engine::Vector3::zero);
    spellWasCorrectlyAppliedFlag = false;
    spellWasJustCorrectlyApplied = false;
    // The slots come first: the zone effects are made for this round's spells, and the bar refresh
    // below reads the new counts, locks and marks.
    SetAvailableSpells(ZBUISpellsCreation::UsableSpells(root_.Get()));
    PrepareZoneEffects();
    isActivatedCameraSpell = false;
    spellPawnsSelected = ZBPawnType::Invalid;
    if (ZBPawnManager* pawns = Pawns()) pawns->selectedBasicPawns = true;
    if (const ZBUIGameplay* hud = ZBRootReads::Hud(root_.Get()))
        if (ZBUISpellsCreation* bar = hud->SpellsSelector.Get()) bar->RefreshSpellsBtnsState();
    // Last, so the callback finds the round's state complete. The test is needed because calling
    // an empty std::function throws.
    if (spawnSpell) spawnSpell();
}

ZBPawnManager* ZBSpellManager::Pawns() const { return ZBRootReads::Pawns(root_.Get()); }

const ZBLevelRules& ZBSpellManager::Rules() const { return ZBRootReads::Rules(root_.Get()); }

// Both lengths bound the loop, as the marks may be shorter or longer than the spell list.
ZBSpells* ZBSpellManager::GetSelectedSpell() const {
    for (size_t i = 0; i < selectedSpells.size() && i < availableSpells.size(); ++i)
        if (selectedSpells[i]) return availableSpells[i];
    return nullptr;
}

ZBTypeSpells ZBSpellManager::GetSelectedSpellType() const {
    const ZBSpells* spell = GetSelectedSpell();
    return spell ? spell->typeSpell : ZBTypeSpells::None;
}

// The marks work like radio buttons: with slot 0 of three marked, selecting slot 1 turns {true,
// false, false} into {false, true, false}. Deselecting a spell clears every mark, not just its
// own. While a selected special pawn walks, even a null spell changes nothing, unless changes are
// allowed.
bool ZBSpellManager::SetSpellPawnsSelected(const ZBSpells* spell, bool setAsSelected) {
    selectedSpells.resize(availableSpells.size(), false);
    // The selected special pawn keeps its spell while it walks, unless the level allows a change.
    if (const ZBPawnManager* pawns = Pawns(); pawns && !canChangePawnSelectionDuringEspecialPawnRun)
        if (const ZBPawn* moving = pawns->GetFirstEspecialPawnSelected(); moving && moving->movement && moving->movement->isMoving)
            return false;
    if (!spell) {
        std::fill(selectedSpells.begin(), selectedSpells.end(), false);
        spellPawnsSelected = ZBPawnType::Invalid;
        return false;
    }
    const auto it = std::find(availableSpells.begin(), availableSpells.end(), spell);
    if (it == availableSpells.end()) return false;
    const size_t i = static_cast<size_t>(it - availableSpells.begin());
    // Refused before any mark is cleared, so a failed selection leaves the former one standing.
    if (setAsSelected && (i >= pawnsBySpellApplied.size() || pawnsBySpellApplied[i].pawns.empty())) return false;
    std::fill(selectedSpells.begin(), selectedSpells.end(), false);
    selectedSpells[i] = setAsSelected;
    // A spell's pawns take over from a card that selected a pawn kind.
    if (setAsSelected) spellPawnsSelected = ZBPawnType::Invalid;
    return true;
}

// With a limit of 2, a count of 1 answers false and 2 answers true. A null or unavailable spell
// counts as not applied.
bool ZBSpellManager::CheckIfSpellWasApplied(const ZBSpells* spell) const {
    const auto it = std::find(availableSpells.begin(), availableSpells.end(), spell);
    if (!spell || it == availableSpells.end()) return false;
    const size_t i = static_cast<size_t>(it - availableSpells.begin());
    return i < spellsUsed.size() && spellsUsed[i] >= Rules().spellCastingPerTypeLimit;
}

// Carriers of the marked slots come first, then registry pawns of the chosen kind, and a pawn
// found both ways is listed once. The result refers to a member buffer that the next call clears,
// so copy it to keep it longer.
const std::vector<ZBPawn*>& ZBSpellManager::RefreshSelectedPawnsFromSpells() {
    selectedPawns_.clear();
    CleanNonValidPawnsPerSpellLists();
    for (size_t i = 0; i < selectedSpells.size() && i < pawnsBySpellApplied.size(); ++i) {
        if (!selectedSpells[i]) continue;
        for (ZBPawn* pawn : pawnsBySpellApplied[i].pawns)
            if (std::find(selectedPawns_.begin(), selectedPawns_.end(), pawn) == selectedPawns_.end())
                selectedPawns_.push_back(pawn);
    }
    // Invalid and the basic kind add nothing from the registry; only the marked slots count then.
    ZBPawnManager* pawns = Pawns();
    if (!pawns || spellPawnsSelected == ZBPawnType::Invalid || spellPawnsSelected == ZBPawnType::PawnBasic)
        return selectedPawns_;
    // The whole registry, not the ability lists: those know only a few kinds.
    for (int i = 0; i < pawns->numPawns; ++i)
        if (ZBPawn* pawn = pawns->GetPawnAt(i);
            pawn && pawn->pawnType == spellPawnsSelected && pawn->IsActiveAndAlive() &&
            std::find(selectedPawns_.begin(), selectedPawns_.end(), pawn) == selectedPawns_.end())
            selectedPawns_.push_back(pawn);
    return selectedPawns_;
}

void ZBSpellManager::BlockSpells(const std::vector<engine::Ref<ZBSpells>>& exceptions, bool newBlockState) {
    if (availableSpells.empty()) return;
    // Excepted spells end up unlocked whatever they were before. With three spells, the second
    // excepted and a new state of true, the locks become {true, false, true}.
    lockedSpells.assign(availableSpells.size(), false);
    for (size_t i = 0; i < availableSpells.size(); ++i) {
        const ZBSpells* spell = availableSpells[i];
        if (std::any_of(exceptions.begin(), exceptions.end(), [spell](const auto& e) { return e.Get() == spell; }))
            continue;
        lockedSpells[i] = newBlockState;
        ZBDebug::New("ZBSpellManager")
            .Log("setting spell: " + (spell ? spell->name : std::string("None")) +
                 " lock state to: " + (newBlockState ? "True" : "False"));
    }
}

bool ZBSpellManager::IsSpellLocked(const ZBSpells* spell) const {
    const auto it = std::find(availableSpells.begin(), availableSpells.end(), spell);
    // For an unknown spell this is the list's size; the end test in the return runs before the
    // index is used.
    const size_t i = static_cast<size_t>(it - availableSpells.begin());
    return it != availableSpells.end() && i < lockedSpells.size() && lockedSpells[i];
}

void ZBSpellManager::GUIDebug() {
    // Looked up once: a missing list is logged once, not every frame the panel shows.
    if (!debugOptionsLooked_) debugOptions_ = ZBSpellOptions::Get();
    debugOptionsLooked_ = true;
    const ZBSpellOptions* options = debugOptions_.Get();
    if (!options) {
        engine::DebugGui::Label("Spells: none defined");
        return;
    }
    engine::DebugGui::Label("Spell options");
    for (const engine::Ref<ZBSpells>& ref : options->spells) {
        ZBSpells* spell = ref.Get();
        if (!spell) continue;
        // The star marks the spell being cast, and pressing that spell's button passes null, which
        // cancels the cast.
        if (spell == spellBeignCasted) engine::DebugGui::Label("*");
        if (engine::DebugGui::Button("Spell " + spell->shortName))
            TryToStartSpellCast(spell == spellBeignCasted ? nullptr : spell);
    }
}

namespace {
// A bomber's death asks the bar for the next spell there is. These choices follow from the
// step, so they apply here rather than as commands, which a replay would make twice.
[[maybe_unused]] const bool kReselects =
    ZBFrameEventReaders::Add(ZBFrameEventReaders::SpellReselect, [](const ZBStepEvents& events, ZBGameManager& root) {
        // The root comes with the events, so the choices land in the manager of the level that
        // raised them.
        ZBSpellManager* spells = root.spellManager.Get();
        if (!spells) return;
        // A spawner that released a spell's pawn chooses that spell, as a press of its card did.
        for (const ZBStepSpellCardPress& press : events.spellCardPresses)
            if (ZBSpells* spell = press.spell.Get()) spells->ChooseReleased(spell);
        // Releases were handled above, so a step with no reselects stops here without looking up
        // the HUD. When both occur in one step, the reselect runs on the selection the release
        // left.
        if (events.spellReselects.empty()) return;
        ZBUIGameplay* hud = ZBRootReads::Hud(&root);
        for (const ZBStepSpellReselect& r : events.spellReselects)
            spells->SelectNextSpellAvailable(static_cast<ZBPawnType>(r.pawnType), hud ? hud->SpellsSelector.Get() : nullptr);
    });
}  // namespace
