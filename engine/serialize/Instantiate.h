#pragma once

#include "engine/core/GameObject.h"

namespace engine {

// A copy of an object tree (a template or a live object). Without a parent it goes to the
// root of the active scene at the original's world pose; with one, it keeps the original's
// local pose unless worldPositionStays. Creation callbacks run when it lands active in a live scene.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
template <class T> T* Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false);

// Internal: the component of `copy` that stands where `component` stands in `original`.
Component* MatchingComponent(const GameObject& original, const Component& component, GameObject& copy);

template <class T> T* Instantiate(const T& component, Transform* parent, bool worldPositionStays) {
    GameObject* copy = Instantiate(*component.gameObject(), parent, worldPositionStays);
    return copy ? dynamic_cast<T*>(MatchingComponent(*component.gameObject(), component, *copy)) : nullptr;
}

}  // namespace engine
