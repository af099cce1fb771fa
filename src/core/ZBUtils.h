#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Comparisions.h"
#include "core/ZBArray.h"
#include "core/ZBSceneIndex.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/serialize/Instantiate.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

class ZBUtils {
public:
    // --- Assets and singletons ---------------------------------------------------------

    // The data asset in the cache, else loaded by name and cached. Null, with an error,
    // when there is no such asset.
    template <class T> static T* GetAsset(T*& cache, std::string_view name) {
        if (cache) return cache;
        cache = engine::Resources::Load<T>(name);
        if (!cache) LogNotFound(T::kTypeName, name);
        return cache;
    }
    // Preferred: a handle cache reads null again once the resources are cleared, instead
    // of dangling.
    template <class T> static T* GetAsset(engine::Ref<T>& cache, std::string_view name) {
        if (T* cached = cache.Get()) return cached;
        T* loaded = engine::Resources::Load<T>(name);
        if (!loaded) LogNotFound(T::kTypeName, name);
        cache = loaded;
        return loaded;
    }

    // The persistent instance of a manager component: made once from the template of that
    // name and kept across scene loads. The cache is a handle so that a destroyed
    // singleton reads as null (and is made again) rather than dangling.
    template <class T> static T* GetInstance(engine::Ref<T>& cache, std::string_view name) {
        if (!GameIsRunning()) {
            LogNotRunning();
            return nullptr;
        }
        if (T* cached = cache.Get()) return cached;
        const engine::GameObject* source = engine::Resources::LoadTemplate(name);
        const T* prototype = source ? source->GetComponent<T>() : nullptr;
        if (!prototype) {
            LogNotFound(T::kTypeName, name);
            return nullptr;
        }
        T* instance = engine::Instantiate(*prototype);
        if (!instance) return nullptr;
        cache = instance;
        engine::SceneManager::DontDestroyOnLoad(instance->gameObject());
        return instance;
    }

    // --- Scene searches ----------------------------------------------------------------

    // Root objects of the active scene at the last RefreshRootObjects; valid until the
    // next scene load (handles, so a root destroyed since reads as null and is skipped).
    static std::vector<engine::Ref<engine::GameObject>>& SceneObjects();  // the current level's (ZBLevelContext)

    static void RefreshRootObjects();
    // The open scene index when the hierarchy is as it walked it, else null.
    static const ZBSceneIndex* FreshSceneIndex();

    // Every T under the cached roots, root by root, each depth first. An inactive root
    // that carries a T itself is skipped whole, even with includeInactive.
    // Appends straight into the result, so no list is made per root.
    template <class T> static std::vector<T*> FindAllComponents(bool includeInactive) {
        std::vector<T*> found;
        if (const ZBSceneIndex* index = FreshSceneIndex()) {
            index->Find(found, includeInactive, true);
            return found;
        }
        for (const engine::Ref<engine::GameObject>& ref : SceneObjects()) {
            const engine::GameObject* root = ref.Get();
            if (!root) continue;
            if (!root->activeSelf() && root->GetComponent<T>()) continue;
            root->GetComponentsInChildren(found, includeInactive);
        }
        return found;
    }

    // Every T in the active scene, inactive included, from its roots as they are now.
    template <class T> static std::vector<T*> FindAllComponentsInScene() {
        std::vector<T*> found;
        if (const ZBSceneIndex* index = FreshSceneIndex(); index && index->CoversActiveScene()) {
            index->Find(found, true, false);
            return found;
        }
        engine::SceneManager::ActiveScene().FindObjectsOfType(found, true);
        return found;
    }

