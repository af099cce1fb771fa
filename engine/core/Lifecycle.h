#pragma once

#include "engine/core/GameObject.h"

namespace engine {

class Script;

// Drives the callbacks of scripts in live scenes. Engine-internal; the frame loop
// and the object model call it.
class Lifecycle {
public:
    // Awake and OnEnable for every script that just became active in a live scene, depth first.
    static void Activated(GameObject& root);
    // OnDisable and routine stops for every script that just became inactive.
    static void Deactivated(GameObject& root);
    // Awake and OnEnable for a component added to an object that is already active.
    static void ComponentAdded(Component& component);
    static void BehaviourEnabledChanged(Behaviour& behaviour);

    // One frame's script phases, each in scene order (active scene, then persistent).
    static void RunStartsAndUpdates();
    static void RunLateUpdates();
    static void ProcessDestroyQueue();

    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static void SendApplicationQuit();

    // Whether a frame is running: destruction and scene loads are deferred then.
    static bool InFrame();
    static void SetInFrame(bool inFrame);

    // Lets a module core does not know (physics) follow objects and components going live
    // or leaving: called with the object whose subtree or components changed.
    using MembershipHook = void (*)(GameObject& changed);
    static void SetMembershipHook(MembershipHook hook);

    static void QueueDestroy(Object* object);
    static void DestroyNow(GameObject* object);
    static void DestroyNow(Component* component);
};

}  // namespace engine
