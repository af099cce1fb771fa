#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBPawnAnimation.h"
#include "presentation/PresentationFwd.h"

class ZBAnimPlayerController;
class ZBAnimPlayerClips;
class ZBAnimDefinition;
class ZBReferencePawn;
class ZBPawnPuppet;
class ZBShieldRaise;
namespace engine {
class Material;
}
enum class ZBTypeSpells : int32_t;
namespace engine {
struct MixerTransition;
}

// Decides what one pawn is shown doing from its record, every frame, and starts the wrapper's
// animations. Reads the simulation, never writes it: the only values the pawn side asks for are
// delays that come from the clips, which the pawn looks use to stay at what the run expects.
class DroppableVisualItem;
class ZBAnimController : public ZBPawnAnimation {
    ZB_TYPE(ZBAnimController, ZBPawnAnimation)
public:
    enum class AnimationState : int32_t {
        None = 0,
        Birth,
        Resting,
        EndResting,
        Celebrating,
        StartClimbing,
        Climbing,
        EndClimbing,
        Defending,
        Attacking,
        Stun,
        Power,
        Falling,
        Knocked,
        GettingUp,
        slipped,
        pushing,
        dodging,
        JumpToPool,
        Ascend,
        BrokeWeapon,
        CastingSpellIdle,
        StartChooseMe,
        ChooseMeLoop,
        EndChooseMe,
        Dead,
        Win,
        PlacingPlank,
        RemovingPlank,
        Shrugging,
        Scared,
        GroundingLightning,
        EndGroundingLightning,
        ExpressingIdle,
        DestroyingBarrel,
        CelebratingPuzzleStep,
        PushingFence,
        // A shield bearer that has just started defending, shield up, until it walks.
        ShieldZone,
    };

    // Settings.
    float chanceOfDroppingAnythingWhenKnocked = 0.5f;
    float chanceCryWhenSpook = 0.5f;
    float healthPercentageToGetInjured = 0.5f;  // of the owner's highest starting life
    float chanceRagdollWhenCrushed = 1.0f;
    float waitTimeToDesactivePush = 0.3f;  // seconds

    engine::Ref<engine::Material> friendlyMaterialSkin;
    engine::Ref<engine::Material> hostileMaterialSkin;

    engine::Ref<ZBAnimPlayerController> _animator;
    engine::Ref<ZBAnimDefinition> preset;  // the look's animation preset
    // What the run reads of the look when it is left out (lookLeftOut): the clips the run's
    // delays come from and the body's dissolve, the dying time. A pawn template gives them, as
    // its look would, since a play that nothing shows never reads the look.
    engine::Ref<ZBAnimPlayerClips> standInClips;
    float standInDeadDuration = -1.0f;
    // Whether the look's model has the clips whose presence the run reads: the crush, the
    // spook's start and its cry locomotion (asked of the model, they would read it whole).
    bool standInCrushClip = false;
    bool standInStartSpookClip = false;
    bool standInSpookedClip = false;

    // Run time.
    engine::Ref<ZBPawnPuppet> _puppet;  // on the visual; looks without one only play clips
    engine::Vector3 resetPosition{};
    bool initialized = false;
    AnimationState currentState = AnimationState::None;
    LoopAnimStep currentLoopStep = LoopAnimStep::None;
    bool playSpawnAnimation = false;
    float timeToEndCurrentAnimation = 0.0f;
    ZBTemperatureState lastTemperature = ZBTemperatureState::normal;
    ZBGroundType lastOnGroundType = ZBGroundType::Normal;
    ZBPawnsState lastPawnState = ZBPawnsState::normal;
    float lastFallingVelocity = 0.0f;
    bool celebratedWayPoint = false;
    bool builderWalkAnimationSet = false, hasPlanks = false;
    bool shieldDefendingMode = false, shieldWalkingFront = true;
    bool isCelebrating = false;
    float idleTimer = 0.0f, idleTimerMax = 0.0f;
    bool activeColdDown = false;
    float timeToActiveIdle = 0.0f;
    bool isFinishedCastSpellTime = false;
    float timeToEndChooseMeAnim = 0.0f;
    bool isShowingDamageFaceExpresion = false;
    float timeToEndDamageFaceExpresion = 0.0f;
    bool pawnWasTapped = false;  // set by the player's tap
    bool isShowingTapAnimation = false;
    float timeToEndTapAnimation = 0.0f;
    float timerWaitPush = 0.0f;
    static bool visible;
    static bool debuggingAnimations;