    // A T on the component's own object, then (includeChilds) on each direct child in
    // order, then (includeParent) on the direct parent. Nothing deeper or higher.
    template <class T>
    static bool TryGetComponent(const engine::Component& component, T*& found, bool includeChilds = false,
                                bool includeParent = false) {
        const engine::GameObject* self = component.gameObject();
        found = self->GetComponent<T>();
        if (found) return true;
        if (includeChilds) {
            for (const auto& child : self->children())
                if ((found = child->GetComponent<T>())) return true;
        }
        if (includeParent && self->parentObject()) {
            found = self->parentObject()->GetComponent<T>();
            if (found) return true;
        }
        found = nullptr;
        return false;
    }

    // --- Arrays ------------------------------------------------------------------------

    template <class T> static void GrowArray(std::vector<T>& array, int size) { ZBArray::Grow(array, size); }
    template <class T> static void ResizeArray(std::vector<T>& array, int size) { ZBArray::Resize(array, size); }

    // In place, with the engine's shared generator (never the level's seeded one): a
    // shuffle is presentation, and drawing here would desync replays. Draws length - 1 times.
    template <class T> static std::vector<T>& Shuffle(std::vector<T>& items) {
        const int n = static_cast<int>(items.size());
        for (int i = 0; i + 1 < n; ++i) {
            const int j = engine::Random::Range(i, n);
            std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
        }
        return items;
    }

    // --- Small helpers -----------------------------------------------------------------

    // Not clamped: values outside the original range map outside the new one.
    static float Remap(float value, float originalBottom, float originalTop, float newBottom, float newTop);

    // False for an unknown kind.
    template <class T> static bool Compare(Comparisions compareType, const T& first, const T& second) {
        switch (compareType) {
            case Comparisions::Equals: return first == second;
            case Comparisions::GreaterThan: return first > second;
            case Comparisions::LessThan: return first < second;
            case Comparisions::GreaterOrEqualThan: return first >= second;
            case Comparisions::LessOrEqualThan: return first <= second;
            case Comparisions::isDiferentThan: return first != second;
        }
        return false;
    }
    // Empty for an unknown kind.
    static std::string_view GetLabel(Comparisions compareType);

    // Turns about the vertical axis: Right maps forward to right, Left forward to left.
    static engine::Vector3 Right(const engine::Vector3& v) { return {v.z, v.y, -v.x}; }
    static engine::Vector3 Left(const engine::Vector3& v) { return {-v.z, v.y, v.x}; }
    static engine::Vector3 Back(const engine::Vector3& v) { return {-v.x, -v.y, -v.z}; }

    // A horizontal fill bar: the x of the upper anchor (0 empty, 1 full, not clamped); y is kept.
    static void SetRightAnchor(engine::ui::RectTransform* rect, float amount);

    // "  golden axe of doom " -> "Golden.Axe.Of.Doom": trimmed, title case (words in all
    // capitals kept), blanks to dots, then RemoveSpecialCharacters.
    static std::string CreateIDBaseOnName(std::string_view name);
    // Keeps A-Z, a-z, 0-9, '.' and '_'; warns once per dropped character.
    static std::string RemoveSpecialCharacters(std::string_view text);

    // "Root/Child/Leaf".
    static std::string GetObjectPath(const engine::GameObject* object);

    // Deferred destroy of every child.
    static void RemoveChildren(engine::Transform* transform);
    // Immediate destroy of every child. allowDestroyingAssets only matters to editor tools
    // that rebuild art; children here are never shared assets.
    static void DestroyImmediateChildren(engine::Transform* transform, bool allowDestroyingAssets);

    // The static flag on the object and, with includeChildren, on its active descendants.
    static void SetEditorFlagStatic(engine::GameObject* object, bool staticValue, bool includeChildren);

    // Editor hooks; nothing to do in the game.
    static void SetDirty(engine::Object*) {}
    static void LogOnSelected(engine::GameObject*, std::string_view /*message*/, engine::Object* /*context*/) {}

    // True inside the editor's isolated template stage: the root's scene is named like the root.
    static bool IsEditingTemplate(const engine::GameObject* object);

private:
    static bool GameIsRunning();
    static void LogNotRunning();
    static void LogNotFound(std::string_view typeName, std::string_view name);
};
