/*
 * Turns the settings of two scene components into running tweens. EnsureTween in the base class
 * calls Build, which picks a maker from Tweens, hands it the end value and duration and returns
 * the handle; the base then adds delay, loops, ease and callbacks. An empty handle means nothing
 * could be made, so the base stores nothing and tries again at the next call that needs a tween.
 * End values, start values and durations are copied into the tween, so a field changed later
 * counts only once a new tween is built, as Rebuild does.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "engine/tween/TweenBindings.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

ZB_REGISTER_COMPONENT(TweenAnimation);
ZB_REGISTER_COMPONENT(TweenPath);

namespace {
// T is deduced from the value and must be the tween's own value type: a float given to a Vector3
// tween fails the cast and is ignored. SetFrom writes the value at once, so the object jumps to
// its start during Build, even when a delay follows.
template <class T>
void From(TweenHandle h, bool useFrom, const T& from) {
    if (!useFrom) return;
    if (auto* t = dynamic_cast<Tweener<T>*>(h.Get())) t->SetFrom(from);
}
// The arguments do not reveal T, so callers name it. The flag is read when the tween starts, where
// it swaps the ends: at scale 1 with toFloat 2 the tween runs from 2 back to 1, and with useFrom
// and fromFloat 0.5 it runs from 2 to 0.5.
template <class T>
void MarkFrom(TweenHandle h, bool isFrom) {
    if (auto* t = dynamic_cast<Tweener<T>*>(h.Get())) t->isFrom = isFrom;
}
}  // namespace

void TweenAnimation::Fields(FieldVisitor& v) {
    TweenComponent::Fields(v);
    ZB_FIELD(v, kind);
    ZB_FIELD(v, useFrom);
    ZB_FIELD(v, fromFloat);
    ZB_FIELD(v, toFloat);
    ZB_FIELD(v, fromVector);
    ZB_FIELD(v, toVector);
    ZB_FIELD(v, fromColor);
    ZB_FIELD(v, toColor);
    ZB_FIELD(v, onValueChanged);
}

TweenHandle TweenAnimation::Build(GameObject& object) {
    Transform& tr = *object.transform();
    TweenHandle h;
    switch (kind) {
        case TweenKind::Move:
            h = Tweens::Move(tr, toVector, duration);
            MarkFrom<Vector3>(h, isFrom);
            From(h, useFrom, fromVector);
            break;
        case TweenKind::LocalMove:
            h = Tweens::LocalMove(tr, toVector, duration);
            MarkFrom<Vector3>(h, isFrom);
            From(h, useFrom, fromVector);
            break;
        case TweenKind::LocalRotate:
            h = Tweens::LocalRotate(tr, toVector, duration);
            MarkFrom<Vector3>(h, isFrom);
            From(h, useFrom, fromVector);
            break;
        case TweenKind::LocalMoveY:
            h = Tweens::LocalMoveY(tr, toFloat, duration);
            MarkFrom<float>(h, isFrom);
            From(h, useFrom, fromFloat);
            break;
        case TweenKind::Scale:
            h = Tweens::Scale(tr, toFloat, duration);
            MarkFrom<float>(h, isFrom);
            From(h, useFrom, fromFloat);
            break;
        case TweenKind::Color: {
            Component* c = nullptr;
            const TweenBindings::ColorAccess* a = TweenBindings::FindColor(object, c);
            if (!a) {
                Log::Warning("TweenAnimation: " + object.name + " has nothing with a colour to tween", this);
                return {};
            }
            // The lambdas hold a Ref, not c itself, because the component may be destroyed while
            // the tween still exists; reads then give white and writes do nothing.
            Ref<Component> r(c);
            h = Tweens::ColorTo([r, a] { return r ? a->get(*r.Get()) : Color::white; },
                                [r, a](const Color& v) {
                                    if (r) a->set(*r.Get(), v);
                                },
                                toColor, duration, c);
            h.SetLink(c);
            MarkFrom<Color>(h, isFrom);
            From(h, useFrom, fromColor);
            break;
        }
        case TweenKind::Fade: {
            Component* c = nullptr;
            const TweenBindings::AlphaAccess* a = TweenBindings::FindAlpha(object, c);
            if (!a) {
                Log::Warning("TweenAnimation: " + object.name + " has nothing with an alpha to tween", this);
                return {};
            }
            Ref<Component> r(c);
            // As for Color, c becomes the tween's target, and EnsureTween fills in the transform
            // only where no target is set.
            h = Tweens::Fade([r, a] { return r ? a->get(*r.Get()) : 1.0f; },
                             [r, a](float v) {
                                 if (r) a->set(*r.Get(), v);
                             },
                             toFloat, duration, c);
            h.SetLink(c);
            MarkFrom<float>(h, isFrom);
            From(h, useFrom, fromFloat);
            break;
        }
        case TweenKind::Float: {
            Ref<TweenAnimation> self(this);
            // With useFrom set, SetFrom goes through this setter too, so onValueChanged is raised
            // once during Build, before the first update.
            h = Tweens::To([self] { return self ? self->value : 0.0f; },
                           [self](float v) {
                               if (TweenAnimation* a = self.Get()) {
                                   a->value = v;
                                   a->onValueChanged.Invoke(EventArg::Float(v));
                               }
                           },
                           toFloat, duration);
            // To leaves the target null; without this line EnsureTween would put the object's
            // transform there.
            h.SetTarget(this);
            MarkFrom<float>(h, isFrom);
            From(h, useFrom, fromFloat);
            break;
        }
        default:
            Log::Warning("TweenAnimation: unknown kind " + std::to_string(static_cast<int>(kind)), this);
            return {};
    }
    return h;
}

void TweenPath::Fields(FieldVisitor& v) {
    TweenComponent::Fields(v);
    ZB_FIELD(v, wayPoints);
    ZB_FIELD(v, pathType);
    ZB_FIELD(v, isLocal);
}

void TweenPath::Validate(ValidationContext& ctx) {
    TweenComponent::Validate(ctx);
    // Compared as a number, since an enum read from data can hold a value that no enumerator
    // names. CatmullRom is the upper bound, so an enumerator placed after it is rejected until the
    // bound moves.
    const auto p = static_cast<int32_t>(pathType);
    if (p < 0 || p > static_cast<int32_t>(PathType::CatmullRom)) {
        ctx.Reject("pathType", "no such path type: " + FieldNumber(p));
        ctx.Restore("pathType", pathType);
    }
}

TweenHandle TweenPath::Build(GameObject& object) {
    if (wayPoints.empty()) {
        Log::Warning("TweenPath: " + object.name + " has no waypoints", this);
        return {};
    }
    // The waypoints are passed by value, so the tween owns its copy. isLocal picks the space for
    // both reading the start and writing.
    return Tweens::Path(*object.transform(), wayPoints, duration, pathType, isLocal);
}

}  // namespace engine::tween
