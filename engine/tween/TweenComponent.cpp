/*
 * Runs the life shared by all scene tweens: making one on demand, controlling it, finding
 * components by id and ending the tween with its component. Awake, or the first call that needs a
 * tween, reaches EnsureTween, which asks the subclass's Build for a handle, applies the common
 * settings and keeps the result in tween_. Components join one process-wide list on the way, and
 * the ById calls work on a copy of the matches. The lookup from an object to its colour or alpha
 * access is here as well, with the Renderer entries registered during static initialisation.
 */
#include "engine/tween/TweenComponent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/Validation.h"
#include "engine/tween/TweenBindings.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

namespace {

// Raw pointers, so a component must leave this list before its memory goes; the destructor sees to
// that.
std::vector<TweenComponent*>& Live() {
    static auto* live = new std::vector<TweenComponent*>();  // never freed, as the scenes
    return *live;
}

// A renderer's tint is its own material's base colour.
[[maybe_unused]] const bool zbRendererColor = TweenBindings::RegisterColor<Renderer>(
    [](Renderer& r) { return r.material() ? r.material()->color() : Color::white; },
    [](Renderer& r, const Color& c) {
        if (Material* m = r.material()) m->SetColor(c);
    });
// The constant exists only so that its initialiser runs the registration. A renderer without a
// material is still accepted, as only the type is tested: it reads as alpha 1 and writes do
// nothing.
[[maybe_unused]] const bool zbRendererAlpha =
    TweenBindings::RegisterAlpha<Renderer>([](Renderer& r) { return r.material() ? r.material()->color().a : 1.0f; },
                                           [](Renderer& r, float a) {
                                               if (Material* m = r.material()) {
                                                   // Only alpha is replaced, so (1, 0, 0, 1) faded to
                                                   // 0.5 becomes (1, 0, 0, 0.5) and the red stays.
                                                   Color c = m->color();
                                                   c.a = a;
                                                   m->SetColor(c);
                                               }
                                           });

}  // namespace

// A local static, made at the first call: bindings are registered during static initialisation,
// whose order across source files is not fixed, so a namespace-scope vector might not be
// constructed yet.
std::vector<TweenBindings::ColorAccess>& TweenBindings::Colors() {
    static auto* list = new std::vector<ColorAccess>();
    return *list;
}
std::vector<TweenBindings::AlphaAccess>& TweenBindings::Alphas() {
    static auto* list = new std::vector<AlphaAccess>();
    return *list;
}

// Components form the outer loop, so component order decides which one is used; with the loops
// swapped, registration order would. Between two bindings that accept the same component, the one
// registered first wins.
template <class Access>
static const Access* FindIn(const std::vector<Access>& list, GameObject& object, Component*& component) {
    for (const auto& c : object.components())
        for (const Access& a : list)
            if (a.accepts(*c)) {
                component = c.get();
                return &a;
            }
    component = nullptr;
    return nullptr;
}

const TweenBindings::ColorAccess* TweenBindings::FindColor(GameObject& object, Component*& component) {
    return FindIn(Colors(), object, component);
}
const TweenBindings::AlphaAccess* TweenBindings::FindAlpha(GameObject& object, Component*& component) {
    return FindIn(Alphas(), object, component);
}

ZB_REGISTER_METHOD(TweenComponent, Play);
ZB_REGISTER_METHOD(TweenComponent, Pause);
ZB_REGISTER_METHOD(TweenComponent, TogglePause);
ZB_REGISTER_METHOD(TweenComponent, Restart);
ZB_REGISTER_METHOD(TweenComponent, Rewind);
ZB_REGISTER_METHOD(TweenComponent, Complete);
ZB_REGISTER_METHOD(TweenComponent, Kill);
ZB_REGISTER_METHOD(TweenComponent, GotoProgress);
ZB_REGISTER_METHOD(TweenComponent, PlayById);
ZB_REGISTER_METHOD(TweenComponent, RestartById);
ZB_REGISTER_METHOD(TweenComponent, PauseById);
ZB_REGISTER_METHOD(TweenComponent, RewindById);

void TweenComponent::Fields(FieldVisitor& v) {
    ZB_FIELD(v, tweenId);
    ZB_FIELD(v, target);
    ZB_FIELD(v, duration);
    ZB_FIELD(v, delay);
    ZB_FIELD(v, ease);
    ZB_FIELD(v, easeCurve);
    ZB_FIELD(v, loops);
    ZB_FIELD(v, loopType);
    ZB_FIELD(v, autoPlay);
    ZB_FIELD(v, autoKill);
    ZB_FIELD(v, ignoreTimeScale);
    ZB_FIELD(v, isRelative);
    ZB_FIELD(v, isFrom);
    ZB_FIELD(v, onStart);
    ZB_FIELD(v, onUpdate);
    ZB_FIELD(v, onStepComplete);
    ZB_FIELD(v, onComplete);
    ZB_FIELD(v, onRewind);
}

void TweenComponent::Validate(ValidationContext& ctx) {
    // Zero is allowed: a value tween then applies its end value at once, as ApplyAt takes progress
    // as 1 instead of dividing.
    if (duration < 0.0f) {
        ctx.Reject("duration", "must not be negative, got " + FieldNumber(duration));
        ctx.Restore("duration", duration);
    }
    if (delay < 0.0f) {
        ctx.Reject("delay", "must not be negative, got " + FieldNumber(delay));
        ctx.Restore("delay", delay);
    }
    // Zero also passes; Duration() counts any value below 1 as a single loop while there is no
    // tween.
    if (loops < -1) {
        ctx.Reject("loops", "must be -1 (for ever) or more, got " + FieldNumber(loops));
        ctx.Restore("loops", loops);
    }
    // Custom serves as the upper bound, so a new ease has to go before it to be accepted.
    const auto e = static_cast<int32_t>(ease);
    if (e < 0 || e > static_cast<int32_t>(Ease::Custom)) {
        ctx.Reject("ease", "no such ease: " + FieldNumber(e));
        ctx.Restore("ease", ease);
    }
    const auto l = static_cast<int32_t>(loopType);
    if (l < 0 || l > static_cast<int32_t>(LoopType::Incremental)) {
        ctx.Reject("loopType", "no such loop type: " + FieldNumber(l));
        ctx.Restore("loopType", loopType);
    }
}

