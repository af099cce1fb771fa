#include "level/ZBDeathCounterManager.h"

#include <algorithm>
#include <cmath>

#include "ai/ZBPathFromPointToPoint.h"
#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Instantiate.h"
#include "level/ZBDeathCounterItem.h"
#include "level/ZBGameManager.h"
#include "pawns/ZBPawn.h"

ZB_REGISTER_COMPONENT(ZBDeathCounterManager);

namespace {
constexpr const char* kDefaultTemplate = "Effects/DeathCounter";
constexpr float kFallCounterReach = 4.0f;  // a fall counter stands out over the drop, not over the tile
}  // namespace

ZBDeathCounterManager::~ZBDeathCounterManager() {
    ZBDeathCounterManager*& current = ZBLevelContext::Current().deathCounterManager;
    if (current == this) current = nullptr;
}

void ZBDeathCounterManager::Awake() {
    ZBDeathCounterManager*& current = ZBLevelContext::Current().deathCounterManager;
    if (!current) {
        current = this;
        return;
    }
    if (current != this) engine::Destroy(gameObject());
}

void ZBDeathCounterManager::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, templateCounter);
    ZB_FIELD(v, amountPool);
    ZB_FIELD(v, yOffsetToCounter);
}

ZBLevelContext* ZBDeathCounterManager::RootLevel() const {
    const ZBGameManager* gm = root.Get();
    return gm ? gm->LevelContext() : nullptr;
}

void ZBDeathCounterManager::Init(ZBGameManager* level) {
    root = level;
    ReserveCounters(amountPool);
}

ZBDeathCounterItem* ZBDeathCounterManager::MakeCounter(bool handedOut) {
    const ZBDeathCounterItem* source = templateCounter.Get();
    if (!source) {
        const engine::GameObject* root = engine::Resources::LoadTemplate(kDefaultTemplate);
        source = root ? root->GetComponent<ZBDeathCounterItem>() : nullptr;
        if (!source) {
            engine::Log::Error(std::string("Death counters: no counter template (") + kDefaultTemplate + ")", this);
            return nullptr;
        }
        templateCounter = const_cast<ZBDeathCounterItem*>(source);
    }
    ZBDeathCounterItem* counter = engine::Instantiate(*source);
    if (!counter) return nullptr;
    counter->gameObject()->SetActive(false);
    counter->idxCounter = lastIndexCounter;
    lastIndexCounter += 1;
    counterPool.emplace_back(counter);
    activeCounterPool.push_back(handedOut);
    if (ZBLevelContext* level = RootLevel()) level->RegisterNewZBDeathCounterItem(counter);
    return counter;
}

void ZBDeathCounterManager::ReserveCounters(int amount) {
    // Up to and including amount: the level starts with one more than amountPool.
    for (int i = 0; i <= amount; ++i)
        if (!MakeCounter(false)) return;
}

void ZBDeathCounterManager::Restart() {
    for (size_t i = 0; i < counterPool.size(); ++i) {
        activeCounterPool[i] = false;
        if (ZBDeathCounterItem* c = counterPool[i].Get()) {
            c->gameObject()->SetActive(false);
            c->Restart();
        }
    }
}

ZBDeathCounterItem* ZBDeathCounterManager::GetCounter() {
    for (size_t i = 0; i < counterPool.size(); ++i)
        if (!activeCounterPool[i]) {
            activeCounterPool[i] = true;
            return counterPool[i].Get();
        }
    return MakeCounter(true);
}

void ZBDeathCounterManager::CreateCounter(ZBTileGroup* targetTile, ZBGround* targetGround,
                                          DeathCounterType counterType, const engine::Vector3& dir) {
    ZBDeathCounterItem* counter = FindCounter(targetTile, targetGround);
    if (counter) {
        // The spot's counter keeps its own kind and place.
        counter->gameObject()->SetActive(true);
        if (const engine::GameObject* d = counter->dynamicIndicator.Get(); d && d->activeInHierarchy()) return;
    } else {
        counter = GetCounter();
        if (!counter) return;
        engine::Vector3 position = (targetTile ? targetTile->transform()->position() : engine::Vector3::zero) +
                                   engine::Vector3::up * yOffsetToCounter;
        if (counterType == DeathCounterType::Fall) position = position + dir.normalized() * kFallCounterReach;
        counter->transform()->SetPositionAndRotation(position, engine::Quaternion::identity);
        counter->targetTile = targetTile;
        counter->targetGround = targetGround;
        counter->deathCounterType = counterType;
        counter->gameObject()->SetActive(true);
    }
    counter->Init(root.Get());
}

