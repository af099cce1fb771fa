#pragma once

#include <cstdint>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/anim/ClipTransition.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/ZBDangerousEnemy.h"
#include "level_objects/ZBGiantGhostConfig.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class AnimationPlayer;
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

class ZBGiantGhostController;

// The values are the saved ones.
enum class GiantGhostStates : int32_t { waiting = 0, appear = 1, following = 2 };

// The looks of the giant ghost: its rising out of the house, calm idle, evil walk and bite, and
// the trail that keeps its size while the ghost grows. Presentation only.
class ZBGiantGhostAnimController : public engine::Script {
    ZB_TYPE(ZBGiantGhostAnimController, engine::Script)
public:
    engine::Ref<engine::AnimationPlayer> _animPlayer;
    engine::ClipTransition appearAnim;
    engine::ClipTransition normalIdleAnim;
    engine::ClipTransition normalToEvilAnim;
    engine::ClipTransition evilWalkAnim;
    engine::ClipTransition attackAnim;
    engine::Ref<engine::ParticleSystem> trailParticles;
    // The trail's local scale x and its parent's world scale x, taken the first time.
    float baseLocalScaleTrail = 1.0f;
    float baseScaleParentTrail = 1.0f;
    engine::Ref<ZBGiantGhostController> owner;
    bool initialized = false;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBGiantGhostController* inOwner, bool isHidden);
    // The rising, lasting `duration` seconds, then the calm idle.
    void PlayAppear(float duration);
    void PlayEvilWalk();
    // Tells the owner when the bite ends.
    void PlayAttack();
    void PlayNormalIdle();
    void Freeze(bool freeze);
    void RescaleTrail();

private:
    engine::Routine FollowAppearance();
    void PlayTrail();
};

// A ghost asleep in its house until a level event wakes it (TargetFound, bound in the level's
// data). Then it rises and hunts for the rest of the round: each step it glides at the nearest
// prey within reach and eats it a short delay after the bite.
class ZBGiantGhostController : public ZBDangerousEnemy {
    ZB_TYPE(ZBGiantGhostController, ZBDangerousEnemy)
public:
    static constexpr int kMaxColliders = 10;  // more in reach are not looked at
    // Prey farther than this (squared) is never taken, however large the reach.
    static constexpr float kFarthestPreySq = 1000.0f;

    engine::Ref<ZBGiantGhostConfig> configuration;
    engine::Ref<engine::Transform> giantGhost;  // the body; spawns at the controller's place
    engine::Ref<ZBGiantGhostAnimController> animController;
    engine::Ref<engine::GameObject> houseMesh;
    engine::Ref<ZBTarget> ghostTarget;  // the body's own target, hidden while the house shows
    GiantGhostStates state = GiantGhostStates::waiting;
    float time = 0.0f;  // seconds: the appearance, then the bite cooldown
    std::vector<engine::Collider*> collisionTarget;
    engine::Ref<ZBTarget> target;  // this step's prey
    int32_t amountCol = 0;
    bool isVisible = false;
    engine::Vector3 distanceToTarget;  // from the body to the prey, after this step's move
    bool isFrozen = false;
    bool hadTarget = false;
    float timeDelayKill = 0.0f;
    engine::Ref<ZBTarget> targetToKill;  // bitten, waiting to be removed

    void Fields(engine::FieldVisitor& v) override;

    void Restart() override;
    void FixedTick(ZBStep& step) override;
    void Fold(HashChain& chain) const override;
    // Freezing or thawing mid-bite completes the bite and clears the cooldown.
    void Freeze(bool freeze) override;

    // The wake-up: rises the first time; once up, only looks for prey afresh.
    void TargetFound();
    void ActiveGiantGhost();
    void OnFinishAttackAnimation();
    // The house shows and the ghost's target hides (true), or the reverse.
    void SetActiveHouseMesh(bool active);

protected:
    void Awake() override;

private:
    void FindTarget(const engine::Vector3& from);
    void CheckBite();
    void KillTarget();
    bool warned_ = false;
};
