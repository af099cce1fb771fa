/*
 * Lets the player step through a level's camps and writes the chosen spawner run index to the pawn
 * manager. Init takes the list of run indices and applies the starting camp; Next and Back then
 * move currIdx through it, and ApplyCurrent updates the label and the manager together. Restart
 * only clears the initialized flag, so the list stays as it was until the next Init.
 */
#include "level_ui/ZBUIMultiCamps.h"

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBLevelContext.h"
#include "pawns/ZBPawnManager.h"
#include "player/ZBPlayerManager.h"

ZB_REGISTER_COMPONENT(ZBUIMultiCamps);
ZB_REGISTER_METHOD(ZBUIMultiCamps, Init);
ZB_REGISTER_METHOD(ZBUIMultiCamps, Restart);
ZB_REGISTER_METHOD(ZBUIMultiCamps, Next);
ZB_REGISTER_METHOD(ZBUIMultiCamps, Back);

void ZBUIMultiCamps::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, textCamps);
    ZB_FIELD(v, startCampIndex);
}

void ZBUIMultiCamps::Init() {
    if (initialized) return;
    // Set before the early returns, so an Init that stops below is not retried until Restart
    // clears the flag.
    initialized = true;
    ZBPawnManager* pawns = ZBPawnManager::Instance();
    // A camp already under way keeps its selection.
    if (pawns && pawns->IsAtLeastOnePawnOnWayPoint(true)) return;
    // The camps are those of the level the pawns play in.
    ZBLevelContext* level = pawns ? pawns->LevelContext() : nullptr;
    // Without a pawn manager or level the list is empty, which hides the selector and leaves the
    // manager's index untouched.
    idxSpawners = level ? level->GetUniqueActiveSpawnersIdxs() : std::vector<int32_t>{};
    RefreshVisibility();
    if (idxSpawners.empty()) return;
    if (startCampIndex < 0 || startCampIndex >= static_cast<int>(idxSpawners.size())) {
        logger.Error("startCampIndex " + std::to_string(startCampIndex) + " is outside the " +
                         std::to_string(idxSpawners.size()) + " camps; the first is selected",
                     this);
        currIdx = 0;
    } else {
        currIdx = startCampIndex;
    }
    ApplyCurrent();
}

void ZBUIMultiCamps::RefreshVisibility() {
    activeSpawners = static_cast<int>(idxSpawners.size());
    gameObject()->SetActive(activeSpawners > 1);
}

void ZBUIMultiCamps::SetText(int currIndex, int totalIndex) {
    if (engine::ui::Text* label = textCamps.Get())
        label->SetText("Camp " + std::to_string(currIndex + 1) + " of " + std::to_string(totalIndex));
}

// Outside the Running state a non-empty list is enough; during it the player manager must exist
// and allow the change.
bool ZBUIMultiCamps::MayChangeCamp() const {
    if (idxSpawners.empty()) return false;
    const ZBGameManager* root = ZBGameManager::Instance();
    if (root && root->gameState == ZBGameState::Running) {
        const ZBPlayerManager* player = root->playerManager.Get();
        if (!player || !player->canChangeSpawnerRunningWhileGameRun) return false;
    }
    return true;
}

void ZBUIMultiCamps::ApplyCurrent() {
    SetText(currIdx, activeSpawners);
    // activeSpawners was counted with the list, but a list shorter than it must not be read past.
    if (currIdx < 0 || currIdx >= static_cast<int>(idxSpawners.size())) return;
    // currIdx is a position, not the run index itself: with the list {0, 4}, position 1 writes 4.
    if (ZBPawnManager* pawns = ZBPawnManager::Instance()) pawns->currSpawnerRunIdx = idxSpawners[currIdx];
}

void ZBUIMultiCamps::Next() {
    if (!MayChangeCamp()) return;
    logger.Log("Next from multi camps ui", this);
    currIdx = currIdx + 1 < activeSpawners ? currIdx + 1 : 0;
    ApplyCurrent();
}

void ZBUIMultiCamps::Back() {
    if (!MayChangeCamp()) return;
    // Wraps at the front: with 3 camps, stepping back from position 0 selects position 2.
    currIdx = currIdx - 1 < 0 ? activeSpawners - 1 : currIdx - 1;
    ApplyCurrent();
}
