/*
 * Owns the root objects of each scene and replaces the active scene. A load builds the new scene
 * completely before touching the current one; outside a frame it is activated at once, during a
 * frame it waits until ApplyPendingLoad. Activation tells the unload listeners, destroys the old
 * roots, installs the new scene, fills the live lists, and only then runs script callbacks and
 * load listeners.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/SceneLoader.h"

namespace engine {

// The name is the file name up to its first dot: "data/levels/lane.scene.json" gives "lane".
Scene::Scene(std::string path, bool live) : path_(std::move(path)), live_(live) {
    std::string_view n = path_;
    if (const size_t slash = n.find_last_of('/'); slash != std::string_view::npos) n.remove_prefix(slash + 1);
    if (const size_t dot = n.find('.'); dot != std::string_view::npos) n = n.substr(0, dot);
    name_ = std::string(n);
}

Scene::~Scene() { roots_.clear(); }

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    for (const auto& r : roots_) out.push_back(r.get());
}

// With a slash, the first part must equal a root's name and the rest is looked up below it; when
// several roots share that name, the next is tried if the path is not found under the first.
// Without a slash, any object may match by name, inactive ones included.
GameObject* Scene::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& r : roots_)
            if (r->name == rootName)
                if (Transform* t = r->transform()->Find(nameOrPath.substr(slash + 1))) return t->gameObject();
        return nullptr;
    }
    GameObject* found = nullptr;
    for (const auto& r : roots_) {
        r->VisitDepthFirst(true, [&](const GameObject& go) {
            if (go.name == nameOrPath) found = const_cast<GameObject*>(&go);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    for (const auto& r : roots_) {
        // Unlike Find, this walk leaves out inactive objects.
        r->VisitDepthFirst(false, [&](const GameObject& go) {
            if (go.tag == tag) found = const_cast<GameObject*>(&go);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject::HierarchyChanged();
    root->scene_ = this;
    root->LinkParent(nullptr);
    root->transform()->MarkChanged();
    roots_.push_back(std::move(root));
}

// Hands ownership to the caller, or returns null when the object is not a root of this scene.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
    // From the back: a scene tears down last root first, and what is spawned and destroyed
    // in play was added last; either way the erase moves nothing.
    auto it = std::find_if(roots_.rbegin(), roots_.rend(), [&](const auto& p) { return p.get() == root; });
    if (it == roots_.rend()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base lies one past its element: for the last of three roots it.base()
    // is index 3, and next(it).base() is the wanted index 2.
    roots_.erase(std::next(it).base());
    owned->scene_ = nullptr;
    GameObject::HierarchyChanged();
    return owned;
}

namespace {

struct SceneState {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("", true);
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad", true);
    std::unique_ptr<Scene> templates = std::make_unique<Scene>("Templates", false);
    std::unique_ptr<Scene> pending;
    std::string lastPath;
    std::vector<std::function<void(Scene&)>> unloaded;
    std::vector<std::function<void(Scene&)>> loaded;
};

SceneState& State() {
    static SceneState* state = new SceneState();  // outlives static destructors that still hold objects
    return *state;
}

// Last root first, so that each root taken is the scene's last and each subtree leaving the
// live lists is their last block: a scene's teardown stays linear in its objects.
void DestroyRoots(Scene& scene) {
    // Handles in a separate vector, because destroying roots changes the scene's own list, and a
    // root that dies before its turn then reads as null.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(scene.roots().size());
    for (const auto& r : scene.roots()) roots.emplace_back(r.get());
    for (auto r = roots.rbegin(); r != roots.rend(); ++r) Lifecycle::DestroyNow(r->Get());
}

}  // namespace

// On failure the current scene stays as it is and the errors are returned. During a frame, ok
// means built and waiting, not yet active.
SceneManager::LoadResult SceneManager::LoadScene(std::string_view path) {
    LoadResult result;
    std::unique_ptr<Scene> scene = BuildSceneFromFile(path, result.errors);
    if (!scene) return result;
    result.ok = true;
    Log::Info("Scene loaded: " + std::string(path));
    if (Lifecycle::InFrame())
        State().pending = std::move(scene);
    else
        Activate(std::move(scene));
    return result;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    SceneState& s = State();
    // Listeners run first, while the old scene's objects still exist.
    for (auto& listener : s.unloaded) listener(*s.active);
    DestroyRoots(*s.active);
    // Read before the next line frees the old scene.
    s.lastPath = s.active->path();
    s.active = std::move(scene);
    s.active->live_ = true;
    GameObject::HierarchyChanged();
    // The lists hold the whole scene before the first callback, so a script reading one sees
    // objects whose own turn has not come.
    LiveList::SceneLive(*s.active);
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : s.active->roots()) roots.emplace_back(r.get());
    // Callbacks of an earlier root may destroy or deactivate a later one, so each is checked again
    // at its turn.
    for (const Ref<GameObject>& r : roots)
        if (GameObject* go = r.Get(); go && go->activeInHierarchy()) Lifecycle::Activated(*go);
    for (auto& listener : s.loaded) listener(*s.active);
}

Scene& SceneManager::ActiveScene() { return *State().active; }
const std::string& SceneManager::LastScenePath() { return State().lastPath; }
Scene& SceneManager::PersistentScene() { return *State().persistent; }
Scene& SceneManager::TemplateStore() { return *State().templates; }

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parentObject()) {
        Log::Warning("DontDestroyOnLoad only works on root objects", object);
        return;
    }
    Scene* from = object->scene();
    if (!from || from == &PersistentScene()) return;
    // TakeRoot clears the object's scene and gives up ownership before AddRoot sets the new scene,
    // so the object has one owner throughout.
    PersistentScene().AddRoot(from->TakeRoot(object));
    // The object now comes after everything in the active scene, so its components must change
    // place in the live lists.
    LiveList::Moved(*object);
}

void SceneManager::ApplyPendingLoad() {
    // The move empties pending before Activate's body runs, so a load requested by a callback
    // during the frame is kept for the next call.
    if (State().pending) Activate(std::move(State().pending));
}

bool SceneManager::HasPendingLoad() { return State().pending != nullptr; }

void SceneManager::AddSceneUnloadedListener(std::function<void(Scene&)> listener) {
    State().unloaded.push_back(std::move(listener));
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    State().loaded.push_back(std::move(listener));
}

// Unload listeners hear of the active scene only, and registered listeners stay. The persistent
// scene is emptied but remains the same object, while the active and template scenes are replaced.
void SceneManager::Reset() {
    SceneState& s = State();
    s.pending.reset();
    for (auto& listener : s.unloaded) listener(*s.active);
    DestroyRoots(*s.active);
    DestroyRoots(*s.persistent);
    s.active = std::make_unique<Scene>("", true);
    s.templates = std::make_unique<Scene>("Templates", false);
    s.lastPath.clear();
    RoutineScheduler::Clear();
}

}  // namespace engine
