#include "level_objects/ZBLevelContext.h"

#include "engine/core/Scene.h"
#include "level/ZBGameManager.h"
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
    delete old;
}
