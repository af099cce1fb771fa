#pragma once

#include <string>

#include "core/ZBPool.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"

// A named pool of copies of one template object. Only the name, the start size and the
// template are data; the slots are made at play time.
class ZBTransformsPool : public ZBPool<engine::Transform> {
public:
    std::string poolName = "EmptyPool";
    int startPoolSize = 0;
    engine::Ref<engine::Transform> poolTemplate;

    ZBTransformsPool() = default;
    explicit ZBTransformsPool(std::string name) : poolName(std::move(name)) {}

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, poolName);
        ZB_FIELD(v, startPoolSize);
        ZB_FIELD(v, poolTemplate);
    }

    // Prepares startPoolSize instances under parent (the pool manager's object; null leaves
    // them where they were made), then frees them all. Free instances are taken first, so
    // calling it again on a filled pool makes nothing new.
    void Init(engine::Transform* parent);
    void RecycleAll();
    // Hides the object and frees its slot; an object from elsewhere is only hidden.
    void Recycle(engine::Transform* objectToRecycle);
    // Frees the slot unless it is already free, and leaves the object as it is (for objects
    // that hid themselves).
    void RecycleIfNeeded(engine::Transform* objectToRecycle);
    int GetPoolIdx(const engine::Transform* poolObject) const;
    // A free instance, or a new one when the pool is exhausted (left at the scene root, not
    // under the pool manager). Null when there is neither a free slot nor a template.
    engine::Transform* GetFreeInstance();
};
