#pragma once

#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBSpookConfiguration.h"
#include "pawns/PawnsFwd.h"

class ZBAudioController;

namespace engine {
class AnimationPlayer;
class Collider;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine
namespace engine::tween {
class TweenComponent;
}

// attacking is never entered; the values are the saved ones.
enum class SpookState : int32_t {
    normal = 0,
    attacking = 1,
    movingToTarget = 2,
    Resting = 3,
    returnToCenter = 4,
    Afraid = 5
};

// The looks of a roaming spook: a calm and an evil look, the attack, its roaming path tween and
// the flight it takes once afraid. Presentation only.
class ZBSpookAnimController : public engine::Script {
    ZB_TYPE(ZBSpookAnimController, engine::Script)
public:
    engine::Ref<engine::AnimationPlayer> _animPlayer;
    std::vector<engine::Ref<engine::Renderer>> additionalRederersAtttack;  // shown only in an attack
    engine::ClipTransition normalIdleAnim;
    engine::ClipTransition normalToEvilAnim;
    engine::ClipTransition attackAnim;
    int32_t idx = 0;        // next point of the flight
    float distance = 0.5f;  // a flight point closer than this is reached
    float timeAnim = 1.0f;  // seconds of flight smoothing
    std::vector<engine::Ref<engine::Transform>> path;
    engine::Ref<engine::Transform> pathPrin;  // faced once the flight is done
    engine::Vector3 velocityReference;
    std::vector<engine::Ref<engine::ParticleSystem>> normalParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> evilParticles;
    engine::Ref<engine::tween::TweenComponent> tweenPathAnim;
    bool isShowingEvil = false;

    void Fields(engine::FieldVisitor& v) override;

    void ShowLook(bool evil, bool force = false);
    void PlayIdle();
    void PlayNormalToEvil();
    void PlayAttack();
    void FleeStep(float deltaTime);
    void Freeze(bool freeze);
    void PlayPath(bool play);

protected:
    void Awake() override { ShowLook(false, true); }
};

// A spook that roams its path around its home, darts at a target that comes within its
// detection radius, frightens everything around the target, drifts home and rests for its
// cooldown. A raised mirror among the frightened makes it flee for the rest of the round.
class ZBSpookController : public ZBDangerousEnemy {
    ZB_TYPE(ZBSpookController, ZBDangerousEnemy)
public:
    static constexpr int kAttackColliders = 30;  // more in one attack are not frightened

    engine::Ref<ZBSpookConfiguration> configuration;
    engine::Ref<ZBSpookAnimController> _animController;
    engine::Vector3 velocityReference;
    SpookState spookState = SpookState::normal;
    engine::Ref<engine::Transform> Spook;  // the moving body; home is the controller's own place
    float time = 0.0f;                     // cooldown or fright timer, seconds
    int32_t amountCol = 0;
    engine::Ref<ZBTarget> target;
    // One collider: of several candidates only the first the query returns is looked at.
    std::vector<engine::Collider*> collisionTarget;
    std::vector<engine::Collider*> attackAreaCollision;
    float velocityToNormalState = 0.02f;  // under this speed the spook counts as home
    engine::Ref<ZBAudioController> attackAudio;
    engine::Ref<ZBAudioController> idleAudio;
    bool isFrozen = false;
    bool isMovingInPath = false;
    float maxCooldownMoveInPath = 1.3f;  // seconds of cooldown before it roams again

    void Fields(engine::FieldVisitor& v) override;

    void Restart() override;
    void FixedTick(ZBStep& step) override;
    void Fold(HashChain& chain) const override;
    void Freeze(bool freeze) override;

    void SetActiveMovingInPath(bool active);

protected:
    void Awake() override;

private:
    engine::Vector3 Home() const;
    bool FindTarget();
    bool Accepts(const ZBTarget& candidate) const;
    void TargetFound();
    void ClearTarget();
    void GoToNormal();
    void AttackAt(ZBStep& step, const engine::Vector3& point);
    void MoveTowards(engine::Transform& body, const engine::Vector3& to, float deltaTime);
    bool warned_ = false;
};
