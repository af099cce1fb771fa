#include "level_objects/ZBLevelContext.h"

#include "board/ZBTileGroup.h"
#include "core/ZBUtils.h"
#include "engine/core/Scene.h"
#include "level/ZBGameManager.h"
#include "level_objects/ZBCannon2.h"
#include "level_objects/ZBCrackedSurface.h"
#include "level_objects/ZBDestructibleObject.h"
#include "level_objects/ZBDetectionArea.h"
#include "level_objects/ZBExplosionBehaviour.h"
#include "level_objects/ZBFanController.h"
#include "level_objects/ZBLightningCloudHazard.h"
#include "level_objects/ZBPointOfInterestForPawns.h"
#include "level_objects/ZBPushableTileObject.h"
#include "pawns/ZBPawnManager.h"

namespace {

// The one slot of the level being played. It holds a whole value, replaced at every scene
// unload, so ending a level is dropping it. Never freed at exit: objects still alive then
// unset themselves in it from their destructors.
ZBLevelContext*& Slot() {
    static ZBLevelContext* current = [] {
        auto* first = new ZBLevelContext();
        ZBLevelCore::current = first;
        ZBBoardLevel::current = first;
        return first;
    }();
    return current;
}

// The tile groups and level objects the registry handed this board to let go of it: the scene's
// objects outlive their level by its teardown.
template <class T> void LetGoOf(const ZBBoardLevel* board) {
    for (T* o : ZBUtils::FindAllComponents<T>(true))
        if (o->board == board) o->board = nullptr;
}

void LetGoOfBoard(const ZBBoardLevel* board) {
    LetGoOf<ZBTileGroup>(board);
    LetGoOf<ZBCannon2>(board);
    LetGoOf<ZBCrackedSurface>(board);
    LetGoOf<ZBDestructibleObject>(board);
    LetGoOf<ZBDetectionArea>(board);
    LetGoOf<ZBExplosionBehaviour>(board);
    LetGoOf<ZBFanController>(board);
    LetGoOf<ZBLightningCloudHazard>(board);
    LetGoOf<ZBPointOfInterestForPawns>(board);
    LetGoOf<ZBPushableTileObject>(board);
}

// A level lives as long as its scene: nothing may refer to a previous level.
[[maybe_unused]] const bool resetsOnUnload = [] {
    Slot();  // core's and the board's parts are current from the start
    engine::SceneManager::AddSceneUnloadedListener([](engine::Scene&) { ZBLevelContext::Reset(); });
    return true;
}();

}  // namespace

ZBLevelContext& ZBLevelContext::Current() { return *Slot(); }

void ZBLevelContext::Reset() {
    // The old value goes only once the new one is current: a destructor it runs may read it.
    ZBLevelContext* old = Slot();
    Slot() = new ZBLevelContext();
    ZBLevelCore::current = Slot();
    ZBBoardLevel::current = Slot();
    // The scene's roots are destroyed after this: the root and the pawn manager that joined the
    // old level must not reach it from their own or their objects' teardown.
    // Copies: each one's leaving takes it off these lists.
    for (ZBGameManager* root : std::vector<ZBGameManager*>(old->joinedRoots)) root->LeaveLevel();
    for (ZBPawnManager* pawns : std::vector<ZBPawnManager*>(old->joinedPawns)) pawns->LeaveLevel();
    LetGoOfBoard(old);
    delete old;
}
