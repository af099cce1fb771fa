#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Small helpers on the registry's lists of handles (ZBLevelContext::List), shared by the
// registry's life cycle and its lookups.
namespace registry {

template <class T>
using List = std::vector<engine::Ref<T>>;

// Calls f on every live entry, in order.
template <class T, class F>
void Each(const List<T>& list, F&& f) {
    for (const engine::Ref<T>& ref : list)
        if (T* item = ref.Get()) f(*item);
}

inline bool ActiveInHierarchy(const engine::Component& c) { return c.gameObject()->activeInHierarchy(); }

template <class T>
bool AddUnique(List<T>& list, T* item) {
    if (!item) return false;
    for (const auto& ref : list)
        if (ref.Get() == item) return false;
    list.emplace_back(item);
    return true;
}

template <class T>
void RemoveItem(List<T>& list, T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == item; }),
               list.end());
}

}  // namespace registry
