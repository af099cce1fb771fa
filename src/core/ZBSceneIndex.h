#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// One walk of the cached scene roots that answers many lookups by type, in the order separate
// walks would give, while the hierarchy stands still: a level's start looks some sixty kinds
// of component up, and a walk of the whole scene for each was a tenth of a level's load.
// ZBUtils::FindAllComponents and FindAllComponentsInScene read it while a Scope is open and
// nothing has moved, come, gone or changed its activity since the walk; else they walk.
class ZBSceneIndex {
public:
    explicit ZBSceneIndex(const std::vector<engine::Ref<engine::GameObject>>& roots);

    bool Fresh() const { return version_ == engine::GameObject::HierarchyVersion(); }
    // Whether the walk's roots are the active scene's roots now.
    bool CoversActiveScene() const;

    // As ZBUtils::FindAllComponents (skipHeldInactiveRoots) or FindAllComponentsInScene.
    template <class T> void Find(std::vector<T*>& out, bool includeInactive, bool skipHeldInactiveRoots) const {
        std::vector<uint32_t>& picked = scratch_;
        picked.clear();
        size_t kinds = 0;
        for (const Kind& k : kinds_) {
            if (!engine::ComponentCast<T>(k.sample)) continue;
            picked.insert(picked.end(), k.entries.begin(), k.entries.end());
            ++kinds;
        }
        if (kinds > 1) std::sort(picked.begin(), picked.end());
        for (uint32_t i : picked) {
            const Entry& e = entries_[i];
            if (!includeInactive && !e.active) continue;
            const engine::GameObject* root = roots_[e.root];
            if (skipHeldInactiveRoots && !root->activeSelf() && root->GetComponent<T>()) continue;
            out.push_back(engine::ComponentCast<T>(e.component));
        }
    }

    // Makes an index of the roots the one the lookups read, for the scope's lifetime.
    class Scope;

private:
    struct Entry {
        engine::Component* component;
        uint32_t root;
        bool active;  // active in the hierarchy: a walk without inactive objects reaches it
    };
    // The components of one concrete type, in walk order; a cast answers alike for all of them.
    struct Kind {
        engine::Component* sample;
        std::vector<uint32_t> entries;
    };
    void Walk(const engine::GameObject& go, uint32_t root, bool active);

    std::vector<Entry> entries_;
    std::vector<const engine::GameObject*> roots_;
    std::vector<Kind> kinds_;
    std::vector<uint32_t> kindOfType_;  // a component's TypeIndex to its kind + 1; 0 for none yet
    uint32_t version_ = 0;
    mutable std::vector<uint32_t> scratch_;
};

class ZBSceneIndex::Scope {
public:
    explicit Scope(const std::vector<engine::Ref<engine::GameObject>>& roots);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    ZBSceneIndex index_;
    const ZBSceneIndex* previous_;
};
