#pragma once

#include <map>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBTypeSpells.h"
#include "presentation/animation/ZBAnimPlayerClips.h"
#include "pawns/ZBAnimState.h"
#include "presentation/animation/ZBAnimationRecords.h"
#include "presentation/pawn_look/ZBPuppetLinks.h"

class ZBAnimController;
class ZBAnimDefinition;
namespace engine {
class ParticleSystem;
}

// Plays a pawn's clips and mixers: which layer, how each blends in, its speed and start, and
// what happens at its end (mostly: back to locomotion), so the brain only starts animations.
// Presentation only: an end callback changes the brain and the record, never the simulation.
class ZBAnimPlayerController : public engine::Script, public iZBPuppetAnimPlayer {
    ZB_TYPE(ZBAnimPlayerController, engine::Script)
public:
    static constexpr int BaseLayer = 0;
    static constexpr int ActionLayer = 1;    // masked by the clips' _ActionMask
    static constexpr int AdditiveLayer = 2;  // added on top
    static constexpr float MAX_THRESHOLD_LOCOMOTION = 8.0f;

    engine::Ref<engine::AnimationPlayer> _AnimPlayer;
    engine::Ref<ZBAnimPlayerClips> clips;
    bool updatingAnimationManually = false;
    engine::Ref<engine::ParticleSystem> pickBoardVfx;

    // Run time.
    engine::AnimationState* LocomotionBlendTree = nullptr;
    engine::AnimationState* baseLocomotionBlendTree = nullptr;
    bool isSetInInjuredRun = false;
    bool chooseMeStatesWasCreated = false;
    float amountSide = 0.0f;
    engine::AnimationState* animationToUseInAttack = nullptr;
    engine::AnimationState* currState = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // --- Set-up and control ---
    void Init(bool startLocomotion) override;
    void SetAnimatorEnabled(bool state) override;
    void VerifyControll() override;
    bool UpdatingAnimationManually() const override { return updatingAnimationManually; }
    void SetAmountSide(float side) override { amountSide = side; }
    void PauseAnimations(bool state);
    void ChangeSpeed(float speed);
    void UpdateAnimaiton(float deltaTime);
    void StopAnimations();
    void StopActiveLayer();
    void DisactiveAdditiveLayer();
    float GetWeightActiveLayer() const;
    engine::AnimationPlayer* player() const { return _AnimPlayer.Get(); }

    // --- Locomotion ---
    void ActiveLocomotion() override;
    void InitLocomotion();
    void UpdateLocomotion(float speed, const ZBAnimController* brain);
    void ChangeLocomotion(const engine::MixerTransition* animation, const engine::MixerTransition* walkVariations);
    // A preset set's locomotion, or the puppet's own (null, or a mixer with no clip); started at
    // once with play, else only kept for the next return to locomotion.
    void UseLocomotion(const engine::MixerTransition* animation, bool play);
    void SetCelebrationWalk(bool isCelebrating);
    void SetBoardWalk(bool hasPlanks);
    void SetShieldDefendingWalk(bool isOnDefendingMode, bool walkingFront);
    void ActiveInjuredRun();
    void DisableInjuredRun();
    void SetPawnState(ZBPawnsState state);
    void ApplySpellAnimations(ZBTypeSpells typeSpell);
    // The answers the run reads come from the clips and whether the model has them, so a pawn
    // made without its look gives the same ones from the clips it kept and what it was told of
    // the model. The cry is drawn by the caller; without clips to wait on both answers are 0.
    static float DelaySpookToLocomotion(const ZBAnimPlayerClips* c, bool cry, float offsetDraw01);
    // The same, told whether the model has the spook's start clip and its cry locomotion rather
    // than asking the model (a pawn without its look).
    static float DelaySpookToLocomotion(const ZBAnimPlayerClips* c, bool startSpookClip, bool spookedClip, bool cry,
                                        float offsetDraw01);
    static bool HasValidCrush(const ZBAnimPlayerClips* c);
    static float AnimDelayStartJumpToPool(const ZBAnimPlayerClips* c);
    static float AnimDelayStartAscendGoal(const ZBAnimPlayerClips* c);
    void SetVariantRun();