// The tween is killed here as well as in OnDestroy, since a component that never woke can still
// have made one. After OnDestroy the handle already reads as empty and the second Kill does
// nothing.
TweenComponent::~TweenComponent() {
    if (registered_) {
        auto& live = Live();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }
    tween_.Kill();
}

// Reached from both Awake and EnsureTween, so the flag keeps a component from being listed twice.
// List order is the order of first registration.
void TweenComponent::Register() {
    if (registered_) return;
    registered_ = true;
    Live().push_back(this);
}

void TweenComponent::Awake() {
    Register();
    EnsureTween();
}

void TweenComponent::OnDestroy() { tween_.Kill(); }

// The stored handle reads as empty after a kill, including the automatic one on completion, so the
// next call here builds a fresh tween from the current settings. A missing object or a failed
// Build leaves tween_ empty.
TweenHandle TweenComponent::EnsureTween() {
    if (tween_) return tween_;
    Register();
    GameObject* object = target ? target.Get() : gameObject();
    if (!object) return {};
    TweenHandle h = Build(*object);
    if (!h) return {};
    // These come before the tween starts because a value tween works out its two ends at that
    // moment, using relative. SetAutoKill also replaces the global default that Adopt has just put
    // on the tween.
    h.SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetAutoKill(autoKill)
        .SetUpdate(ignoreTimeScale)
        .SetRelative(isRelative);
    if (ease == Ease::Custom)
        h.SetEase(easeCurve);
    else
        h.SetEase(ease);
    if (!tweenId.empty()) h.SetId(tweenId);
    Tween* t = h.Get();
    t->SetLink(this);
    if (!t->target) t->target = object->transform();
    // Raised through a handle to this component, so a callback that destroys it
    // is safe.
    Ref<TweenComponent> self(this);
    // One helper makes all five callbacks from a pointer to member. The list is looked up at each
    // raise, so listeners added after the tween was made are called too.
    auto raise = [self](EventList TweenComponent::*list) {
        return [self, list] {
            if (TweenComponent* c = self.Get()) (c->*list).Invoke();
        };
    };
    t->onStart = raise(&TweenComponent::onStart);
    t->onUpdate = raise(&TweenComponent::onUpdate);
    t->onStepComplete = raise(&TweenComponent::onStepComplete);
    t->onComplete = raise(&TweenComponent::onComplete);
    t->onRewind = raise(&TweenComponent::onRewind);
    // A Play or Restart that caused the build still runs the tween, because it acts on the
    // returned handle after this pause.
    if (!autoPlay) t->Pause();
    tween_ = h;
    return h;
}

// Pause and Kill use the stored handle and so never make a tween; the other controls go through
// EnsureTween and may build one first. If the build fails they act on an empty handle, which does
// nothing.
void TweenComponent::Play() { EnsureTween().Play(); }
void TweenComponent::Pause() { tween_.Pause(); }
void TweenComponent::TogglePause() {
    if (Tween* t = EnsureTween().Get()) t->TogglePause();
}
void TweenComponent::Restart() { EnsureTween().Restart(); }
void TweenComponent::Rewind() { EnsureTween().Rewind(); }
void TweenComponent::Complete() { EnsureTween().Complete(); }
void TweenComponent::Kill() { tween_.Kill(); }
void TweenComponent::Goto(float time, bool andPlay) { EnsureTween().Goto(time, andPlay); }

// Matches are gathered before the first call, because a call may also register components and so
// change the live list. A component registered meanwhile is not visited.
template <class F>
static void ForId(std::string_view tweenId, F&& f) {
    std::vector<TweenComponent*> found;
    TweenComponent::Find(tweenId, found);
    std::vector<Ref<TweenComponent>> refs(found.begin(), found.end());  // a call may destroy another
    for (const Ref<TweenComponent>& r : refs)
        if (TweenComponent* c = r.Get()) f(*c);
}

// Acts on each live component with the id, this one included only if its own tweenId matches. The
// argument is a copy, so it stays valid even if a call destroys this component.
void TweenComponent::PlayById(std::string tweenId) {
    ForId(tweenId, [](TweenComponent& c) { c.Play(); });
}
void TweenComponent::RestartById(std::string tweenId) {
    ForId(tweenId, [](TweenComponent& c) { c.Restart(); });
}
// Components without a tween stay without one here, while RewindById makes it first.
void TweenComponent::PauseById(std::string tweenId) {
    ForId(tweenId, [](TweenComponent& c) { c.Pause(); });
}
void TweenComponent::RewindById(std::string tweenId) {
    ForId(tweenId, [](TweenComponent& c) { c.Rewind(); });
}

void TweenComponent::Find(std::string_view tweenId, std::vector<TweenComponent*>& out) {
    for (TweenComponent* c : Live())
        if (c->tweenId == tweenId) out.push_back(c);
}

// This is the live list itself, not a copy; copy it before a loop that may create or destroy
// components.
const std::vector<TweenComponent*>& TweenComponent::All() { return Live(); }

}  // namespace engine::tween