ZBDeathCounterItem* ZBDeathCounterManager::FindCounter(const ZBTileGroup* targetTile,
                                                       const ZBGround* targetGround) const {
    for (const auto& ref : counterPool) {
        ZBDeathCounterItem* c = ref.Get();
        if (!c) continue;
        if (c->targetTile.Get() == targetTile) return c;
        if (targetGround && c->targetGround.Get() == targetGround) return c;
    }
    return nullptr;
}

void ZBDeathCounterManager::HideCounter(ZBTileGroup* targetTile, ZBGround* targetGround) {
    ZBDeathCounterItem* c = FindCounter(targetTile, targetGround);
    if (c && c->gameObject()->activeSelf()) c->OnHideCounter();
}

void ZBDeathCounterManager::CheckNewPawnDeath(const PawnDeathData& pawnDeathData,
                                              const std::vector<ZBPathFromPointToPoint>& pathsToGoals) {
    ZBTileGroup* tile = pawnDeathData.tileGroupOfDeath.Get();
    if (!tile) return;
    ZBDeathCounterItem* counter = FindCounter(tile, pawnDeathData.groundOfDeath.Get());
    if (!counter) return;
    if (counter->deathCounterType == DeathCounterType::Fall && pawnDeathData.senderClass != ZBDamageFrom::OutYZone)
        return;
    ZBTileGroup* a = nullptr;
    ZBTileGroup* b = nullptr;
    if (!CheckTileCounterInNewPath(tile, pathsToGoals, a, b)) return;
    // A hidden counter of the spot still counts.
    counter->RegisterDead(pawnDeathData.pawn.Get());
}

bool ZBDeathCounterManager::CheckTileCounterInNewPath(const ZBTileGroup* tile,
                                                      const std::vector<ZBPathFromPointToPoint>& pathsToGoals,
                                                      ZBTileGroup*& outA, ZBTileGroup*& outB) {
    outA = nullptr;
    outB = nullptr;
    if (!tile) return false;
    for (const ZBPathFromPointToPoint& path : pathsToGoals)
        if (std::find(path.tileGroups.begin(), path.tileGroups.end(), tile) != path.tileGroups.end()) return true;
    return false;
}

void ZBDeathCounterManager::OnPathChanged(const std::vector<std::vector<ZBTileGroup*>>& prevPathsTileGroups,
                                          const std::vector<ZBPathFromPointToPoint>& pathsToGoals) {
    for (const auto& path : prevPathsTileGroups)
        for (ZBTileGroup* tile : path) {
            if (!tile) continue;
            ZBGround* ground = tile->GetGround();
            const ZBDeathCounterItem* c = FindCounter(tile, ground);
            if (!c || !c->gameObject()->activeSelf()) continue;
            ZBTileGroup* a = nullptr;
            ZBTileGroup* b = nullptr;
            const bool onNewPath = CheckTileCounterInNewPath(tile, pathsToGoals, a, b);
            if (!onNewPath || tile->typeZone == ZBTileGroup::TypeZone::DEFAULT) HideCounter(tile, ground);
        }
}

void ZBDeathCounterManager::DeactivateAllCounters() {
    if (const ZBLevelContext* level = RootLevel())
        for (const auto& ref : level->deathCounterItems)
            if (ZBDeathCounterItem* c = ref.Get()) c->gameObject()->SetActive(false);
    for (size_t i = 0; i < counterPool.size(); ++i) {
        activeCounterPool[i] = false;
        if (ZBDeathCounterItem* c = counterPool[i].Get()) {
            c->gameObject()->SetActive(false);
            c->isCounterEnable = false;
        }
    }
}

void ZBDeathCounterManager::ToggleVisible(bool active) {
    for (const auto& ref : counterPool)
        if (ZBDeathCounterItem* c = ref.Get(); c && c->isCounterEnable) c->gameObject()->SetActive(active);
}
