#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/AiFwd.h"
#include "board/BoardFwd.h"
#include "core/CoreFwd.h"
#include "core/SeededRandom.h"
#include "core/SpellModfierRegister.h"
#include "core/ZBAttributeModifier.h"
#include "core/ZBBehaviour.h"
#include "core/ZBDebug.h"
#include "core/ZBStatOverride.h"
#include "core/ZBStepEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Slab.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBPawnAnimation.h"
#include "pawns/ZBFaction.h"
#include "core/ZBPawnType.h"
#include "core/ZBTypeSpells.h"
#include "pawns/ZBUpgradeModifiers.h"
#include "profile/ProfileFwd.h"
#include "profile/iZBPawnUpgradesSource.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class ZBAudioDefinition;
class ZBGameMedal;
class ZBGoalBehaviour;
class ZBPawnAudio;
class ZBPowerUpParticlesData;
class ZBShieldZone;
class ZBPresetAttackMelee;
class ZBSpells;
struct ZBSpellStats;
class ZBStaminaUI;
class iZBPuppetBodyFX;
enum class ZBScoreType : int32_t;

// Stored as their numbers in data.
enum class ZBUnitType : int32_t { Small = 0, Medium = 1, Large = 2, Ranged = 3 };
enum class ZBPawnActionsTypes : int32_t { DemigodAction = 0, DestroyObj = 1, RotatingFence = 2, NONE = 100 };

// One pawn of a pool: identity, simulation position, body, spell bookkeeping, goal and
// fright state, and links to the sibling components that make it up. The pawn manager
// ticks it; the engine's per-frame callbacks never do.
class ZBPawn : public ZBBehaviour {
public:
    ZB_SLAB_ALLOCATED(ZBPawn)
    ZB_TYPE(ZBPawn, ZBBehaviour)
public:
    static inline ZBDebug logger = ZBDebug::New("ZBPawn");
    // Set by the profile side (and by tests); null means no upgrades at all.
    static inline const iZBPawnUpgradesSource*& upgradesSource = iZBPawnUpgradesSource::installed;

    // --- Identity and round result ---
    bool win = false;
    bool inFinalGoal = false;
    bool isInOptionalGoal = false;
    // The knockback's knocked flag, kept here from registration (ZBHeldFlag::KeepIn): a
    // neighbour's steering reads it beside win and faction instead of loading the knockback.
    // Read it through IsKnocked(), which also answers for a pawn never registered.
    bool knocked = false;
    ZBGoalBehaviourType finalGoalType = ZBGoalBehaviourType::Pool;
    ZBPawnsState pawnState = ZBPawnsState::normal;
    ZBPawnType pawnType = ZBPawnType::Invalid;
    ZBFaction faction = ZBFaction::Friendly;
    ZBUnitType unitType = ZBUnitType::Small;
    int pawnScoreValue = 0;
    int timesScoredOnGoal = 0;

    // --- Body and tuning ---
    float halfHeightPawn = 1.0f;  // height * 0.5
    float radius = 0.5f;
    float height = 2.0f;
    float mass = 50.0f;
    float strength = 3.0f;
    float pawnSpeedRotate = 0.25f;  // fraction of the turn made per step
    float pawnPushSpeedRotate = 0.1f;
    float pawnPushDelay = 0.5f;  // seconds
    float cameraWeight = 0.0f;
    bool shouldBeAvoidedFromOtherTeam = false;
    int damageOnCollide = 10;
    bool canReceiveForces = false;
    bool hasOverlaySetted = false;
    engine::Ref<ZBPresetStats> statsPreset;
    bool canReceiveUpgrades = true;
    float spookTime = 0.0f;

