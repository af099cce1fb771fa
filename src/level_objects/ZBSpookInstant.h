#pragma once

#include <vector>

#include "core/CoreFwd.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBSpookConfiguration.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class AnimationPlayer;
class Collider;
}  // namespace engine

// The looks of an instant spook: it appears, idles calm, and idles evil while it frightens.
// Presentation only; the random start times come from the engine's shared generator.
class ZBSpookInstantAnimController : public engine::Script {
    ZB_TYPE(ZBSpookInstantAnimController, engine::Script)
public:
    engine::Ref<engine::AnimationPlayer> _animPlayer;
    engine::ClipTransition appearAnim;      // may name no clip
    engine::ClipTransition normalIdleAnim;  // may name no clip
    engine::ClipTransition evilIdleAnim;    // may name no clip

    void Fields(engine::FieldVisitor& v) override;

    // The appear animation from its start, then the calm idle.
    void PlayAppear();
    void PlayNormalIdle();
    void PlayEvilIdle();
    void Freeze(bool freeze);

private:
    void PlayFromRandomTime(const engine::ClipTransition& clip);
};

// A spook that stands still and frightens, every step, whatever is within its radius; the
// fright is renewed for as long as they stay. A frozen one frightens nobody. A physics hazard
// can carry one, and a mirror bearer sends such a hazard back the way it came.
class ZBSpookInstant : public ZBDangerousEnemy {
    ZB_TYPE(ZBSpookInstant, ZBDangerousEnemy)
public:
    static constexpr int kMaxColliders = 64;  // more in one query are not frightened

    engine::Ref<ZBSpookConfiguration> configuration;
    std::vector<engine::Ref<ZBSpookInstantAnimController>> _animControllers;
    std::vector<engine::Collider*> collisions;  // the query's buffer
    bool drawGizmos = false;
    bool isScaring = false;
    bool isFrozen = false;

    void Fields(engine::FieldVisitor& v) override;

    void Restart() override;
    void FixedTick(ZBStep& step) override;
    void Freeze(bool freeze) override;
    void Fold(HashChain& chain) const override;

protected:
    void Awake() override;
    void OnEnable() override { Restart(); }

private:
    std::vector<ZBTarget*> targets_;  // this step's, reused
    bool warnedFull_ = false;
    bool warnedNoConfiguration_ = false;
};
