#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationGraph.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/serialize/TypeName.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    void Fields(FieldVisitor& v);
};

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool or a trigger; the others compare a float or an int with threshold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    void Fields(FieldVisitor& v);
};

// Taken when every condition holds and, with an exit time, once the state has reached that normalised time; the
// triggers it tested are used up. The destination starts from 0 and fades in over `duration` seconds.
struct AnimatorTransition {
    std::string destination;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.1f;
    std::vector<AnimatorCondition> conditions;
    void Fields(FieldVisitor& v);
};

struct AnimatorStateDefinition {
    std::string name;
    std::string clip;  // may be empty: a state that shows nothing
    float speed = 1.0f;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorTransition> transitions;
    void Fields(FieldVisitor& v);
};

struct AnimatorLayerDefinition {
    std::string name;
    float defaultWeight = 1.0f;
    bool additive = false;
    std::vector<std::string> mask;
    std::string defaultState;  // empty: the first
    std::vector<AnimatorStateDefinition> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tested before the current state's
    void Fields(FieldVisitor& v);
};

// A state machine as data ("Animators/CardsPanel"): parameters and layers of states.
class AnimatorController : public DataAsset {
    ZB_TYPE(AnimatorController, DataAsset)
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerDefinition> layers;

    void Fields(FieldVisitor& v) override;
    void Validate(ValidationContext& ctx) override;
    // The first clip of the first layer that has one, in data order; empty when none.
    const std::string& FirstClip() const;
};

// Plays a controller's state machine on the transforms under its object, for interface widgets and props. Advanced,
// posed and fed events as AnimationPlayer is.
class Animator : public Behaviour {
    ZB_TYPE(Animator, Behaviour)
public:
    Ref<AnimatorController> controller;
    float speed = 1.0f;

    void Fields(FieldVisitor& v) override;

    // Has a controller, whose states are set up.
    bool isInitialized();
    bool HasParameter(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Switches to the state at once from the normalised time. Layer -1: the first layer with a state of that name.
    // False (logged once) when there is none.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    int layerCount();
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);
    // Seconds of the controller's first clip; 0 without one.
    float FirstClipLength() const;
    // The current state's name on the layer; empty before set-up.
    std::string_view currentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return currentStateName(layer) == state; }
    float currentNormalizedTime(int layer = 0) const;

    // Back to the default states and parameter values, bones to their first pose.
    void Rebind();
    // Moves time by dt x speed, then takes the transitions that hold.
    void Evaluate(float dt);

    AnimationGraph& graph() { return graph_; }

    static void AdvanceAll(float dt);
    static void PoseAll();

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct RunState {
        ClipTransition transition;  // keys the graph state
        AnimationState* state = nullptr;
    };
    struct RunLayer {
        std::vector<RunState> states;
        int current = -1;
    };

    bool Setup();
    int ParameterIndex(std::string_view name, bool warn) const;
    bool Holds(const AnimatorTransition& t, const RunLayer& layer) const;
    void Take(int layer, const AnimatorTransition& t);
    void Enter(int layer, int state, float fade, float normalizedTime);
    int StateIndex(int layer, std::string_view name) const;

    AnimationGraph graph_;
    const AnimatorController* setUpFor_ = nullptr;
    std::vector<Value> values_;  // per controller parameter
    std::vector<RunLayer> layers_;
};

}  // namespace engine
