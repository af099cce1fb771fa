#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

// The hits of one ray from the camera through the pointer, nearest first (ties by the
// colliders' creation order), gathered once and then only read: every test of a tap looks
// at the same ray, whatever other queries ran in between.
struct ZBPointerHits {
    static constexpr int kCapacity = 64;
    // A test reads at most this many hits on its own layers, as a list query of its own would.
    static constexpr int kPerTest = 10;

    engine::Ray ray;
    std::array<engine::RaycastHit, kCapacity> hits{};
    int count = 0;
    bool truncated = false;  // more than kCapacity colliders lay on the ray; the farthest are missing

    static bool OnLayers(const engine::RaycastHit& hit, int32_t layerMask) {
        return hit.collider && ((static_cast<uint32_t>(layerMask) >> (hit.collider->gameObject()->layer & 31)) & 1u);
    }
    // Each of the first kPerTest hits on the layers, nearest first, until visit returns true.
    template <class Visit> bool Find(int32_t layerMask, Visit&& visit) const {
        int seen = 0;
        for (int i = 0; i < count && seen < kPerTest; ++i) {
            const engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
            if (!OnLayers(hit, layerMask)) continue;
            ++seen;
            if (visit(hit)) return true;
        }
        return false;
    }
    // The nearest hit on the layers, or null.
    const engine::RaycastHit* First(int32_t layerMask) const {
        const engine::RaycastHit* first = nullptr;
        Find(layerMask, [&](const engine::RaycastHit& hit) {
            first = &hit;
            return true;
        });
        return first;
    }
    // Of the hits on the layers, those whose scene object carries a T: the components and
    // their hits, parallel. Whether there is one.
    template <class T>
    bool ObjetsOfType(std::vector<T*>& items, std::vector<engine::RaycastHit>& hitsOfType, int32_t layerMask) const {
        items.clear();
        hitsOfType.clear();
        Find(layerMask, [&](const engine::RaycastHit& hit) {
            if (T* item = hit.collider->gameObject()->template GetComponent<T>()) {
                items.push_back(item);
                hitsOfType.push_back(hit);
            }
            return false;
        });
        return !items.empty();
    }
};
