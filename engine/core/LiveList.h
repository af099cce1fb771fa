#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Scene;

// The components of one kind on the active objects of the live scenes, in the order a walk
// of the scenes gives: the active scene, then the persistent one; each root depth first, an
// object's components in their order before its children. The object model keeps it up to
// date as objects go live or leave, move, and gain or lose components, so that loops run
// every frame read it instead of walking the scenes. Disabled behaviours stay in it.
class LiveList {
public:
    using Accepts = bool (*)(Component&);
    // Filled from the live scenes at once. A list is never destroyed (components may outlive
    // static destructors); at most kMaxLists exist.
    explicit LiveList(Accepts accepts);
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

    const std::vector<Component*>& items() const { return items_; }
    // Moves with every change of the list's members or of their order: while it reads the same,
    // items() holds what it held.
    uint64_t changes() const { return changes_; }
    // Whether the component is in the list, so on an active object of a live scene when it
    // is of the kind: cheaper than climbing the parents.
    bool Contains(const Component& c) const { return (c.liveLists_ >> bit_) & 1u; }

    // Called by the object model, before any callback runs for the change.
    static void SubtreeLive(GameObject& root);  // root just became active in a live scene
    static void SubtreeLeft(GameObject& root);  // root just stopped being active
    static void Moved(GameObject& root);        // root, active, changed place in the walk
    static void SceneLive(Scene& scene);
    static void ComponentAdded(Component& component);
    static void ComponentRemoved(Component& component);
    // Leaves every list (a component destroyed while still in one).
    static void Drop(Component& component);

    // Whether a comes before b in the walk; both on objects of live scenes.
    static bool Before(const Component& a, const Component& b);

    static constexpr int kMaxLists = 8;

private:
    void Insert(const std::vector<Component*>& fresh);
    // Appends root's active components that are not yet in a list to each list's scratch.
    static void Collect(GameObject& root);
    void Add(GameObject& root, bool onlyRoot);

    Accepts accepts_;
    uint8_t bit_;
    uint64_t changes_ = 0;
    std::vector<Component*> items_;
};

// A LiveList of every component that is a T.
template <class T> class LiveListOf {
public:
    LiveListOf() : list_([](Component& c) { return ComponentCast<T>(&c) != nullptr; }) {}
    size_t size() const { return list_.items().size(); }
    T* operator[](size_t i) const { return static_cast<T*>(list_.items()[i]); }
    const std::vector<Component*>& items() const { return list_.items(); }
    uint64_t changes() const { return list_.changes(); }
    bool Contains(const T& item) const { return list_.Contains(item); }

private:
    LiveList list_;
};

}  // namespace engine
