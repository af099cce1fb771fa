#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

// A level object as a command names it: its path of names from the level scene's root,
// "Board/Fences/Fence#2" for the third sibling of that name. The path depends on the scene
// alone, not on the camera, the screen or the order objects were made in.
namespace ZBCommandObjects {

// Empty for null or an object outside the active scene.
std::string PathOf(const engine::GameObject* object);
// The object at the path in the active scene, or null.
engine::GameObject* Find(std::string_view path);

template <class T> T* FindComponent(std::string_view path);

}  // namespace ZBCommandObjects

#include "engine/core/GameObject.h"

template <class T> T* ZBCommandObjects::FindComponent(std::string_view path) {
    engine::GameObject* go = path.empty() ? nullptr : Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}
