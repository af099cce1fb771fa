#include "level/ZBLevelContext.h"

#include "engine/core/Scene.h"

namespace {

// The one slot of the level being played. It holds a whole value, replaced at every scene
// unload, so ending a level is dropping it.
std::unique_ptr<ZBLevelContext>& Slot() {
    static std::unique_ptr<ZBLevelContext> current = std::make_unique<ZBLevelContext>();
    return current;
}

// A level lives as long as its scene: nothing may refer to a previous level.
[[maybe_unused]] const bool resetsOnUnload = [] {
    engine::SceneManager::AddSceneUnloadedListener([](engine::Scene&) { ZBLevelContext::Reset(); });
    return true;
}();

}  // namespace

ZBLevelContext& ZBLevelContext::Current() { return *Slot(); }

void ZBLevelContext::Reset() { Slot() = std::make_unique<ZBLevelContext>(); }
