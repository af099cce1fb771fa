/*
 * Supplies the one-shot sequence steps that change a running level: the run-start block, the spell
 * block, the selected special pawn, a shrine's release and the simulating flag. Each DoAction only
 * wraps a lambda in ZBStepRoutine::Once, so the scene and the managers are looked up from the
 * ZBEventContext when the step runs, not when the routine is made. The lambdas capture this, so
 * the action must outlive its routine. A manager that is absent makes the step do nothing.
 */
#include "events/ZBActionsGameplay.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "core/ZBSceneManager.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBSpellManager.h"
#include "profile/ZBSpells.h"

ZB_REGISTER_ASSET(ZBActionChangeBlockStartRoundState);
ZB_REGISTER_ASSET(ZBActionChangeGameSpellsBlockState);
ZB_REGISTER_ASSET(ZBActionForceDemigodSelection);
ZB_REGISTER_ASSET(ZBActionToggleSpawnSpecialPawns);
ZB_REGISTER_ASSET(ZBActionSetGamePauseState);

void ZBActionChangeBlockStartRoundState::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, blockStartRound);
    ZB_FIELD(v, changeBlockOnlyForSpawnerIndex);
    ZB_FIELD(v, especificRunIndex);
}

std::unique_ptr<ZBStepRoutine> ZBActionChangeBlockStartRoundState::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        ZBGameManager* root = ctx.root.Get();
        if (!ctx.OnGameScene()) {
            engine::Log::Warning(
                "There´s an event with flag <ChangeBlockStartRoundState> but you aren't game, this flag only works on "
                "game scene");
            return;
        }
        if (!root) return;
        // Without the per-run flag the step writes entry 0, whatever especificRunIndex holds. With
        // the flag on and an index of 2, entry 2 is written and the others keep their state.
        const int32_t index = changeBlockOnlyForSpawnerIndex ? especificRunIndex : 0;
        auto& blocks = root->startRoundBlockedBySpawnerRunIndexes;
        // The index comes from step data, so it is tested before the cast: -1 would turn into a
        // huge size_t. With three entries, both -1 and 3 change nothing; the list is not grown
        // here.
        if (index >= 0 && static_cast<size_t>(index) < blocks.size())
            blocks[static_cast<size_t>(index)] = blockStartRound;
    });
}

void ZBActionChangeGameSpellsBlockState::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, blockState);
    ZB_FIELD(v, exceptions);
}

std::unique_ptr<ZBStepRoutine> ZBActionChangeGameSpellsBlockState::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        ZBGameManager* root = ctx.root.Get();
        if (!ctx.OnGameScene()) {
            engine::Log::Warning(
                "There´s an event with flag <ChangeSpellsBlockState> but you are in the main menu, this flag only "
                "works on game scenes");
            return;
        }
        if (ZBSpellManager* spells = root ? root->spellManager.Get() : nullptr)
            spells->BlockSpells(exceptions, blockState);
    });
}

void ZBActionForceDemigodSelection::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, pawnType);
}

std::unique_ptr<ZBStepRoutine> ZBActionForceDemigodSelection::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        ZBPawnManager* pawns = ctx.level ? ctx.level->pawnManager : nullptr;
        if (!pawns) return;
        const ZBPawn* selected = pawns->GetFirstEspecialPawnSelected();
        ZBPawn* wanted = pawns->GetFirstActiveEspecialPawn(pawnType);
        if (!wanted) {
            engine::Log::Warning("Trying to force pawn selection, but no pawn of type: " + PawnTypeName(pawnType) +
                                 " was found");
            return;
        }
        // Compares the pawn type, not the instance: if another pawn of the wanted type is selected
        // already, the step leaves that selection as it is.
        if (selected && selected->pawnType == wanted->pawnType) return;
        const ZBGameManager* root = pawns->Root();
        ZBPlayerManager* player = root ? root->playerManager.Get() : nullptr;
        if (!player) return;
        // Both handlers get the same pawn, and the order counts: the second one is for a pawn that
        // the first has already selected.
        player->HandleClickOnPawns(wanted);
        player->HandleClickOnAlreadySelectedDemigod(wanted);
    });
}

void ZBActionToggleSpawnSpecialPawns::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, unitType);
    ZB_FIELD(v, active);
}

std::unique_ptr<ZBStepRoutine> ZBActionToggleSpawnSpecialPawns::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        const ZBGameManager* root = ctx.root.Get();
        const ZBLevelContext* level = root ? root->LevelContext() : nullptr;
        if (!level) return;
        // The loop ends at the first match, so with two shrines of one kind the second keeps its
        // state. Empty slots are skipped.
        for (const auto& shrine : level->shrines) {
            if (shrine && shrine->unitType == unitType) {
                shrine->SetCanSpawn(active);
                return;
            }
        }
    });
}

void ZBActionSetGamePauseState::Fields(engine::FieldVisitor& v) {
    ZBAction::Fields(v);
    ZB_FIELD(v, paused);
}

std::unique_ptr<ZBStepRoutine> ZBActionSetGamePauseState::DoAction() {
    return ZBStepRoutine::Once([this](const ZBEventContext& ctx) {
        // Refuses only the main menu, where the block steps above demand the game scene. In
        // another scene, such as the cinematic one, the step goes on and depends on a root being
        // there.
        if (ctx.OnMainMenu()) {
            engine::Log::Warning(
                "There´s an event with flag <SetGamePauseState> but you are in the main menu, this flag only works on "
                "game scenes");
            return;
        }
        // Copied without negation; negating it here would flip the meaning of the stored
        // sequences.
        if (ZBGameManager* root = ctx.root.Get()) root->simulating = paused;
    });
}