    // --- What the pawn's own step reads, together: a crowd's passes read it for every pawn ---
    engine::Ref<engine::Transform> nearestHazzard;
    float nearestHazzardDist = -1.0f;
    float lastFrameNearHazzardDist = -1.0f;
    // Animation requests: the first three are one-shot, consumed by the next animation record.
    bool shrugging = false;
    bool barrelDestroy = false;
    bool pushingFence = false;
    bool celebrating = false;
    bool canGroundingLightning = false;
    bool groundingLightning = false;
    bool celebratingPuzzleStep = false;
    bool ignoreAnimPause = false;
    engine::Ref<engine::GameObject> selectedCircle;
    engine::Vector3 impartedForwardDirection{};
    bool desactivePawn = false;
    // The attribute set's change mark, kept here from registration (ZBChangeMark::KeepIn): the
    // manager's pass reads it beside desactivePawn instead of loading every pawn's set.
    bool attributesChanged = false;
    float desappearTime = 1.3f;  // seconds
    float desappearTimer = 0.0f;
    bool waitingOnWayPointGoal = false;
    bool canChageRotation = false;
    engine::Vector3 lookDirection{};
    float currSpeedRotatiion = 0.0f;
    engine::Ref<ZBTarget> hookedBy;  // read by every locomotion step

private:
    engine::Vector3 physicPosition_{};  // near the top: every pass and every neighbour reads it

public:
    // --- Sibling components (set on the template) ---
    engine::Ref<ZBPawnBuilder> buildBheaviour;
    engine::Ref<ZBPawnShieldOwnerController> shieldOwner;
    engine::Ref<ZBPawnGorgon> gorgonBehaviour;
    engine::Ref<ZBPawnExplotions> pawnExplotions;
    engine::Ref<ZBPawnSkeleton> skeletonBehaviour;
    engine::Ref<ZBPawnGloomBro> gloomBro;
    engine::Ref<ZBPawnLightBearer> lightBearerBehaviour;
    engine::Ref<ZBPawnExorcist> exorcistBehaviour;
    engine::Ref<ZBPawnMirrorBearer> mirrorBearer;
    engine::Ref<ZBPawnCaronte> caronteBehaviour;
    engine::Ref<ZBPawnGolfer> golferBehaviour;
    engine::Ref<ZBPawnSpectralForm> spectralBehaviour;
    engine::Ref<ZBLightningCloudsOwner> lightningRod;
    engine::Ref<ZBTarget> thisTarget;  // always present
    engine::Ref<engine::Collider> capsule;
    engine::Ref<ZBPawnAI> ai2;                         // always present
    engine::Ref<ZBTemperatureController> tempController;  // always present
    engine::Ref<ZBPawnMovement> movement;              // always present
    engine::Ref<ZBPawnAttackMelee> melee;
    engine::Ref<ZBPawnAttackRanged> ranged;
    engine::Ref<ZBPawnKnockback> knockback;      // always present
    engine::Ref<ZBPawnAnimation> animController;  // always present; owns the puppet
    // The look's sound cues, found once by ZBPawnAudio::Of; the pawn itself never reads them.
    engine::Ref<ZBPawnAudio> puppetAudio;
    bool puppetAudioSought = false;
    // One of the pawn's cries: a sound event of the step it is in (played at once without a level).
    void Cry(ZBStepSound::Voice voice);
    ZBStepLevel* StepLevel() const;
    engine::Ref<ZBLifeController> lifeController;  // always present
    engine::Ref<ZBTargetsCollisionsController> targetCollisions;  // always present
    engine::Ref<ZBPawnStun> pawnStun;
    engine::Ref<ZBPhysicBody> physicBody;  // always present
    engine::Ref<ZBStaminaUI> staminaUI;
    engine::Ref<ZBAttributeController> attributesController;  // always present

    // --- Registry and position ---
    int collectedSpells = 0;
    int pawnIndex = -1;  // slot in the pawn manager's flat arrays, fixed for life
    // The registry the pawn joined (ZBPawnManager::AddPawn), fixed for life: its rules, its
    // level root and the level's generator reach the pawn through it. Null outside one.
    ZBPawnManager* manager = nullptr;
    // The manager's rules; the defaults outside a manager.
    const ZBPawnRules& Rules() const;
    int teamIdx = 0;
    engine::Ref<ZBSpawner> comesFromSpawner;
    bool pawnActive = false;

    // --- Spells, selection and reward display ---
    bool isInSpellRange = false;
    bool endSpellInRange = false;
    bool isCastingSpell = false;
    engine::Ref<engine::Transform> cinematicSpellTarget;
    bool makeIndetectable = false;
    float timeInvulnerability = 5.0f;  // seconds
    bool indetectable = false;
    float currTimeInvul = 0.0f;
    ZBPawnActionsTypes currActionType = ZBPawnActionsTypes::NONE;
    std::vector<engine::Ref<ZBGameMedal>> pawnPosibleMedals;
    engine::Ref<ZBShieldZone> shieldZone;
    float maxSpookDistance = 5.0f;
    float percentSpookToApply = 1.0f;  // (100 - fear resistance) * 0.01
    engine::Ref<engine::GameObject> puzzleStepVfx;
    engine::Ref<engine::GameObject> levelUpVfx;
    engine::Ref<ZBUpgradeData> upgradeData;
    std::vector<ZBPointOfInterestForPawns*> poisUtilityListForChecks;  // scratch, re-used
    engine::Vector3 goalBeforeSpooked{};
    SeededRandom rng;  // re-seeded at every reset
    std::vector<SpellModfierRegister> spellIdRgister;
    std::unique_ptr<std::vector<ZBStatOverride>> spawnerOverrides;  // created on first use
    std::vector<ZBSpells*> spellsApplied;
    engine::Ref<ZBGoalWayPoint> currWayPointOwner;
    engine::Ref<ZBGoalWayPoint> lastWayPointOwner;
    engine::Vector3 forwardGrid{};
    engine::Ref<engine::GameObject> pawnOnFireVfx;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // The links every pawn template must fill (the "always present" parts above) that this
    // pawn leaves empty, in declaration order.
    std::vector<std::string_view> MissingRequiredParts() const;
    // Logs one error naming the pawn and its missing parts; false when any is missing. Run on
    // each template as it loads and on every pawn entering the pawn manager, so nothing past
    // those gates asks again.
    bool CheckRequiredParts() const;

