/*
 * Keeps copies of one template transform for reuse and finds them again by slot index. Init takes
 * the starting instances and frees them together; afterwards callers take one with GetFreeInstance
 * and give it back through Recycle or RecycleIfNeeded.
 */
#include "core/ZBTransformsPool.h"

#include "core/ZBDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"

void ZBTransformsPool::Init(engine::Transform* parent) {
    if (startPoolSize > 0 && !poolTemplate && Count() < startPoolSize)
        ZBDebug::New("ZBTransformsPool")
            .Warn("pool \"" + poolName + "\" has no template; it starts with " + std::to_string(Count()) + " of its " +
                  std::to_string(startPoolSize) + " instances");
    // Instances stay taken until the loop ends. Freeing each one at once would hand the same slot
    // out again, and the pool would not grow to its start size.
    for (int i = 0; i < startPoolSize; ++i) {
        const Taken taken = GetInstance(poolTemplate.Get());
        if (!taken.instance) break;
        if (parent) taken.instance->SetParent(parent);
    }
    RecycleAll();
}

void ZBTransformsPool::RecycleAll() {
    for (int i = 0; i < Count(); ++i) Recycle(InstanceAt(i));
}

void ZBTransformsPool::Recycle(engine::Transform* objectToRecycle) {
    if (!objectToRecycle) return;
    objectToRecycle->gameObject()->SetActive(false);
    // The index is -1 for an object from elsewhere, which FreeInstance has to ignore.
    FreeInstance(GetPoolIdx(objectToRecycle));
}

void ZBTransformsPool::RecycleIfNeeded(engine::Transform* objectToRecycle) {
    const int idx = GetPoolIdx(objectToRecycle);
    if (idx >= 0 && !IsIndexFree(idx)) FreeInstance(idx);
}

int ZBTransformsPool::GetPoolIdx(const engine::Transform* poolObject) const {
    if (!poolObject) return -1;
    for (int i = 0; i < Count(); ++i)
        if (InstanceAt(i) == poolObject) return i;
    return -1;
}

engine::Transform* ZBTransformsPool::GetFreeInstance() { return GetInstance(poolTemplate.Get()).instance; }
