/*
 * Runs a controller's layered state machine on an animation graph. Setup copies the controller's
 * parameters into values_ and its states into layers_, index for index, and most calls go through
 * it first, so the work is done on first use and again when the controller changes. Evaluate
 * advances the graph, then tests each layer's transitions with Holds; Take uses up the triggers
 * and Enter starts the destination. AdvanceAll and PoseAll run the time and bone passes over the
 * live components.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/anim/AnimatedList.h"
#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

namespace engine {
namespace {

// The text alone is the key, so several objects with the same message share one warning, logged
// with the context of the first.
void WarnOnce(const std::string& message, const Object* context) {
    if (Log::FirstTime(message)) Log::Warning(message, context);
}

}  // namespace

ZB_REGISTER_COMPONENT(Animator);
ZB_REGISTER_ASSET(AnimatorController);

void AnimatorParameter::Fields(FieldVisitor& v) {
    ZB_FIELD(v, name);
    ZB_FIELD(v, type);
    ZB_FIELD(v, defaultFloat);
    ZB_FIELD(v, defaultInt);
    ZB_FIELD(v, defaultBool);
}

void AnimatorCondition::Fields(FieldVisitor& v) {
    ZB_FIELD(v, parameter);
    ZB_FIELD(v, mode);
    ZB_FIELD(v, threshold);
}

void AnimatorTransition::Fields(FieldVisitor& v) {
    ZB_FIELD(v, destination);
    ZB_FIELD(v, hasExitTime);
    ZB_FIELD(v, exitTime);
    ZB_FIELD(v, duration);
    ZB_FIELD(v, conditions);
}

void AnimatorStateDefinition::Fields(FieldVisitor& v) {
    ZB_FIELD(v, name);
    ZB_FIELD(v, clip);
    ZB_FIELD(v, speed);
    ZB_FIELD(v, events);
    ZB_FIELD(v, transitions);
}

void AnimatorLayerDefinition::Fields(FieldVisitor& v) {
    ZB_FIELD(v, name);
    ZB_FIELD(v, defaultWeight);
    ZB_FIELD(v, additive);
    ZB_FIELD(v, mask);
    ZB_FIELD(v, defaultState);
    ZB_FIELD(v, states);
    ZB_FIELD(v, anyStateTransitions);
}

void AnimatorController::Fields(FieldVisitor& v) {
    ZB_FIELD(v, parameters);
    ZB_FIELD(v, layers);
}

// Checks that the names which link the data lead somewhere: default states and transition
// destinations to a state, conditions to a parameter. A rejected field is named by its path, such
// as layers[0].states[2].transitions[1].destination.
void AnimatorController::Validate(ValidationContext& ctx) {
    const auto hasParameter = [&](const std::string& name) {
        for (const AnimatorParameter& p : parameters)
            if (p.name == name) return true;
        return false;
    };
    for (size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayerDefinition& layer = layers[l];
        // States are looked up within their own layer, so a transition cannot lead to another
        // layer.
        const auto hasState = [&](const std::string& name) {
            for (const AnimatorStateDefinition& s : layer.states)
                if (s.name == name) return true;
            return false;
        };
        const std::string at = "layers[" + std::to_string(l) + "]";
        // An empty default is valid and means the first state.
        if (!layer.defaultState.empty() && !hasState(layer.defaultState))
            ctx.Reject(at + ".defaultState", "no state named '" + layer.defaultState + "'");
        const auto check = [&](const std::vector<AnimatorTransition>& list, const std::string& where) {
            for (size_t t = 0; t < list.size(); ++t) {
                const std::string path = where + "[" + std::to_string(t) + "]";
                if (!hasState(list[t].destination))
                    ctx.Reject(path + ".destination", "no state named '" + list[t].destination + "'");
                for (size_t c = 0; c < list[t].conditions.size(); ++c)
                    if (!hasParameter(list[t].conditions[c].parameter))
                        ctx.Reject(path + ".conditions[" + std::to_string(c) + "].parameter",
                                   "no parameter named '" + list[t].conditions[c].parameter + "'");
            }
        };
        check(layer.anyStateTransitions, at + ".anyStateTransitions");
        for (size_t s = 0; s < layer.states.size(); ++s)
            check(layer.states[s].transitions, at + ".states[" + std::to_string(s) + "].transitions");
    }
}

const std::string& AnimatorController::FirstClip() const {
    // Static, so the reference returned for "none" outlives the call.
    static const std::string none;
    for (const AnimatorLayerDefinition& l : layers)
        for (const AnimatorStateDefinition& s : l.states)
            if (!s.clip.empty()) return s.clip;
    return none;
}

void Animator::Fields(FieldVisitor& v) {
    ZB_FIELD(v, controller);
    ZB_FIELD(v, speed);
}

// Makes the run-time data match the assigned controller. Returns false without one, and does
// little when that controller is already set up. A different controller rebuilds everything, so
// parameter values and current states start again from its defaults.
bool Animator::Setup() {
    const AnimatorController* c = controller.Get();
    if (!c) return false;
    graph_.SetRoot(transform());
    if (setUpFor_ == c) return true;
    // Must be set before the loop below, since StateIndex searches the controller it points to.
    setUpFor_ = c;
    // The old graph states go before layers_ is refilled, because they are keyed by the
    // transitions stored there.
    graph_.Clear();
    graph_.logContext = this;
    graph_.eventFallback = [this](const AnimationEvent& e) { SendAnimationEvent(*gameObject(), e); };
    // values_ runs parallel to the controller's parameters: the index from ParameterIndex is valid
    // for both.
    values_.assign(c->parameters.size(), {});
    for (size_t p = 0; p < c->parameters.size(); ++p)
        values_[p] = {c->parameters[p].defaultFloat, c->parameters[p].defaultInt, c->parameters[p].defaultBool};
    layers_.assign(c->layers.size(), {});
    for (size_t l = 0; l < c->layers.size(); ++l) {
        const AnimatorLayerDefinition& def = c->layers[l];
        AnimationLayer& gl = graph_.layer(static_cast<int>(l));
        // The first layer starts at full weight whatever its defaultWeight says.
        gl.SetWeight(l == 0 ? 1.0f : def.defaultWeight);
        gl.additive = def.additive;
        gl.mask = def.mask;
        gl.fadeInOnPlay = false;
        RunLayer& run = layers_[l];
        run.states.resize(def.states.size());  // never resized again: the transitions key the graph's states
        for (size_t s = 0; s < def.states.size(); ++s) {
            RunState& rs = run.states[s];
            rs.transition.clip = def.states[s].clip;
            rs.transition.speed = def.states[s].speed;
            rs.transition.events = def.states[s].events;
            // May be null, for instance for a state that shows nothing; Enter deals with that.
            rs.state = graph_.GetOrCreateState(rs.transition, static_cast<int>(l));
            if (rs.state) rs.state->speed = def.states[s].speed;
        }
        if (!def.states.empty()) {
            // A default name that is not found falls back to the first state. A layer with no
            // states is never entered and keeps current at -1.
            const int start = def.defaultState.empty() ? 0 : StateIndex(static_cast<int>(l), def.defaultState);
            Enter(static_cast<int>(l), start < 0 ? 0 : start, 0.0f, 0.0f);
        }
    }
    return true;
}

// Asking is enough to do the set-up, so a controller assigned just before already counts.
bool Animator::isInitialized() { return Setup(); }

// Prefers the controller that was set up, so that the index fits values_ even if another has been
// assigned since. Before set-up it searches the assigned one, which lets HasParameter answer
// early.
int Animator::ParameterIndex(std::string_view name, bool warn) const {
    const AnimatorController* c = setUpFor_ ? setUpFor_ : controller.Get();
    if (c)
        for (size_t p = 0; p < c->parameters.size(); ++p)
            if (c->parameters[p].name == name) return static_cast<int>(p);
    if (warn) WarnOnce("animator: no parameter '" + std::string(name) + "'", this);
    return -1;
}

bool Animator::HasParameter(std::string_view name) const { return ParameterIndex(name, false) >= 0; }

// A trigger is a bool that stays true until a transition testing it is taken or it is reset, so
// one set now can still be used several frames later.
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

void Animator::SetBool(std::string_view name, bool value) {
    // Setting up first matters: a later Setup would overwrite the value with the default.
    if (!Setup()) return;
    if (const int p = ParameterIndex(name, true); p >= 0) values_[static_cast<size_t>(p)].b = value;
}

// The getters are const and cannot set up, so until then they give false or 0 and not the
// controller's default: an int with a default of 3 reads 0.
bool Animator::GetBool(std::string_view name) const {
    const int p = setUpFor_ ? ParameterIndex(name, true) : -1;
    return p >= 0 && values_[static_cast<size_t>(p)].b;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (!Setup()) return;
    if (const int p = ParameterIndex(name, true); p >= 0) values_[static_cast<size_t>(p)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int p = setUpFor_ ? ParameterIndex(name, true) : -1;
    return p >= 0 ? values_[static_cast<size_t>(p)].f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (!Setup()) return;
    if (const int p = ParameterIndex(name, true); p >= 0) values_[static_cast<size_t>(p)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int p = setUpFor_ ? ParameterIndex(name, true) : -1;
    return p >= 0 ? values_[static_cast<size_t>(p)].i : 0;
}

int Animator::StateIndex(int layer, std::string_view name) const {
    if (!setUpFor_ || layer < 0 || static_cast<size_t>(layer) >= setUpFor_->layers.size()) return -1;
    const auto& states = setUpFor_->layers[static_cast<size_t>(layer)].states;
    for (size_t s = 0; s < states.size(); ++s)
        if (states[s].name == name) return static_cast<int>(s);
    return -1;
}

// Makes a state current on its layer and starts it. Both indexes must be valid, as nothing is
// checked here.
void Animator::Enter(int layer, int state, float fade, float normalizedTime) {
    RunLayer& run = layers_[static_cast<size_t>(layer)];
    // Set for a state without a clip too, so that its name can be read and its transitions are
    // still tested.
    run.current = state;
    AnimationState* s = run.states[static_cast<size_t>(state)].state;
    if (!s) {
        // Saved because stopping the layer may change its weight.
        const float weight = graph_.layer(layer).weight;
        graph_.StopLayer(layer);  // a state without a clip shows nothing; the layer keeps its weight
        graph_.layer(layer).SetWeight(weight);
        return;
    }
    graph_.Play(s, fade, FadeMode::FromStart);
    // Comes after Play so that the caller's start time is the one that stands.
    s->SetNormalizedTime(normalizedTime);
}

// With a negative layer it tries each layer in turn and stops at the first that has the state;
// otherwise just the given one. A layer past the end skips the loop and ends in the warning.
bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!Setup()) return false;
    for (int l = layer < 0 ? 0 : layer; l < static_cast<int>(layers_.size()); ++l) {
        if (const int s = StateIndex(l, state); s >= 0) {
            Enter(l, s, 0.0f, normalizedTime);
            return true;
        }
        if (layer >= 0) break;
    }
    WarnOnce("animator: no state '" + std::string(state) + "'", this);
    return false;
}

int Animator::layerCount() { return Setup() ? static_cast<int>(layers_.size()) : 0; }

float Animator::GetLayerWeight(int layer) {
    // Checked against layers_ first, so an index out of range reads 0 and does not reach the
    // graph.
    if (!Setup() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
    return graph_.layer(layer).weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!Setup() || layer < 0 || layer >= static_cast<int>(layers_.size())) return;
    graph_.layer(layer).SetWeight(weight);
}

// Reads the assigned controller directly, so it works before set-up and does not cause it.
float Animator::FirstClipLength() const {
    const AnimatorController* c = controller.Get();
    const AnimationClip* clip = c && !c->FirstClip().empty() ? ClipLibrary::Find(c->FirstClip()) : nullptr;
    return clip ? clip->length : 0.0f;
}

// The view points into the controller's own data, so copy the text if it must outlast the
// controller.
std::string_view Animator::currentStateName(int layer) const {
    if (!setUpFor_ || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return {};
    const int s = layers_[static_cast<size_t>(layer)].current;
    return s < 0 ? std::string_view()
                 : std::string_view(setUpFor_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].name);
}

float Animator::currentNormalizedTime(int layer) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0.0f;
    const RunLayer& run = layers_[static_cast<size_t>(layer)];
    const AnimationState* s = run.current < 0 ? nullptr : run.states[static_cast<size_t>(run.current)].state;
    // A state without a clip counts as finished, the same value Holds uses for it.
    return s ? s->normalizedTime() : 1.0f;
}

void Animator::Rebind() {
    graph_.Stop();
    graph_.RestorePose();
    // Without this, Setup would take its early return for the same controller and keep the old
    // values and states.
    setUpFor_ = nullptr;
    Setup();
}

// Tells whether a transition may be taken now, without changing anything. The exit time comes
// first, then the conditions, which must all hold; with an exit time the list may be empty.
bool Animator::Holds(const AnimatorTransition& t, const RunLayer& layer) const {
    if (t.hasExitTime) {
        const AnimationState* s = layer.current < 0 ? nullptr : layer.states[static_cast<size_t>(layer.current)].state;
        // Without a clip the time is taken as 1, so the default exit time of 1 is met at once.
        const float n = s ? s->normalizedTime() : 1.0f;  // nothing to wait for
        const bool loops = s && s->loop();
        if (!(n >= t.exitTime || (loops && n >= 1.0f && n - std::floor(n) >= t.exitTime - std::floor(t.exitTime))))
            return false;
    } else if (t.conditions.empty()) {
        return false;  // would be taken every frame
    }
    for (const AnimatorCondition& c : t.conditions) {
        const int p = ParameterIndex(c.parameter, false);
        // An unknown parameter blocks the transition, without a warning since this runs on every
        // step.
        if (p < 0) return false;
        const Value& v = values_[static_cast<size_t>(p)];
        const AnimatorParameterType type = setUpFor_->parameters[static_cast<size_t>(p)].type;
        // Ints are compared as floats, so one threshold field serves both types.
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // An exact comparison: a float parameter has to equal the threshold to the last
                // bit.
                ok = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = number != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Uses up the triggers named in this transition's conditions, then enters the destination.
// Triggers named only by transitions that were not taken stay set.
void Animator::Take(int layer, const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        const int p = ParameterIndex(c.parameter, false);
        if (p >= 0 && setUpFor_->parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(p)].b = false;
    }
    const int to = StateIndex(layer, t.destination);
    // Clip time starts from 0 and fades in over t.duration; an unknown destination leaves the
    // current state running.
    if (to >= 0) Enter(layer, to, t.duration, 0.0f);
}

void Animator::Evaluate(float dt) {
    if (!Setup()) return;
    graph_.speed = speed;
    // Time moves first, so exit times are tested against this step's result.
    graph_.Advance(dt);
    // Layers go in order and share values_, so a trigger used up by layer 0 is already false when
    // layer 1 tests it. Each layer takes at most one transition per step.
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const AnimatorLayerDefinition& def = setUpFor_->layers[static_cast<size_t>(l)];
        const RunLayer& run = layers_[static_cast<size_t>(l)];
        // A layer without states has nothing to leave.
        if (run.current < 0) continue;
        const std::string& here = def.states[static_cast<size_t>(run.current)].name;
        const AnimatorTransition* chosen = nullptr;
        // Skips a transition to the state already current. Otherwise one whose bool stays true
        // would restart that state on every step. The first that holds wins, so data order is
        // priority.
        for (const AnimatorTransition& t : def.anyStateTransitions)
            if (t.destination != here && Holds(t, run)) {
                chosen = &t;
                break;
            }
        // A state's own transitions have no such test, so a state may lead back to itself and
        // restart.
        if (!chosen)
            for (const AnimatorTransition& t : def.states[static_cast<size_t>(run.current)].transitions)
                if (Holds(t, run)) {
                    chosen = &t;
                    break;
                }
        if (chosen) Take(l, *chosen);
    }
}

// Walks a copy by handle, because callbacks fired by one animator may destroy or disable others.
// Those without a controller are left out at the start.
void Animator::AdvanceAll(float dt) {
    static auto* scratch = new std::vector<Ref<Animator>>();
    scratch->clear();
    for (Component* c : LiveAnimatedComponents())
        if (Animator* a = ComponentCast<Animator>(c); a && a->enabled() && a->controller.Get())
            scratch->emplace_back(a);
    for (const Ref<Animator>& a : *scratch)
        if (Animator* animator = a.Get(); animator && animator->enabled()) animator->Evaluate(dt);
    scratch->clear();
}

// Poses only what has been set up and does no set-up itself, so an animator that has not been used
// yet leaves its bones alone.
void Animator::PoseAll() {
    for (Component* c : LiveAnimatedComponents())
        if (Animator* a = ComponentCast<Animator>(c); a && a->enabled() && a->setUpFor_) a->graph_.Pose();
}

}  // namespace engine