    void Fields(engine::FieldVisitor& v) override;

    // The pawn's machine when it is a look's; null for one without looks.
    static ZBAnimController* Of(const ZBPawn& pawn);

    void Init(ZBPawn* pawn, bool hasBuilder) override;
    void Tick(float deltaTime) override;
    void FixedTick(float deltaTime) override;
    void LateTick(float deltaTime) override;
    void ShowOutline(bool shown) override;
    void RefreshWalkingSound(bool onFloor, bool dead, float squaredSpeed) override;
    // The decision step alone, with the round's state as given (the frame step reads the level's).
    void Decide(float deltaTime, bool roundRunning);

    void ApplySpell(ZBTypeSpells typeSpell);
    void ActiveSpecialAnimation();
    void ActiveZoneSpecialAnimation();
    void PlayBirthAnimation();
    bool CheckAnimatorIsPlayingBirth() const;
    void PlayMoveAnimation();
    float GetGoalStartAnimDelay(ZBGoalBehaviourType type) const override;
    // The cry only changes the answer when the clips give it a delay; the draw is then the pawn's
    // own (a gameplay value), and skipped when both answers are the same.
    float GetDelaySpookToLocomotion(ZBPawn& pawn) const override;
    // The puppet's body dissolve, read from its data (so it replays), before the first Init too.
    float GetDeadDuration() override;
    void PlayPopDeath() override;
    void LeaveOutLook() override;
    // The worn shield took a blow: the clothes item's hit effect and one of the special animations.
    void OnShieldBlow();
    void ChangeWalkAnimation(const engine::MixerTransition* locomotion, const engine::MixerTransition* walkVariations);
    // The preset set the pawn's ability switched it to (a shield bearer's, with or without its
    // shield): its animation definition and locomotion, or the look's own where it has none.
    // Acts only on a change; a body busy with another clip (a birth, a death) keeps it and
    // takes the new mixer at its next return to locomotion.
    void FollowReferencePawn(const ZBReferencePawn* setup);
    void StopAnimation();
    bool IsMoving() const;
    int GetSignCurrentVelocity() const;
    // The pawn's debug details: "Show Animations", then the state and "Visible (all)".
    void GUIDebug() override;
    static const char* StateName(AnimationState state);

    // Thoughts (ZBAnimControllerThoughts.cpp): the bubble under the pawn thinks while the pawn idles
    // outside the run.
    engine::Ref<ZBThoughtsController> thoughtsController;
    void InitThoughts(ZBPawn* pawn);
    void TickThoughts(float deltaTime, bool roundRunning);

private:
    void RouteDeath();
    std::function<void()> HideBody();
    void SetAimIK(bool on);
    bool DecideOpening();
    void UpdateMaterial();
    void EvaluateChanceRagdollWhenCrushed();
    void SetPuppetVisible(bool shown);
    // The clips the run's answers come from: the wrapper's, or those kept when the look was left out.
    const ZBAnimPlayerClips* RunClips() const;
    // The pawn's sound cues: the pawn's answer when there is one, else found once under the look.
    ZBPawnAudio* Cues();
    void PlaySpellIdleCue();
    static constexpr float kSkeletonSpellIdleWait = 5.0f;  // seconds
    bool justLeftWayPoint_ = false;
    const ZBReferencePawn* followedSetup_ = nullptr;
    bool setupFollowed_ = false;
    engine::Ref<ZBAnimDefinition> ownPreset_;  // the look's own, kept while a set replaces it
    engine::Ref<ZBPawnAudio> cues_;
    bool cuesSought_ = false;
    // The worn shield's look, raised while the bearer defends; found once.
    ZBShieldRaise* ShieldRaise();
    engine::Ref<ZBShieldRaise> shieldRaise_;
    bool shieldRaiseSought_ = false;

private:
    // A fall of the bearer's shield health since the last frame is a blow.
    void TickShieldBlows();
    float shieldLifeSeen_ = -1.0f;

public:
    // The puppet's clothes' shield item, or null.
    DroppableVisualItem* WornShieldItem() const;
};
