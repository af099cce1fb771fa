/*
 * Links a spawner to the level's spells: it asks for pawns ahead of the round's needs, picks the
 * type of each streamed pawn and records the spell a released pawn used up. Without a manager,
 * nothing is reserved or recorded and streaming falls back to basic pawns.
 */
#include <algorithm>

#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBPawnsRoot.h"
#include "pawns/ZBSpawner.h"
#include "profile/ZBSpells.h"
#include "profile/ScriptableLevelData.h"

void ZBSpawner::ReserveRequiredSpellPawns() {
    const ScriptableLevelData* level = manager ? manager->LevelData() : nullptr;
    if (!manager || !level) return;
    for (const engine::Ref<ZBSpells>& ref : level->spellRequired)
        if (const ZBSpells* spell = ref.Get();
            spell && spell->Type == SpellType::spawnSpecialPawn && spell->pawnType != ZBPawnType::Invalid)
            manager->ReservePawns(spell->pawnType, 1);
}

ZBPawnType ZBSpawner::NextStreamedPawnType() {
    iZBPawnsRoot* root = manager ? manager->PawnsRoot() : nullptr;
    // While specialPawnQueue holds a type, the root's queue is not touched, so its next entry is
    // kept for a later release.
    if (specialPawnQueue.type != ZBPawnType::Invalid || !root) return ZBPawnType::PawnBasic;
    return root->TakeQueuedSpecialPawn();
}

void ZBSpawner::ConsumeSpellFromSpawner(ZBPawn* pawn) {
    iZBPawnsRoot* root = manager ? manager->PawnsRoot() : nullptr;
    if (!pawn || !root) return;
    ZBSpells* spell = root->ConsumeSpellOfRelease(*pawn);
    if (!spell) return;
    manager->selectedBasicPawns = false;
    // Within this block root means the level, not the pawns root above.
    if (ZBStepLevel* root = manager ? manager->Level() : nullptr) {
        root->StepEvents().spells.push_back(ZBStepSpell::Of(ZBStepSpell::Kind::Released, spell, pawn));
        root->StepEvents().spellCardPresses.push_back({spell});
    }
}
