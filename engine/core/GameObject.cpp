/*
 * Builds scene objects, links them into the hierarchy and turns changes of activity into Lifecycle
 * calls. Parents own their children and a scene owns its roots, so scene and activity are found by
 * climbing parent links. Callbacks run only after the tree and flags are updated, since scripts
 * may look at both.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace engine {

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string_view name) {
    std::unique_ptr<GameObject> owned(new GameObject());
    owned->name = std::string(name);
    auto transform = std::make_unique<Transform>();
    // Set before Attach, which copies go->transform(); the other way round the transform's own
    // transform() would be null.
    owned->transform_ = transform.get();
    transform->Attach(owned.get());
    owned->components_.push_back(std::move(transform));
    return owned;
}

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    std::unique_ptr<GameObject> owned = CreateDetached(name);
    GameObject* go = owned.get();
    if (parent) {
        owned->LinkParent(parent->gameObject());
        owned->transform()->MarkChanged();  // its world pose is the parent's now
        parent->gameObject()->children_.push_back(std::move(owned));
    } else {
        SceneManager::ActiveScene().AddRoot(std::move(owned));
    }
    if (go->activeInHierarchy()) Lifecycle::Activated(*go);
    return go;
}

GameObject::~GameObject() {
    // Children first, so that no child outlives its parent's transform.
    children_.clear();
    components_.clear();
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go; go = go->parent_) {
        if (!go->activeSelf_) return false;
        // Only the root holds a scene, so a detached tree counts as inactive.
        if (!go->parent_) return go->scene_ && go->scene_->IsLive();
    }
    return false;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    HierarchyChanged();
    // Read before the flag changes: under an inactive parent both reads are false, and neither
    // callback runs.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    const bool isActive = activeInHierarchy();
    if (!wasActive && isActive) Lifecycle::Activated(*this);
    if (wasActive && !isActive) Lifecycle::Deactivated(*this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->Attach(this);
    // Owned before ComponentAdded, so a script's Awake can already find it with GetComponent.
    components_.push_back(std::move(component));
    HierarchyChanged();
    if (activeInHierarchy()) Lifecycle::ComponentAdded(*raw);
    return raw;
}

}  // namespace engine
