/*
 * Turns an object of the active scene into a slash-separated path of names and resolves such a
 * path back to the object. PathOf climbs from the object to its root, and Find walks down from the
 * scene's roots, one step per level. Both number equal names by sibling order from 0, so Step and
 * the suffix parsing in Find must change together. Nothing is cached: a path holds as long as the
 * names and sibling order on its way do.
 */
#include "player/ZBCommandObjects.h"

#include <memory>
#include <vector>

#include "engine/core/Scene.h"

namespace {

using Siblings = std::vector<std::unique_ptr<engine::GameObject>>;

// Gives null for a parentless object that is not among the active scene's roots, which PathOf
// turns into an empty path.
const Siblings* SiblingsOf(const engine::GameObject& object) {
    if (const engine::GameObject* parent = object.parentObject()) return &parent->children();
    const engine::Scene& scene = engine::SceneManager::ActiveScene();
    for (const auto& root : scene.roots())
        if (root.get() == &object) return &scene.roots();
    return nullptr;
}

// The first of equal names stays bare, the next ones become "Fence#1" and "Fence#2". A first
// sibling really named "A#1" becomes "A#1#0".
std::string Step(const engine::GameObject& object, const Siblings& siblings) {
    int same = 0;
    for (const auto& s : siblings) {
        if (s.get() == &object) break;
        if (s->name == object.name) ++same;
    }
    // A name with a '#' of its own always takes its index, so Find reads it back.
    if (same == 0 && object.name.find('#') == std::string::npos) return object.name;
    return object.name + "#" + std::to_string(same);
}

}  // namespace

std::string ZBCommandObjects::PathOf(const engine::GameObject* object) {
    std::string path;
    for (const engine::GameObject* at = object; at; at = at->parentObject()) {
        const Siblings* siblings = SiblingsOf(*at);
        // Only the topmost ancestor can fail here, so the steps gathered below it are dropped
        // rather than returned as a partial path.
        if (!siblings) return {};
        const std::string step = Step(*at, *siblings);
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

// An empty path never enters the loop and gives null.
engine::GameObject* ZBCommandObjects::Find(std::string_view path) {
    const Siblings* level = &engine::SceneManager::ActiveScene().roots();
    engine::GameObject* found = nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        int index = 0;
        // A name may hold '#' itself: only a trailing "#<digits>" counts.
        if (const size_t hash = step.rfind('#'); hash != std::string_view::npos && hash + 1 < step.size()) {
            bool digits = true;
            for (char c : step.substr(hash + 1)) digits = digits && c >= '0' && c <= '9';
            if (digits) {
                index = std::stoi(std::string(step.substr(hash + 1)));
                // Only the last suffix is cut: "A#1#0" looks for the name "A#1" at index 0.
                step = step.substr(0, hash);
            }
        }
        found = nullptr;
        // The index drops only on a name match, because && stops early. For "Fence#2" it passes
        // two fences and takes the third.
        for (const auto& s : *level)
            if (s->name == step && index-- == 0) {
                found = s.get();
                break;
            }
        if (!found) return nullptr;
        level = &found->children();
    }
    return found;
}
