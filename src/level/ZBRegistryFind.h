#pragma once

#include <vector>

#include "core/ZBUtils.h"
#include "level/ZBWorldManager.h"

// The registry's finds by component type, shared by the files its lookups are split over: each
// type found instantiates the scene walk again, about a fifth of a second of compile a type.
namespace registry {

template <class T>
ZBWorldManager::List<T> Found(std::vector<T*> components) {
    ZBWorldManager::List<T> out;
    out.reserve(components.size());
    for (T* c : components) out.emplace_back(c);
    return out;
}
// Components below the cached roots, inactive objects included or not.
template <class T>
ZBWorldManager::List<T> FindAll(bool includeInactive) {
    return Found(ZBUtils::FindAllComponents<T>(includeInactive));
}
// Read afresh from the active scene, inactive objects included.
template <class T>
ZBWorldManager::List<T> FindInScene() {
    return Found(ZBUtils::FindAllComponentsInScene<T>());
}

// The hazards' lists, read afresh from the scene (ZBWorldManagerHazards.cpp).
void FindHazards(ZBLevelContext& level);
// The first half of the level objects' lists, below the cached roots (ZBWorldManagerObjects.cpp);
// the rest follow in GetAllReferences, in the same order as ever.
void FindLevelObjects(ZBLevelContext& level);

}  // namespace registry
