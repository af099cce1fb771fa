#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// A set of root objects. Only live scenes (the active one and the persistent one)
// run their objects' callbacks; a scene being built and the template store do not.
class Scene {
public:
    Scene(std::string path, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& path() const { return path_; }
    // The file name without folders and extension.
    const std::string& name() const { return name_; }
    bool IsLive() const { return live_; }

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    void GetRootGameObjects(std::vector<GameObject*>& out) const;

    // Every T in the scene, root by root in file order, each root depth first.
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : roots_)
            root->GetComponentsInChildren(out, includeInactive);
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // The first object with this name, depth first; "a/b" walks a path from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;

    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);

private:
    friend class SceneManager;
    std::string path_;
    std::string name_;
    bool live_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Scenes are loaded by path relative to the data folder ("scenes/Startup"); one at a time.
class SceneManager {
public:
    struct LoadResult {
        bool ok = false;
        std::vector<std::string> errors;  // each names the file and the field's path
    };

    // Builds the scene now (errors are known at once and keep the current scene); it
    // replaces the active scene immediately outside a frame, or at the end of the
    // current frame when called from inside one.
    static LoadResult LoadScene(std::string_view path);

    static Scene& ActiveScene();
    static const std::string& ActiveScenePath() { return ActiveScene().path(); }
    // The path of the scene that was active before the last load; empty at first.
    static const std::string& LastScenePath();

    // Objects kept across scene loads live here.
    static Scene& PersistentScene();
    static void DontDestroyOnLoad(GameObject* object);

    // Holds loaded templates; never live, so templates get no callbacks.
    static Scene& TemplateStore();

    // Applies a load requested during a frame. Called by the frame loop.
    static void ApplyPendingLoad();
    static bool HasPendingLoad();

    // Called before a scene's objects are destroyed, and after a new scene became active.
    static void AddSceneUnloadedListener(std::function<void(Scene&)> listener);
    static void AddSceneLoadedListener(std::function<void(Scene&)> listener);

    // Destroys every scene, persistent and template objects included (tests, shutdown).
    static void Reset();

    template <class T> static T* FindObjectOfType(bool includeInactive = false) {
        if (T* t = ActiveScene().FindObjectOfType<T>(includeInactive)) return t;
        return PersistentScene().FindObjectOfType<T>(includeInactive);
    }
    template <class T> static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
        ActiveScene().FindObjectsOfType(out, includeInactive);
        PersistentScene().FindObjectsOfType(out, includeInactive);
    }

private:
    static void Activate(std::unique_ptr<Scene> scene);
};

// Deferred destruction: at the end of the current frame (at once outside a frame).
void Destroy(Object* object);
// Destruction now: callbacks run, handles read null on return.
void DestroyImmediate(Object* object);

}  // namespace engine
