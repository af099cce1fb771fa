#include "level/ZBWorldManager.h"

#include "core/ZBUtils.h"
#include "engine/core/Scene.h"
#include "level/ZBGameEvents.h"
#include "pawns/ZBSpawner.h"

namespace {

// The registry lives as long as its level's scene.
[[maybe_unused]] const bool clearsOnUnload = [] {
    engine::SceneManager::AddSceneUnloadedListener([](engine::Scene&) { ZBWorldManager::Clear(); });
    return true;
}();

}  // namespace

void ZBWorldManager::Init() {
    Clear();
    ZBUtils::RefreshRootObjects();
    for (ZBSpawner* s : ZBUtils::FindAllComponents<ZBSpawner>(true)) spawners_.emplace_back(s);
    for (ZBGameEvents* e : ZBUtils::FindAllComponents<ZBGameEvents>(true)) gameEvents_.emplace_back(e);
}

void ZBWorldManager::Restart() {
    for (const auto& e : gameEvents_)
        if (ZBGameEvents* events = e.Get()) events->Restart();
}

// Nothing registered yet has per-step work.
void ZBWorldManager::FixedTick(float) {}

void ZBWorldManager::Clear() {
    spawners_.clear();
    gameEvents_.clear();
}

std::vector<ZBSpawner*> ZBWorldManager::GetAllSpawnersForTeam(int team) {
    std::vector<ZBSpawner*> out;
    for (const auto& ref : spawners_)
        if (ZBSpawner* s = ref.Get(); s && s->team == team) out.push_back(s);
    return out;
}
