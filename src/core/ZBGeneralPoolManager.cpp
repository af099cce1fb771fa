/*
 * Keeps the level's named pools in two stores, the authored vector and the deque filled during
 * play, and searches them in that order. Awake makes this manager the one others reach through
 * ZBLevelCore and hands its transform to the authored pools. OnDestroy withdraws it.
 */
#include "core/ZBGeneralPoolManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/serialize/Register.h"
#include "core/ZBLevelCore.h"

ZB_REGISTER_COMPONENT(ZBGeneralPoolManager);

void ZBGeneralPoolManager::Awake() {
    // The newest manager wins: a level scene loaded over a kept one replaces its pools.
    ZBGeneralPoolManager*& current = ZBLevelCore::Current().poolManager;
    if (current && current != this) engine::Destroy(current->gameObject());
    current = this;
    for (ZBTransformsPool& pool : ZBGeneralPools) pool.Init(transform());
}

void ZBGeneralPoolManager::OnDestroy() {
    ZBGeneralPoolManager*& current = ZBLevelCore::Current().poolManager;
    // A replaced manager can be destroyed after its successor's Awake; clearing without the check
    // would drop the successor.
    if (current == this) current = nullptr;
}

ZBTransformsPool* ZBGeneralPoolManager::GetPool(std::string_view poolName) {
    for (ZBTransformsPool& pool : ZBGeneralPools)
        if (pool.poolName == poolName) return &pool;
    for (ZBTransformsPool& pool : createdPools_)
        if (pool.poolName == poolName) return &pool;
    return nullptr;
}

ZBTransformsPool& ZBGeneralPoolManager::GetOrCreate(std::string_view poolName) {
    if (ZBTransformsPool* found = GetPool(poolName)) return *found;
    // The new pool gets only its name here; Init is not called on it.
    return createdPools_.emplace_back(std::string(poolName));
}

void ZBGeneralPoolManager::RecycleAll() {
    for (ZBTransformsPool& pool : ZBGeneralPools) pool.RecycleAll();
    for (ZBTransformsPool& pool : createdPools_) pool.RecycleAll();
}
