#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Script.h"

namespace engine {
namespace {

struct LifecycleState {
    bool inFrame = false;
    std::vector<Ref<Object>> destroyQueue;
    // This frame's scripts, taken from the live list as the frame begins: those still to start,
    // and those with an Update, a LateUpdate. Reused every frame, so a frame allocates nothing.
    std::vector<Ref<Script>> frameStarts, frameUpdates, frameLateUpdates;
    // The live list's changes() the three were taken at: while it holds, they are last frame's,
    // less what has started or turned out to have no Update or LateUpdate since.
    uint64_t framesTakenAt = ~uint64_t{0};
    LiveListOf<Script>* liveScripts = new LiveListOf<Script>();  // never freed, as the scenes
    Lifecycle::MembershipHook membershipHook = nullptr;
};

LifecycleState& State() {
    static LifecycleState state;
    return state;
}

void CollectScripts(const GameObject& root, bool includeInactive, std::vector<Ref<Script>>& out) {
    root.VisitDepthFirst(includeInactive, [&](const GameObject& go) {
        for (const auto& c : go.components())
            if (auto* s = ComponentCast<Script>(c.get())) out.emplace_back(s);
        return true;
    });
}

// IsActiveAndEnabled, read from the list: a script is in it exactly while its object is active in
// a live scene.
bool LiveAndEnabled(const Script& s) { return s.enabled() && State().liveScripts->Contains(s); }

// The live scripts in scene order, as a walk of the live scenes would give them.
void CollectLiveScripts(std::vector<Ref<Script>>& out) {
    out.clear();
    const LiveListOf<Script>& live = *State().liveScripts;
    for (size_t i = 0; i < live.size(); ++i) out.emplace_back(live[i]);
}

void NotifyMembership(GameObject* go) {
    if (go && State().membershipHook) State().membershipHook(*go);
}

}  // namespace

// Scripts are called through this class, which is their friend; the calls are protected members.
struct ScriptCalls {
    static void Awake(Script& s) { s.Awake(); }
    static void OnEnable(Script& s) { s.OnEnable(); }
    static void OnDisable(Script& s) { s.OnDisable(); }
    static void Start(Script& s) { s.Start(); }
    static void Update(Script& s) { s.Update(); }
    static void LateUpdate(Script& s) { s.LateUpdate(); }
    static void OnDestroy(Script& s) { s.OnDestroy(); }
    static void OnApplicationPause(Script& s, bool paused) { s.OnApplicationPause(paused); }
    static void OnApplicationFocus(Script& s, bool focused) { s.OnApplicationFocus(focused); }
    static void OnApplicationQuit(Script& s) { s.OnApplicationQuit(); }
    // Awake once, then OnEnable when enabled; for a script whose object is active in a live scene.
    static void Wake(const Ref<Script>& ref) {
        Script* s = ref.Get();
        if (!s || !s->gameObject()->activeInHierarchy()) return;
        if (!s->awoken_) {
            s->awoken_ = true;
            s->Awake();
        }
        s = ref.Get();  // Awake may have destroyed it
        if (s && s->enabled() && !s->enableCalled_ && s->gameObject()->activeInHierarchy()) {
            s->enableCalled_ = true;
            s->OnEnable();
        }
    }
};

void Lifecycle::Activated(GameObject& root) {
    GameObject::HierarchyChanged();
    LiveList::SubtreeLive(root);
    std::vector<Ref<Script>> scripts;
    CollectScripts(root, false, scripts);
    Ref<GameObject> self(&root);
    for (const Ref<Script>& ref : scripts) ScriptCalls::Wake(ref);
    NotifyMembership(self.Get());
}

void Lifecycle::ComponentAdded(Component& component) {
    Ref<GameObject> owner(component.gameObject());
    LiveList::ComponentAdded(component);
    if (auto* s = ComponentCast<Script>(&component)) ScriptCalls::Wake(Ref<Script>(s));
    NotifyMembership(owner.Get());
}

void Lifecycle::Deactivated(GameObject& root) {
    GameObject::HierarchyChanged();
    LiveList::SubtreeLeft(root);
    NotifyMembership(&root);
    std::vector<Ref<Script>> scripts;
    CollectScripts(root, true, scripts);
    for (const Ref<Script>& ref : scripts) {
        Script* s = ref.Get();
        if (!s || s->gameObject()->activeInHierarchy()) continue;
        RoutineScheduler::StopAll(s);
        if (s->enableCalled_) {
            s->enableCalled_ = false;
            ScriptCalls::OnDisable(*s);
        }
    }
}

void Lifecycle::BehaviourEnabledChanged(Behaviour& behaviour) {
    NotifyMembership(behaviour.gameObject());
    auto* s = ComponentCast<Script>(&behaviour);
    if (!s || !s->gameObject()->activeInHierarchy()) return;
    if (s->enabled() && !s->enableCalled_) {
        ScriptCalls::Wake(Ref<Script>(s));
    } else if (!s->enabled() && s->enableCalled_) {
        s->enableCalled_ = false;
        ScriptCalls::OnDisable(*s);
    }
}

void Lifecycle::RunStartsAndUpdates() {
    LifecycleState& state = State();
    const LiveListOf<Script>& live = *state.liveScripts;
    if (live.changes() != state.framesTakenAt) {
        state.framesTakenAt = live.changes();
        state.frameStarts.clear();
        state.frameUpdates.clear();
        state.frameLateUpdates.clear();
        for (size_t i = 0; i < live.size(); ++i) {
            Script* s = live[i];
            if (!s->started_) state.frameStarts.emplace_back(s);
            if (s->hasUpdate_) state.frameUpdates.emplace_back(s);
            if (s->hasLateUpdate_) state.frameLateUpdates.emplace_back(s);
        }
    } else {
        // The flags only ever clear, so the walk above would give these same lists: most scripts
        // are ticked by their owners, and the frame then walks only the few it calls.
        std::erase_if(state.frameStarts, [](const Ref<Script>& r) { return !r.Get() || r.Get()->started_; });
        std::erase_if(state.frameUpdates, [](const Ref<Script>& r) { return !r.Get() || !r.Get()->hasUpdate_; });
        std::erase_if(state.frameLateUpdates, [](const Ref<Script>& r) { return !r.Get() || !r.Get()->hasLateUpdate_; });
    }
    for (const Ref<Script>& ref : state.frameStarts) {
        Script* s = ref.Get();
        if (s && !s->started_ && LiveAndEnabled(*s)) {
            s->started_ = true;
            ScriptCalls::Start(*s);
        }
    }
    for (const Ref<Script>& ref : state.frameUpdates) {
        Script* s = ref.Get();
        if (s && s->started_ && LiveAndEnabled(*s)) ScriptCalls::Update(*s);
    }
}

void Lifecycle::RunLateUpdates() {
    // The scripts seen by this frame's Update; those created since start next frame.
    for (const Ref<Script>& ref : State().frameLateUpdates) {
        Script* s = ref.Get();
        if (s && s->started_ && LiveAndEnabled(*s)) ScriptCalls::LateUpdate(*s);
    }
}

void Lifecycle::ProcessDestroyQueue() {
    auto& queue = State().destroyQueue;
    while (!queue.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(queue);
        for (const Ref<Object>& ref : batch) {
            Object* o = ref.Get();
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyNow(c);
        }
    }
}

void Lifecycle::SendApplicationPause(bool paused) {
    std::vector<Ref<Script>> scripts;
    CollectLiveScripts(scripts);
    for (const Ref<Script>& ref : scripts)
        if (Script* s = ref.Get(); s && LiveAndEnabled(*s)) ScriptCalls::OnApplicationPause(*s, paused);
}

void Lifecycle::SendApplicationFocus(bool focused) {
    std::vector<Ref<Script>> scripts;
    CollectLiveScripts(scripts);
    for (const Ref<Script>& ref : scripts)
        if (Script* s = ref.Get(); s && LiveAndEnabled(*s)) ScriptCalls::OnApplicationFocus(*s, focused);
}

void Lifecycle::SendApplicationQuit() {
    std::vector<Ref<Script>> scripts;
    CollectLiveScripts(scripts);
    for (const Ref<Script>& ref : scripts)
        if (Script* s = ref.Get(); s && LiveAndEnabled(*s)) ScriptCalls::OnApplicationQuit(*s);
}

void Lifecycle::SetMembershipHook(MembershipHook hook) { State().membershipHook = hook; }

bool Lifecycle::InFrame() { return State().inFrame; }
void Lifecycle::SetInFrame(bool inFrame) { State().inFrame = inFrame; }

void Lifecycle::QueueDestroy(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) go->destroyPending_ = true;
    State().destroyQueue.emplace_back(object);
}