    // --- Life cycle (the pawn manager and the pawn step call these) ---
    // Hands the attribute set's change mark back to the set, should the set outlive the pawn.
    ~ZBPawn() override;
    void Init();
    void ResetPawn();
    void Tick(float deltaTime);
    void LateTick(float deltaTime);
    void FixedTick(ZBStep& step);
    void SetPawnActive(bool newActive);
    // In play, not dead and not through the final goal: the only pawns anything reacts to.
    bool IsActiveAndAlive() const;
    bool IsDead() const;
    bool IsKnocked() const;
    bool IsBasicPawn() const { return pawnType == ZBPawnType::PawnBasic; }

    // --- Goals ---
    // The owned way-point was reached: the tree plans again at its next tick.
    void OnArriveWayPointGoal(ZBGoalWayPoint* goal);
    // A goal took the pawn in: it is in its final goal and lets go of the board's grounds.
    void OnArriveFinalGoal(ZBGoalBehaviour& goal);

    // --- Position and facing ---
    // The authoritative position; the transform is only a copy of it.
    const engine::Vector3& physicPosition() const { return physicPosition_; }
    void SetPhysicPosition(const engine::Vector3& position) { physicPosition_ = position; }
    void SetPosition(const engine::Vector3& inPosition, bool setTransform);
    engine::Vector3 GetForwardDirVector() const;
    engine::Vector3 GetRightDirVector() const;
    engine::Quaternion GetPawnRotation() const;
    engine::Vector3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const engine::Vector3& angles);
    engine::Vector3 GetForwardGrid() const { return forwardGrid; }
    void SetForwardGrid(const engine::Vector3& direction);
    void SetForwardDirVector(const engine::Vector3& forwardDir, bool overrideSpeedDirection);
    void StartChangeRotation(float inSpeedRotation, const engine::Vector3& lookDir);
    void StopChangeRotation();
    engine::Vector3 PredictPosition(float secondsInFuture, bool forceMinSpeed) const;
    engine::Transform* GetNearestHazzard(const ZBStep& step, float checkRadius) const;

    // --- Attack queries (ranged first, then melee, else 0) ---
    float GetAttackRange() const;
    float GetAttackDetectionRange() const;
    float GetAttackDetectionRangeSq() const;
    float GetAttackDetectionVisionAngle() const;
    int32_t GetAttackLayerMask() const;
    float GetAttackKnockbackToObjects() const;
    bool ShouldMeassureAttackDetectionAngleFromSides() const;

    // --- Spells and stats ---
    void SaveSpell(ZBSpells* spell);
    bool HasSpellTypeApplied(ZBTypeSpells type) const;
    const std::vector<ZBSpells*>& getSpellsApplied() const { return spellsApplied; }
    // Registers one modifier per stat; the register's upgraded value is read afresh for each.
    void RegisterSpellStatsModifier(ZBStatsId* id, AttributeOperation operation,
                                    SpellModfierRegister::UpgradedValue upgradedValue);
    // Spell side (ZBPawnSpells.cpp): a spell's power-up effects go on the pawn, its stat
    // changes become modifiers of this pawn and, with burst sounds, the pawn's look takes them
    // and plays one (a step sound); the melee presets are handed over but not read.
    void ChangePawnStats(const std::vector<engine::Ref<ZBAudioDefinition>>& audiosBurst,
                         const std::vector<engine::Ref<ZBPowerUpParticlesData>>& particlesInPawn,
                         const std::vector<ZBSpellStats>& statsToChange,
                         const std::vector<engine::Ref<ZBPresetAttackMelee>>& attackMelee);
    // A spell's power-up effect made on this pawn by the looks (ZBPowerUpLooks): nothing
    // gameplay reads.
    struct PowerUpEffect {
        const ZBPowerUpParticlesData* data = nullptr;
        engine::Ref<engine::GameObject> effect;
    };
    std::vector<PowerUpEffect> powerUpEffects;  // in the order the spells put them on
    const std::vector<PowerUpEffect>& getPowerUpEffects() const { return powerUpEffects; }
    // The effects of the spell's list leave, or all of them for null (a step look).
    void ClearPowerUpEffects(const ZBSpells* of);
    void RegisterSpellStatsModifier(ZBStatsId* id, const ZBSpellStats& stats);
    // The first applied spell of that type and the first stat register of a spell of that type;
    // the look's animation player starts over (a step look).
    void RemoveSpellApplied(ZBTypeSpells type);
    void ClearPawnStats();
    // Null or empty keeps the previous overrides; they apply at the next reset.
    void SetSpawnerOverrides(const std::vector<ZBStatOverride>* overrides);
    // Safe to call again without RegisterAllAttributes: each (stat, card) modifier of this
    // pawn is replaced, not appended a second time.
    void ApplyProfileUpgrdesToAttributes();
    void RegisterAllAttributes(bool deleteOldModifiers);
    void CatchAllAttributesToLocalVariables();
    void SetIsCastingSpell(bool casting);
    void SetSpellWasApplied(bool applied);
    void HighlightPawn(bool state);
    int GetScoreSpell(ZBTypeSpells type) const;

    // --- Effects and events ---
    void SetPawnSelection(bool selected);
    // Score popups over this pawn are suppressed (the level data's flag, copied at reset).
    bool hiddenUIScores() const { return hiddenUIScores_; }
    void SetHiddenUIScores(bool hidden) { hiddenUIScores_ = hidden; }
    void PuzzleHighlight();
    // A floating "+score" near the pawn; a listed text of the same spell within 4 units takes
    // the score instead of a new one.
    void CreateShowReward(ZBScoreType scoreType, ZBTypeSpells type, int score, const engine::Vector3& position);
    // A score the pawn earned (an attack's hit): it raises pawnScoreValue and pops up at position.
    void ShowAddScore(ZBScoreType scoreType, int score, const engine::Vector3& position);
    // A special action's spell score: counted in collectedSpells, popped up above the pawn.
    void ShowAddScoreSpell(ZBTypeSpells type, int score);
    void LevelUpVfx();
    void PlankAnimationEnded();

    // --- Animation record and reactions (ZBPawnAnimState.cpp, ZBPawnReactions.cpp) ---
    // The animation controller's record, or the pawn's own when no controller is linked.
    ZBAnimState& animData() { return animController ? animController->animData : ownAnimData_; }
    // Writes the whole record; every step and at reset.
    static void FillAnimStateData(ZBPawn& pawn, ZBAnimState& animState);
    // Fright: a spook sends the pawn running in a direction drawn from its generator.
    void GetSpook(float time);
    void NotifySpookPrevented();
    void ChangeSpookedGoal();
    void EvaluateSpookedTime(float deltaTime);
    void DeactiveSpook();
    // The stat effects of entering a temperature state, on the step it is entered.
    void RefreshPawnTemperature();
    void GetHookedBy(ZBTarget* owner);
    void ForceHook();
    void ReleaseHook();
    // The level root's recount calls these on the step a pawn dies; only a bomber acts.
    // A dead bomber's hold on the game camera before it moves on, in seconds; negative: none.
    float CameraDelayAfterExplosion() const;
    void OnBomberDies(ZBStepEvents& events);
    // --- Tap orders on fences and pushable blocks (src/pawns/ZBPawnTapActions.cpp) ---
    // Walk to the nearest reachable point of the fence or block, or act at once when already there.
    bool TryToRotateFence(ZBFenceRotate* fence);
    bool TryToPushObj(ZBPushableTileObject* block);
    // The nearest active point the pawn has a path to (the first on a tie), or null.
    ZBPointOfInterestForPawns* GetBestPOIToMove(const std::vector<ZBPointOfInterestForPawns*>& pois,
                                                bool& isOnSameSquare);

    // --- Debug ---
    void GUITooltip() override;
    void GUIDebug();
    void GUIDebugDetails();

private:
    void ApplyUpgradesForStat(const ZBStatsId* stat);
    std::string PawnName() const;

    bool hiddenUIScores_ = false;
    ZBAnimState ownAnimData_;
    ZBUpgradeModifiers upgradeModifiers_;  // one per (stat, card)
};
