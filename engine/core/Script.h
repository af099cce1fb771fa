#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collider;
struct Collision;

// A behaviour that the engine drives: creation, enable and disable, start, per-frame
// update, late update, destroy, application pause and quit. Game simulation
// components derive from it too but are ticked by their owners, not through Update.
class Script : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Script";
    std::string_view TypeName() const override { return kTypeName; }

    // Per-frame routines. A routine runs until its first wait inside this call, and
    // stops when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    bool HasStarted() const { return started_; }

    // Physics callbacks, raised after Physics::Simulate on the scripts of the colliders'
    // objects (and of their bodies' objects), whether or not the script is enabled.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

protected:
    Script() = default;

    // Called once, when the object first becomes active in a live scene.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Before the first Update after the component became active and enabled.
    virtual void Start() {}
    // The empty versions note that the script has none, and the frame stops calling it: most
    // scripts are ticked by their owners. So an override never calls them.
    virtual void Update() { hasUpdate_ = false; }
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    virtual void OnDisable() {}
    // Only for components that were awoken.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Lifecycle;
    friend struct ScriptCalls;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
};

}  // namespace engine
