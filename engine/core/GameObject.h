#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Slab.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: a name, a layer, a tag, an active flag, a transform and components.
// It owns its components and its children; its scene owns the roots.
class GameObject final : public Object {
public:
    ZB_SLAB_ALLOCATED(GameObject)
    static constexpr std::string_view kTypeName = "GameObject";

    // A new active object at the root of the active scene, or under a parent.
    static GameObject* Create(std::string_view name, Transform* parent = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and in a live scene.
    bool activeInHierarchy() const;
    // Active itself and in every ancestor, whether or not its scene is live yet (a scene being
    // checked before it is loaded).
    bool activeInTree() const {
        for (const GameObject* go = this; go; go = go->parent_)
            if (!go->activeSelf_) return false;
        return true;
    }
    void SetActive(bool value);

    int layer = 0;  // 0 to 31
    std::string tag = "Untagged";
    bool isStatic = false;
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Adds a component of a concrete type; creation callbacks run when the object is live and active.
    template <class T> T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Self only, in the order the components were added.
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    // Self first, then descendants depth first in child order. Inactive objects are
    // skipped unless includeInactive; the object itself always counts for GetComponentInChildren
    // when it is active.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        VisitDepthFirst(includeInactive, [&](const GameObject& go) {
            go.GetComponents(out);
            return true;
        });
    }
    // Self, then each ancestor up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->parent_) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    GameObject* parentObject() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // Changes whenever an object may have changed place, activity or components anywhere: a
    // cache of a lookup over the hierarchy (a collider's body) is good while it holds.
    static uint32_t HierarchyVersion() { return hierarchyVersion_; }

    // Marks the object for destruction at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Visits this object and its descendants depth first; the visitor returns false to stop.
    // Inactive objects and their subtrees are skipped unless includeInactive.
    template <class F> bool VisitDepthFirst(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        return VisitBelowActive(includeInactive, visit);
    }

private:
    // Below an object known to be active a child is active exactly when it is active itself:
    // asking each one for activeInHierarchy would climb the whole chain again, which costs the
    // square of the depth on every walk.
    template <class F> bool VisitBelowActive(bool includeInactive, F& visit) const {
        if (!visit(*this)) return false;
        for (size_t i = 0; i < children_.size(); ++i) {
            const GameObject& child = *children_[i];
            if (!includeInactive && !child.activeSelf_) continue;
            if (!child.VisitBelowActive(includeInactive, visit)) return false;
        }
        return true;
    }

    friend class Transform;
    friend class Scene;
    friend class Lifecycle;
    friend class SceneManager;
    friend class ObjectTreeReader;
    GameObject() = default;
    // A detached object with its transform; the tree reader places it.
    static std::unique_ptr<GameObject> CreateDetached(std::string_view name);
    static void HierarchyChanged() { ++hierarchyVersion_; }
    // Every change of parent goes through here, so the transform's link stays the same.
    void LinkParent(GameObject* parent) {
        parent_ = parent;
        transform_->parent_ = parent ? parent->transform_ : nullptr;
    }
    static inline uint32_t hierarchyVersion_ = 1;

    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T> void Component::GetComponents(std::vector<T*>& out) const { gameObject_->GetComponents(out); }
template <class T> void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    gameObject_->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
