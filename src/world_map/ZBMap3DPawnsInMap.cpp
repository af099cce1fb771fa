#include "world_map/ZBMap3DPawnsInMap.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBMap3DPawnInMap);
ZB_REGISTER_COMPONENT(ZBMap3DPawnsInMapSystem);

void ZBMap3DPawnInMap::Init(const std::vector<engine::Vector3>& path, int32_t island, PawnPointOfInterest target) {
    pointOfInterest = target;
    pathToFollow = path;
    biomeIndex = island;
    if (path.empty()) return;
    pathIdx = 0;
    transform()->SetPosition(path.front());
    active = running = true;
    stopThreshold = target == PawnPointOfInterest::Level ? levelStopThreshold : chestStopThreshold;
}

void ZBMap3DPawnInMap::Tick(float deltaTime) {
    if (!active || !running) return;
    const auto flat = [this](const engine::Vector3& to) {
        engine::Vector3 d = to - transform()->position();
        d.y = 0.0f;
        return d;
    };
    // The first point is where it came out; each reached one gives way to the next.
    while (pathIdx < static_cast<int32_t>(pathToFollow.size()) &&
           flat(pathToFollow[static_cast<size_t>(pathIdx)]).magnitude() <= stopThreshold)
        ++pathIdx;
    if (pathIdx >= static_cast<int32_t>(pathToFollow.size())) {
        running = false;  // it went into the item at the end of its path
        return;
    }
    const engine::Vector3 d = flat(pathToFollow[static_cast<size_t>(pathIdx)]);
    const engine::Vector3 dir = d / d.magnitude();
    transform()->SetRotation(engine::Quaternion::LookRotation(dir, engine::Vector3::up));
    transform()->SetPosition(transform()->position() + dir * (speed * deltaTime));
}

ZBMap3DPawnInMap* ZBMap3DPawnsInMapSystem::GetParticle() {
    ZBMap3DPawnInMap* walker = nullptr;
    if (!freeIndices.empty()) {
        const int32_t i = freeIndices.back();
        freeIndices.pop_back();
        walker = pool[static_cast<size_t>(i)].Get();
    } else {
        const engine::GameObject* source = engine::Resources::LoadTemplate(walkerTemplate);
        const ZBMap3DPawnInMap* model = source ? source->GetComponent<ZBMap3DPawnInMap>() : nullptr;
        if (!model) {
            engine::Log::Error("ZBMap3DPawnsInMapSystem: walkerTemplate: \"" + walkerTemplate +
                               "\" has no ZBMap3DPawnInMap");
            return nullptr;
        }
        walker = engine::Instantiate(*model, transform());
        if (!walker) return nullptr;
        walker->instanceIndex = static_cast<int32_t>(pool.size());
        pool.emplace_back(walker);
    }
    walker->gameObject()->SetActive(true);
    return walker;
}

void ZBMap3DPawnsInMapSystem::Recycle(ZBMap3DPawnInMap& walker) {
    walker.active = walker.running = false;
    walker.gameObject()->SetActive(false);
    walker.biomeIndex = -1;
    freeIndices.push_back(walker.instanceIndex);
}

void ZBMap3DPawnsInMapSystem::Tick(float deltaTime) {
    for (const auto& ref : pool) {
        ZBMap3DPawnInMap* walker = ref.Get();
        if (!walker || !walker->active) continue;
        walker->Tick(deltaTime);
        if (!walker->running) Recycle(*walker);
    }
}

void ZBMap3DPawnsInMapSystem::DisableBiomeParticles(int32_t biomeIndex) {
    for (const auto& ref : pool)
        if (ZBMap3DPawnInMap* walker = ref.Get(); walker && walker->active && walker->biomeIndex == biomeIndex)
            Recycle(*walker);
}

int ZBMap3DPawnsInMapSystem::ActiveCount() const {
    int n = 0;
    for (const auto& ref : pool) n += ref && ref->active ? 1 : 0;
    return n;
}
