/*
 * Frightens the targets around a fixed spot at every step and switches its looks between calm and
 * evil. Each step queries the radius, reduces the colliders to distinct targets and renews their
 * fright. The looks change only when isScaring flips, that is, when the first target arrives or
 * the last one leaves. Restart puts both the flag and the looks back to calm.
 */
#include "level_objects/ZBSpookInstant.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/HashChain.h"
#include "core/ZBDebug.h"
#include "core/ZBStep.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/serialize/FieldVisitor.h"
#include "level_objects/ZBSpookLooks.h"
#include "pawns/ZBTarget.h"

namespace {
const ZBDebug spookLog = ZBDebug::New("ZBSpookInstant");
}  // namespace

// --- Looks -----------------------------------------------------------------------------

void ZBSpookInstantAnimController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _animPlayer);
    ZB_FIELD(v, appearAnim);
    ZB_FIELD(v, normalIdleAnim);
    ZB_FIELD(v, evilIdleAnim);
}

// With no appear clip the callback runs at once, so the calm idle starts directly. It works
// through a Ref it tests, because the end can come much later.
void ZBSpookInstantAnimController::PlayAppear() {
    engine::Ref<ZBSpookInstantAnimController> self(this);
    PlaySpookClipAt(_animPlayer.Get(), appearAnim, 0.0f, [self] {
        if (ZBSpookInstantAnimController* c = self.Get()) PlaySpookClipAt(c->_animPlayer.Get(), c->normalIdleAnim, 0.0f);
    });
}

// The random start keeps several looks sharing a clip from having to move in step.
void ZBSpookInstantAnimController::PlayFromRandomTime(const engine::ClipTransition& clip) {
    PlaySpookClipAt(_animPlayer.Get(), clip, engine::Random::Range(0.0f, 1.0f));
}

void ZBSpookInstantAnimController::PlayNormalIdle() { PlayFromRandomTime(normalIdleAnim); }
void ZBSpookInstantAnimController::PlayEvilIdle() { PlayFromRandomTime(evilIdleAnim); }

void ZBSpookInstantAnimController::Freeze(bool freeze) { FreezeSpookLook(_animPlayer.Get(), freeze); }

// --- The spook -------------------------------------------------------------------------

void ZBSpookInstant::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, configuration);
    ZB_FIELD(v, _animControllers);
    ZB_FIELD(v, drawGizmos);
}

void ZBSpookInstant::Awake() {
    collisions.assign(kMaxColliders, nullptr);
    // There can be no more distinct targets than colliders, so filling the list during a step
    // never has to grow it.
    targets_.reserve(kMaxColliders);
}

void ZBSpookInstant::Restart() {
    for (const engine::Ref<ZBSpookInstantAnimController>& ref : _animControllers)
        if (ZBSpookInstantAnimController* c = ref.Get()) c->PlayAppear();
    // Cleared along with the appear animation: were it left set, a target in reach at the next
    // step would not bring the evil idle back.
    isScaring = false;
    Freeze(false);
}

void ZBSpookInstant::Freeze(bool freeze) {
    isFrozen = freeze;
    for (const engine::Ref<ZBSpookInstantAnimController>& ref : _animControllers)
        if (ZBSpookInstantAnimController* c = ref.Get()) c->Freeze(freeze);
}

void ZBSpookInstant::FixedTick(ZBStep& step) {
    if (!step.level || !step.Running() || isFrozen) return;
    const ZBSpookConfiguration* config = configuration.Get();
    if (!config) {
        if (!warnedNoConfiguration_) spookLog.Error("no configuration: the spook frightens nobody", this);
        warnedNoConfiguration_ = true;
        return;
    }
    if (collisions.size() != static_cast<size_t>(kMaxColliders)) collisions.assign(kMaxColliders, nullptr);

    const int found = engine::Physics::OverlapSphereNonAlloc(transform()->position(), config->radiusAreaDetection,
                                                             collisions.data(), kMaxColliders, config->layerToAfraid);
    // The warning is given once per component, though the query may be cut short at many steps.
    if (engine::Physics::LastQueryTruncated() && !warnedFull_) {
        warnedFull_ = true;
        spookLog.Warn("more than " + std::to_string(kMaxColliders) + " colliders in reach; the rest are not frightened",
                      this);
    }
    // These are raw pointers, gathered anew at each step and not read again in a later one.
    targets_.clear();
    for (int i = 0; i < found; ++i) {
        const engine::Collider* collider = collisions[static_cast<size_t>(i)];
        ZBTarget* target = collider ? collider->gameObject()->GetComponent<ZBTarget>() : nullptr;
        // A body of several colliders is frightened once.
        if (target && std::find(targets_.begin(), targets_.end(), target) == targets_.end()) targets_.push_back(target);
    }

    if (!targets_.empty()) {
        // Every step, so the fright lasts while they stay in reach.
        for (ZBTarget* target : targets_) target->GetSpook(config->scareTime);
        // Only the change starts the clip; playing it at every step would keep jumping to another
        // random point.
        if (!isScaring) {
            isScaring = true;
            for (const engine::Ref<ZBSpookInstantAnimController>& ref : _animControllers)
                if (ZBSpookInstantAnimController* c = ref.Get()) c->PlayEvilIdle();
        }
    } else if (isScaring) {
        isScaring = false;
        for (const engine::Ref<ZBSpookInstantAnimController>& ref : _animControllers)
            if (ZBSpookInstantAnimController* c = ref.Get()) c->PlayNormalIdle();
    }
}

// Pushes the two flags that decide what the spook does, not the targets it found.
void ZBSpookInstant::Fold(HashChain& chain) const {
    chain.Push(hash_keys::Of("spookInstant", 2), isScaring ? 1 : 0);
    chain.Push(hash_keys::Of("frozen", 2), isFrozen ? 1 : 0);
}
