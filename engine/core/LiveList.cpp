#include "engine/core/LiveList.h"

#include <cstdio>
#include <cstdlib>

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

struct ListsState {
    LiveList* lists[LiveList::kMaxLists] = {};
    int count = 0;
    std::vector<Component*> fresh[LiveList::kMaxLists];  // scratch of SubtreeLive
};

ListsState& Lists() {
    static ListsState* state = new ListsState();  // outlives static destructors that still free components
    return *state;
}

// Whether a comes before b in list, both in it. From the back: what is added goes last,
// and is compared with what was added just before.
template <class List, class P>
bool EarlierIn(const List& list, const P* a, const P* b) {
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].get() == b) return true;
        if (list[i].get() == a) return false;
    }
    return false;
}

int Depth(const GameObject* go) {
    int depth = 0;
    for (; go->parentObject(); go = go->parentObject()) ++depth;
    return depth;
}

int SceneRank(const Scene* scene) {
    return scene == &SceneManager::ActiveScene() ? 0 : scene == &SceneManager::PersistentScene() ? 1 : 2;
}

}  // namespace

LiveList::LiveList(Accepts accepts) : accepts_(accepts) {
    ListsState& s = Lists();
    // Each list is one bit of Component::liveLists_: a ninth would write past the table, so
    // every build stops here with the reason rather than corrupt memory.
    if (s.count >= kMaxLists) {
        std::fprintf(stderr, "fatal: more than %d live lists; share one (see LiveList.h)\n", kMaxLists);
        std::abort();
    }
    bit_ = static_cast<uint8_t>(s.count);
    s.lists[s.count++] = this;
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
        for (const auto& root : scene->roots())
            root->VisitDepthFirst(false, [&](const GameObject& go) {
                for (const auto& c : go.components())
                    if (accepts_(*c)) {
                        c->liveLists_ |= static_cast<uint8_t>(1u << bit_);
                        items_.push_back(c.get());
                    }
                return true;
            });
}

bool LiveList::Before(const Component& a, const Component& b) {
    const GameObject* ga = a.gameObject();
    const GameObject* gb = b.gameObject();
    if (ga == gb) return EarlierIn(ga->components(), &a, &b);
    // Climb to the children of the closest common ancestor; an ancestor comes first.
    int da = Depth(ga), db = Depth(gb);
    for (; da > db; --da) ga = ga->parentObject();
    for (; db > da; --db) gb = gb->parentObject();
    if (ga == a.gameObject() && ga == gb) return true;   // a's object is an ancestor of b's
    if (gb == b.gameObject() && ga == gb) return false;  // and the other way
    while (ga->parentObject() != gb->parentObject()) {
        ga = ga->parentObject();
        gb = gb->parentObject();
    }
    if (const GameObject* parent = ga->parentObject()) return EarlierIn(parent->children(), ga, gb);
    const Scene* sa = ga->scene();
    const Scene* sb = gb->scene();
    if (sa != sb) return SceneRank(sa) < SceneRank(sb);
    return sa && EarlierIn(sa->roots(), ga, gb);
}

// fresh is in walk order and holds none of the items.
void LiveList::Insert(const std::vector<Component*>& fresh) {
    ++changes_;
    size_t pos = 0;
    for (Component* c : fresh) {
        // Everything before pos comes before c. What is added most often goes last; and a
        // subtree's items form one block, so c usually goes right after the previous one;
        // otherwise search the rest.
        if (c == fresh.front() && (items_.empty() || Before(*items_.back(), *c)))
            pos = items_.size();
        else if (pos < items_.size() && Before(*items_[pos], *c))
            pos = static_cast<size_t>(
                std::lower_bound(items_.begin() + static_cast<std::ptrdiff_t>(pos) + 1, items_.end(), c,
                                 [](const Component* e, const Component* x) { return Before(*e, *x); }) -
                items_.begin());
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), c);
        c->liveLists_ |= static_cast<uint8_t>(1u << bit_);
        ++pos;
    }
}