void Lifecycle::DestroyNow(GameObject* go) {
    if (!go) return;
    Ref<GameObject> self(go);
    if (go->activeInHierarchy()) {
        // Deactivate first so OnDisable runs before OnDestroy, as for a disabled object.
        go->activeSelf_ = false;
        Deactivated(*go);
        if (!self) return;
    }
    std::vector<Ref<Script>> scripts;
    CollectScripts(*go, true, scripts);
    for (const Ref<Script>& ref : scripts) {
        Script* s = ref.Get();
        if (!s) continue;
        RoutineScheduler::StopAll(s);
        if (s->awoken_) ScriptCalls::OnDestroy(*s);
    }
    go = self.Get();
    if (!go) return;
    if (GameObject* parent = go->parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == go; });
        if (it != siblings.end()) {
            std::unique_ptr<GameObject> doomed = std::move(*it);
            siblings.erase(it);
            GameObject::HierarchyChanged();
        }
    } else if (go->scene_) {
        std::unique_ptr<GameObject> doomed = go->scene_->TakeRoot(go);
        GameObject::HierarchyChanged();
    }
}

void Lifecycle::DestroyNow(Component* component) {
    if (!component) return;
    if (ComponentCast<Transform>(component)) {
        Log::Error("Cannot remove a Transform; destroy its object instead", component->gameObject());
        return;
    }
    GameObject* go = component->gameObject();
    Ref<Component> self(component);
    if (auto* s = ComponentCast<Script>(component)) {
        RoutineScheduler::StopAll(s);
        if (s->enableCalled_) {
            s->enableCalled_ = false;
            ScriptCalls::OnDisable(*s);
        }
        if (self && s->awoken_) ScriptCalls::OnDestroy(*s);
    }
    if (!self) return;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    if (it != list.end()) {
        LiveList::ComponentRemoved(*component);
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
        GameObject::HierarchyChanged();
    }
}

void Destroy(Object* object) {
    if (!object) return;
    if (Lifecycle::InFrame())
        Lifecycle::QueueDestroy(object);
    else
        DestroyImmediate(object);
}

void DestroyImmediate(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        Lifecycle::DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        Lifecycle::DestroyNow(c);
    else if (object)
        Log::Error("Destroy: only scene objects and components can be destroyed");
}

}  // namespace engine
