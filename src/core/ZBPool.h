#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/serialize/Instantiate.h"

// Reusable instances of one template. A slot keeps its instance for the life of the pool;
// the pool only grows and never destroys what it made. Free slots form a stack, so the last
// slot freed is the first reused.
template <class T> class ZBPool {
public:
    struct Taken {
        int index = -1;
        T* instance = nullptr;
    };

    // A free instance as it was left (still inactive), or a new one as the template makes it;
    // callers place and activate it. With no free slot and no template: {-1, null}.
    Taken GetInstance(const T* poolTemplate) {
        while (!freeIndices_.empty()) {
            const int idx = freeIndices_.back();
            freeIndices_.pop_back();
            if (T* reused = instances_[static_cast<size_t>(idx)].Get()) return {idx, reused};
            // Destroyed behind the pool's back (a scene unload): refill the same slot so that
            // indices handed out earlier keep naming their slot.
            if (T* refill = Make(poolTemplate)) {
                instances_[static_cast<size_t>(idx)] = refill;
                return {idx, refill};
            }
            freeIndices_.push_back(idx);
            return {};
        }
        T* made = Make(poolTemplate);
        if (!made) return {};
        instances_.emplace_back(made);
        return {static_cast<int>(instances_.size()) - 1, made};
    }

    bool IsIndexFree(int idx) const {
        return std::find(freeIndices_.begin(), freeIndices_.end(), idx) != freeIndices_.end();
    }

    // Listing a slot twice would hand one instance to two users, so a free slot is not pushed
    // again; indices the pool never gave out are ignored.
    void FreeInstance(int index) {
        if (index < 0 || index >= Count() || IsIndexFree(index)) return;
        freeIndices_.push_back(index);
    }

    int Count() const { return static_cast<int>(instances_.size()); }
    // Null for a slot out of range or whose instance was destroyed elsewhere.
    T* InstanceAt(int index) const {
        return index >= 0 && index < Count() ? instances_[static_cast<size_t>(index)].Get() : nullptr;
    }
    const std::vector<engine::Ref<T>>& Instances() const { return instances_; }
    const std::vector<int>& FreeIndices() const { return freeIndices_; }

private:
    static T* Make(const T* poolTemplate) {
        // A scene object or a component; a component's copy is the matching one on the copied object.
        return poolTemplate ? engine::Instantiate(*poolTemplate) : nullptr;
    }

    std::vector<engine::Ref<T>> instances_;
    std::vector<int> freeIndices_;
};