void LiveList::Collect(GameObject& root) {
    ListsState& s = Lists();
    root.VisitDepthFirst(false, [&](const GameObject& go) {
        for (const auto& c : go.components())
            for (int i = 0; i < s.count; ++i) {
                const LiveList& list = *s.lists[i];
                if (!(c->liveLists_ & (1u << list.bit_)) && list.accepts_(*c)) s.fresh[i].push_back(c.get());
            }
        return true;
    });
}

void LiveList::SubtreeLive(GameObject& root) {
    ListsState& s = Lists();
    if (s.count == 0) return;
    for (int i = 0; i < s.count; ++i) s.fresh[i].clear();
    Collect(root);
    for (int i = 0; i < s.count; ++i)
        if (!s.fresh[i].empty()) s.lists[i]->Insert(s.fresh[i]);
}

void LiveList::SubtreeLeft(GameObject& root) {
    ListsState& s = Lists();
    size_t leaving[kMaxLists] = {};
    root.VisitDepthFirst(true, [&](const GameObject& go) {
        for (const auto& c : go.components()) {
            for (int i = 0; i < s.count; ++i) leaving[i] += (c->liveLists_ >> s.lists[i]->bit_) & 1u;
            c->liveLists_ = 0;
        }
        return true;
    });
    for (int i = 0; i < s.count; ++i) {
        if (leaving[i] == 0) continue;
        ++s.lists[i]->changes_;
        auto& items = s.lists[i]->items_;
        const unsigned bit = 1u << s.lists[i]->bit_;
        const auto gone = [bit](const Component* c) { return !(c->liveLists_ & bit); };
        // A subtree's items are one block. Found from the back, it costs what follows it: in a
        // scene's teardown, last root first, next to nothing.
        auto end = std::find_if(items.rbegin(), items.rend(), gone).base();
        auto begin = end;
        while (begin != items.begin() && gone(*std::prev(begin))) --begin;
        if (static_cast<size_t>(end - begin) == leaving[i])
            items.erase(begin, end);
        else
            std::erase_if(items, gone);
    }
}

void LiveList::Moved(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    SubtreeLeft(root);
    SubtreeLive(root);
}

void LiveList::SceneLive(Scene& scene) {
    // One insertion for the whole scene: root by root, each would be placed by comparing it
    // with the one before, a walk of the roots each time.
    ListsState& s = Lists();
    if (s.count == 0) return;
    for (int i = 0; i < s.count; ++i) s.fresh[i].clear();
    for (const auto& root : scene.roots()) Collect(*root);
    for (int i = 0; i < s.count; ++i)
        if (!s.fresh[i].empty()) s.lists[i]->Insert(s.fresh[i]);
}

void LiveList::ComponentAdded(Component& component) {
    ListsState& s = Lists();
    if (!component.gameObject() || !component.gameObject()->activeInHierarchy()) return;
    for (int i = 0; i < s.count; ++i) {
        LiveList& list = *s.lists[i];
        if (!(component.liveLists_ & (1u << list.bit_)) && list.accepts_(component)) {
            s.fresh[i].assign(1, &component);
            list.Insert(s.fresh[i]);
        }
    }
}

void LiveList::ComponentRemoved(Component& component) { Drop(component); }

void LiveList::Drop(Component& component) {
    ListsState& s = Lists();
    for (int i = 0; i < s.count && component.liveLists_; ++i) {
        LiveList& list = *s.lists[i];
        const unsigned bit = 1u << list.bit_;
        if (!(component.liveLists_ & bit)) continue;
        if (auto it = std::find(list.items_.begin(), list.items_.end(), &component); it != list.items_.end()) {
            list.items_.erase(it);
            ++list.changes_;
        }
        component.liveLists_ = static_cast<uint8_t>(component.liveLists_ & ~bit);
    }
}

}  // namespace engine
