#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// A check over every scene built from a file, after its references are resolved: the game
// registers its board checks here. It adds errors that name the file.
using SceneCheck = std::function<void(Scene& scene, const std::string& file, std::vector<std::string>& errors)>;
// Returns true, so that a check can be registered by a static initialiser.
bool RegisterSceneCheck(SceneCheck check);
std::vector<SceneCheck>& SceneChecks();

}  // namespace engine