    // --- Plays ---
    float PlayBirth();
    bool IsPlayingBirth() const;
    void PlayRestIdle();
    float PlayRestToLocomotion();
    void PlayAnimationDeath(ZBTypeDeathAnimation type, bool playLoop);
    // The fall-off death: by height (byHeight) or at random; returns the index played, -1 none.
    int CartoonFall(float waterFallHeight, bool byHeight);
    void SharkDeath(engine::AnimationCallback hide);
    void SacrificeDeath(engine::AnimationCallback hide);
    // k = horizontal speed squared over base speed squared, at least 1.
    float PoolJump(const engine::Vector3& velocity, float speedBaseSq);
    void PlayAscend();
    void Shrug(ZBAnimController* brain);
    void BarrelDestroy(ZBAnimController* brain);
    void PushFence(ZBAnimController* brain);
    void StartGroundLightning(ZBAnimController* brain);
    void GroundLightning(ZBAnimController* brain);
    void EndGroundLightning(ZBAnimController* brain);
    void PlacePlank(ZBAnimController* brain);
    void RemovePlank(ZBAnimController* brain);
    bool HasPuzzleStepClip() const;
    void CelebratePuzzleStep(ZBAnimController* brain);
    void Dodge(float maxTimeInDodge);
    void StartFall(const ZBAnimState& record);
    void EndFall(bool bigFall);
    void PlayPower(float duration, bool onlyUpperBody);
    void StartClimb();
    void LoopClimb();
    void EndClimb();
    void StartDedendTrigger();
    void LoopDefendTrigger();
    void EndDefendTrigger();
    // warmupAndLock: the melee attack's warm-up plus lock time, 0 without a melee attack.
    void AttackTrigger(TypeOfAttackAnimation type, float warmupAndLock);
    void EndAttack(float attackCooldownTime);
    void BrokeObject();
    void StarSlipped();
    void EndSlipped();
    void ActivePush();
    void UpdatePushDirection(float direction);
    bool HasValidActiveIdle() const;
    float PlayActiveIdle();
    void StartSpellChooseMe();
    void LoopSpellChooseMe();
    void StartIdleSpellCast();
    float CrySpellChooseMe();
    float CelebrationSpellChooseMe(engine::AnimationCallback onEnd = {});
    float PlayCelebrate() { return CelebrationSpellChooseMe(); }
    float ActiveDamageFaceExpresion();
    float PlayReactionTapByPlayer();
    void IdleExpression(ZBAnimController* brain);
    bool HasIdleExpressions() const;
    void PlaySpecialAnimation();
    void PlayZoneSpecialAnimation();
    float Dance(bool onEndPlayLocomotion);
    void PlayReactionSpikes();
    void ReceiveBigGuyAttackTrigger() override;
    float PlayCrush();
    void InitiateGetUpAnimation(bool isFacingUp) override;
    void SetRagdollPose() override;
    void PlayLevelUp();
    void PlayReveal() override;
    void ActiveTargetSide();
    void TargetSide(float side) { amountSide = side; }
    bool isJumpPoolEnd() const;
    bool HasSmashClips() const;
    float delayStartFlatten() const;

private:
    const ZBAnimPlayerClips* Clips() const { return clips.Get(); }
    engine::AnimationCallback ToLocomotion();
    // Plays next once the clip now starting has ended, while this wrapper lives: at once, or
    // from its start at speed 1 on the base layer.
    engine::AnimationCallback ThenAtOnce(const engine::ClipTransition& next);
    engine::AnimationCallback ThenFromStart(const engine::ClipTransition& next);
    // Back to locomotion with the brain at None; also lowers one record flag.
    engine::AnimationCallback EndRequest(ZBAnimController* brain, bool ZBAnimState::*flag);
    // A clip transition played at once (no fade).
    engine::AnimationState* PlayAtOnce(const engine::ClipTransition& t, engine::AnimationCallback onEnd = {},
                                       int layer = BaseLayer);
    engine::AnimationState* PlayMixerAtOnce(const engine::MixerTransition& t, engine::AnimationCallback onEnd = {},
                                            int layer = BaseLayer);
    const engine::ClipTransition* PickRandom(const std::vector<engine::ClipTransition>& list) const;

    bool initialized_ = false;
};
