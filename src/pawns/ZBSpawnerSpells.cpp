#include <algorithm>

#include "core/ZBStepEvents.h"
#include "core/ZBStepLevel.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBSpawner.h"
#include "player/ZBSpellManager.h"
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
    ZBSpellManager* spells = spellManager.Get();
    if (specialPawnQueue.type != ZBPawnType::Invalid || !spells || spells->specialPawnQueue.empty())
        return ZBPawnType::PawnBasic;
    ZBSpells* first = spells->specialPawnQueue.front();
    spells->RemoveSpecialPawnInQueue(first);
    return first && first->pawnType != ZBPawnType::Invalid ? first->pawnType : ZBPawnType::PawnBasic;
}

void ZBSpawner::ConsumeSpellFromSpawner(ZBPawn* pawn) {
    ZBSpellManager* spells = spellManager.Get();
    if (!pawn || !spells) return;
    ZBSpells* spell = spells->GetAvailableSpellFromPawnType(pawn->pawnType);
    if (!spell) return;
    pawn->SaveSpell(spell);
    // A spawner's release is a cast of one pawn through the manager's own consuming path.
    spells->spellBeignCasted = spell;
    spells->pawnsToChange[0] = pawn;
    spells->numPawnsToChange = 1;
    spells->ConsumeSpell(spells->pawnsToChange);
    if (manager) manager->selectedBasicPawns = false;
    if (ZBStepLevel* root = manager ? manager->Level() : nullptr) {
        root->StepEvents().spells.push_back(ZBStepSpell::Of(ZBStepSpell::Kind::Released, spell, pawn));
        root->StepEvents().spellCardPresses.push_back({spell});
    }
}
