/*
 * Flattens the scene into one entry list, depth first, and groups entry positions by concrete
 * component type. Find then reads only the matching groups. A Scope publishes such an index
 * through ZBLevelCore for as long as it lives.
 */
#include "core/ZBSceneIndex.h"

#include "core/ZBLevelCore.h"
#include "engine/core/Scene.h"

ZBSceneIndex::ZBSceneIndex(const std::vector<engine::Ref<engine::GameObject>>& roots)
    : version_(engine::GameObject::HierarchyVersion()) {
    for (const engine::Ref<engine::GameObject>& ref : roots) {
        const engine::GameObject* root = ref.Get();
        if (!root) continue;
        roots_.push_back(root);
        Walk(*root, static_cast<uint32_t>(roots_.size() - 1), root->activeInHierarchy());
    }
}

void ZBSceneIndex::Walk(const engine::GameObject& go, uint32_t root, bool active) {
    for (const auto& owned : go.components()) {
        engine::Component* c = owned.get();
        const uint32_t type = c->TypeIndex();
        if (type >= kindOfType_.size()) kindOfType_.resize(type + 1, 0);
        // The table stores kind + 1: the first type met is stored as 1 and read back as kinds_[0],
        // while 0 still means unseen.
        if (kindOfType_[type] == 0) {
            kinds_.push_back({c, {}});
            kindOfType_[type] = static_cast<uint32_t>(kinds_.size());
        }
        // Taken before the entry is appended, so the size is its index. Positions rise in walk
        // order, which lets Find restore that order by sorting.
        kinds_[kindOfType_[type] - 1].entries.push_back(static_cast<uint32_t>(entries_.size()));
        entries_.push_back({c, root, active});
    }
    for (const auto& child : go.children()) Walk(*child, root, active && child->activeSelf());
}

bool ZBSceneIndex::CoversActiveScene() const {
    const auto& live = engine::SceneManager::ActiveScene().roots();
    if (live.size() != roots_.size()) return false;
    for (size_t i = 0; i < live.size(); ++i)
        if (live[i].get() != roots_[i]) return false;
    return true;
}

ZBSceneIndex::Scope::Scope(const std::vector<engine::Ref<engine::GameObject>>& roots)
    : index_(roots), previous_(ZBLevelCore::Current().sceneIndex) {
    ZBLevelCore::Current().sceneIndex = &index_;
}

// Restoring the previous index lets scopes nest; they must close in reverse order of opening.
ZBSceneIndex::Scope::~Scope() { ZBLevelCore::Current().sceneIndex = previous_; }
