#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ai/ZBAISystem.h"
#include "core/CoreFwd.h"
#include "core/ZBDebug.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "pawns/Team.h"
#include "pawns/ZBPawnNavConfig.h"
#include "pawns/ZBPawnStepTable.h"
#include "core/ZBPawnType.h"
#include "pawns/iSpawnerCallbackReceiver.h"
#include "level_objects/ZBLevelContext.h"
#include "profile/ProfileFwd.h"

// The floors above, named by pointer and handle only.
class ZBAudioController;
class ZBGameManager;
class ZBSpells;
class iZBPawnsRoot;
class ZBUIAddScoreWorld;

// The free pawn indices of one pawn type; last in, first out.
struct PawnPool {
    ZBPawnType pawnType = ZBPawnType::Invalid;
    std::vector<int> freeIndices;
};

// A pawn placed in the level scene, as recorded at Init and brought back at every restart.
struct PawnSpawnInfo {
    engine::Vector3 position;
    engine::Vector3 rotation;  // Euler angles, degrees
    ZBPawnType pawnType = ZBPawnType::Invalid;
    int teamIdx = -1;  // -1: no team has the pawn's faction
    int pawnIndex = -1;
};

// The pawns of one special ability, by pawnIndex, in order of first initialisation this
// round. A pawn is listed once however often it is re-used; a freed pawn stays listed until
// the round restarts, so the step skips entries whose pawn is out of play.
struct ZBPawnAbilityList {
    std::vector<int> pawnIndices;

    // False when the pawn is already listed.
    bool Add(int pawnIndex);
    void Clear() { pawnIndices.clear(); }
    int Count() const { return static_cast<int>(pawnIndices.size()); }
};

// The single registry of a level's pawns: every pawn object in one flat array by pawnIndex,
// with an in-play flag, one free-index pool per pawn type and one list per special ability.
// Pawns are created when a pool is empty and never destroyed during the level.
class ZBPawnManager : public engine::Script, public iSpawnerCallbackReceiver {
    ZB_TYPE(ZBPawnManager, engine::Script)
public:
    static inline ZBDebug logger = ZBDebug::New("ZBPawnManager");
    // The current level's, set by its Awake (ZBLevelContext).
    static ZBPawnManager* Instance() { return ZBLevelContext::Current().pawnManager; }

    // Data.
    engine::Ref<ZBPawnTemplatesData> pawnTemplatesData;
    std::vector<Team> teams = {Team{}};
    engine::Ref<ZBPawnPhysics> physics;  // on this object when not set
    engine::Ref<ZBStatsId> pawnPerRoundStatId;
    engine::Ref<ZBStatsId> pawnScoreValueStatId;
    bool needToUpdateGoalPosition = false;
    std::vector<engine::Ref<ZBGoalWayPoint>> especialPawnsWaypoints;
    engine::Ref<ZBAudioController> pawnsCelebrationAudio;  // heard while the path is at full efficiency

    // State.
    std::vector<PawnPool> pawnPools;
    ZBAISystem aiSystem;
    std::vector<PawnSpawnInfo> startingPawnsInfo;
    int pawnsScoreBaseValue = 1;
    int currSpawnerRunIdx = -1;  // -1 until the first restart
    bool startNeedToUpdateGoalPosition = false;

    // The registry: index = pawnIndex; numPawns is the high-water mark.
    std::vector<engine::Ref<ZBPawn>> pawns;
    std::vector<uint8_t> pawnsActive;
    int numPawns = 0;

    ZBPawnAbilityList pawnBuilder, pawnsGorgon, pawnShield, pawnBomber, pawnsSkeleton, pawnsLightBearer,
        pawnsExorcist, pawnsMirrorBearer, pawnsCaronte, pawnsGolfer, pawnsSpectral, pawnsBrute, pawnsLightningRod;

    int maxBuilderPlanks = -1;  // -1: not read from the stats yet
    int currBuildedPlanks = 0;
    bool selectedBasicPawns = false;
    std::vector<engine::Ref<ZBPawn>> customSelectedPawns;
    // The pawns' floating score texts still open to merging; Tick drops one finished text a frame.
    std::vector<engine::Ref<ZBUIAddScoreWorld>> currUIAddScore;

    // Full-efficiency bonus of the basic pawns while the spawn-to-goal path is at full efficiency.
    float fullEfficiencySpeedModifierValue = 10.0f;
    float fullEfficiencySteerModifierValue = 10.0f;
    float fullEfficiencyAcceptanceRadiusValue = 1.0f;
    bool hasFullEfficiency = false;
    std::shared_ptr<ZBAttributeModifier> OnFullEfficiencySpeedModifier;  // created on first use
    std::shared_ptr<ZBAttributeModifier> OnFullEfficiencySteerModifier;
    std::shared_ptr<ZBAttributeModifier> OnFullAcceptanceRadiusModifier;

    ZBPawnManager();
    ~ZBPawnManager() override;

    void Fields(engine::FieldVisitor& v) override;

    // --- Life cycle (the level root) ---
    void Init(iZBPawnsRoot* inRoot);
    // Only the root link Init makes: a test's dormant root, without the level's start.
    void LinkRoot(iZBPawnsRoot* root) { root_ = root; }
    // Frees every pawn and brings back the scene's own; the round set-up waits one frame for it.
    engine::Routine Restart();
    void Tick(float deltaTime);
    void LateTick(float deltaTime);
    void FixedTick(ZBStep& step);
    void GUIDebug();

    // --- Pools and registry (null pawns are ignored) ---
    int AddPawn(ZBPawn* pawn);
    // Out of its pool, not yet in play; a new instance of the type's template when the pool is empty.
    ZBPawn* GetPawn(ZBPawnType type);
    void ReservePawns(ZBPawnType type, int count);
    // Back to its pool; nothing for a pawn already out of play, so no index is pooled twice.
    // leavesPlay: a living pawn freed outside the goal counts as taken out of the round; a pawn
    // that lives on as its replacement does not.
    void FreePawn(ZBPawn* pawn, bool leavesPlay = true);
    void SetPawnActive(ZBPawn* pawn, int teamIdx);
    void InitPawn(ZBPawn* pawn, int teamIdx, bool stayInPlace, int baseScoreValue);
    void RestartPawn(ZBPawn* pawn, int teamIdx, bool stayInPlace);
    PawnPool* GetPawnPoolOfType(ZBPawnType type);
    bool HasOverridenStatsForPawn(ZBPawnType type, const PawnStatScriptableOverride*& found) const;

    // During a step, from the table resolved when it began; otherwise through the handle.
    ZBPawn* GetPawnAt(int pawnIndex) const {
        if (pawnIndex >= 0 && pawnIndex < stepTable_.Count()) return stepTable_.PawnAt(pawnIndex);
        return ResolvePawnAt(pawnIndex);
    }
    // Empty outside the step.
    const ZBPawnStepTable& StepTable() const { return stepTable_; }
    bool IsPawnInPlay(int pawnIndex) const {
        return pawnIndex >= 0 && pawnIndex < numPawns && pawnsActive[static_cast<size_t>(pawnIndex)] != 0;
    }

    // --- Special pawns (the spell side and level objects) ---
    // A pawn of template entry pawnIndexToInstance, 2 units above the spot, for team 0;
    // none for a negative entry. The spell is applied once spells exist.
    ZBPawn* CreateSpecialPawn(const engine::Vector3& pawnPosition, int pawnIndexToInstance, ZBSpells* spell);
    // Frees the old pawn and puts one of template entry pawnIndexToInstance in its place,
    // with its spawner, facing and way-point state.
    ZBPawn* ReplacePawn(ZBPawn* pawnToReplace, int pawnIndexToInstance);

    // --- Selection and sending ---
    ZBPawn* GetFirstEspecialPawnSelected() const;
    // Team-0 pawns in play and alive without spells; a re-used buffer.
    const std::vector<ZBPawn*>& GetBasicPawnsWithNoSpellsSelection(bool onlyIfAreSelected);
    const std::vector<ZBPawn*>& GetNoBasicPawns();
    void MoveSpellToPawns(bool isCastingSpell);
    void SetSpellWasApplied(bool applied);
    bool CanSendSelectedPawnsAnywhere() const;
    // Rebuilds customSelectedPawns: the spell bar's special pawns, then the selected basic
    // pawns, each once and only while active and alive; selection rings follow.
    void GatherSelectedPawnsFromSpells();
    void OnPawnSelectionChanged();
    // The visible way-point the pawn already owns, else the first hidden one, else null.
    ZBGoalWayPoint* GetFirstAvailableWaypointFor(const ZBPawn* forPawn) const;
    // The selected special pawn walks to its way-point, which shows as the main target.
    void SendAllPawnsToSpawnerTargetPosition();
    void SendAllPawnToGoal();
    // Activates and initialises the send-anywhere way-points (the registry's restart).
    void PrepareSendAnywhereTargets();
    void SetPawnGoal(ZBPawn& pawn, int multiTargetIdx, bool ignorePawnsSelection);
    void SetNeedToUpdateGoalPosition(bool value) { needToUpdateGoalPosition = value; }
    void HideAllWayPointsFor(const ZBPawn& pawn);

    // --- Queries ---
    // Pawns of a type into found; only basic pawns and the listed abilities are answered.
    int GetAllPawnsOfType(ZBPawnType type, std::vector<ZBPawn*>& found);
    // The first of GetAllPawnsOfType that is in play and alive, or null.
    ZBPawn* GetFirstActiveEspecialPawn(ZBPawnType type);
    bool atLeastOneSpecialPawnAlive(ZBPawnType type) const;
    bool AnyPawnsAlive() const;
    bool IsCurrPawnsAlive() const;
    bool IsAtLeastOnePawnOnWayPoint(bool ignoreSendPawnsAnywhereGoals) const;
    // 10000 when no team-0 spawner is active.
    int GetLowestAvailableRunIdx() const;
    bool GetIsSomePawnsRunning() const { return currSpawnerRunIdx != -1; }
    bool IsTheLastPawn() const;
    // Team 0 has live pawns outside the goal and every one has reached its AI goal, as the
    // round recount last counted them.
    bool aliveAreStatic() const;

    // --- Full-efficiency bonus (the level root, as the path efficiency reaches 1 or leaves it) ---
    void OnFullEfficiencyPathStart();
    void OnFullEfficiencyPathEnds();
    // The spawn-to-goal preview changed: the walking pawns plan their ground path again.
    void OnGroundPathUpdated();
    void RefreshFullEfficiencyModifiersForPawn(ZBPawn& pawn);
    // Written to the step's sounds; the audio reader plays it unless it already plays, and stops it.
    void PlayPawnsCelebrationSound();
    void StopPawnsCelebrationSound();

    static PlodlinsNavEntityConfig GetNavObsTypeForEspecialPawn(const ZBPawnRules& rules, ZBPawnType type);
    static bool ShouldPlodletCollWithEspecialPawn(const ZBPawnRules& rules, ZBPawnType type);

    // The rules of the root that initialised this manager; the defaults before it did.
    const ZBPawnRules& Rules() const;
    // That root itself, for the looks and sounds of its pawns on the frame side; null before.
    ZBGameManager* Root() const;
    // The level ends before its scene's objects go (ZBLevelContext::Reset).
    void LeaveLevel();
    // The level it joined in its Awake; null before, and after that level ended.
    ZBLevelContext* LevelContext() const { return level_; }
    // That root as the step sees it, and its generator; null before it did.
    ZBStepLevel* Level() const;
    SeededRandom* LevelRandom() const;
    // The height the root raises tile tops by to make path points; 0 without a root.
    float PathPointRaise() const;
    // A player sends the pawns (the root has a player manager).
    bool HasPlayer() const;
    // The root's count of the actions the player's pawns carried out.
    void CountPlayerAction();
    // A pawn's tap order asks the player for these: the cannot-send marker over `at`, and the
    // way-point at hitPoint (see ZBPlayerManager::HandleClickOnValidPosition). Nothing without a player.
    void ShowCantSendPawns(const engine::Vector3& at) const;
    void SendPawnsTo(const engine::Vector3& hitPoint, float yOffset, const engine::Vector3& graphicsPosition) const;
    // The root as its pawns and spawners see it, with the player's and the spell bar's calls;
    // null before Init.
    iZBPawnsRoot* PawnsRoot() const { return root_; }
    // The level's data; null without it.
    const ScriptableLevelData* LevelData() const;
    // The root's counters per team this round; null without a root.
    const std::vector<ZBTeamStats>* TeamStats() const;
    // The level's stat overrides every pawn takes at its reset; null without a root.
    const std::vector<ZBStatOverride>* StatOverrides() const;

    // The template this level's pawns of the kind are made from: with its look where the run
    // is shown, else without it. Null when there is none.
    const ZBPawn* PawnTemplate(ZBPawnType type);

    // iSpawnerCallbackReceiver
    void OnSpawnedPawn(ZBPawn* newPawn) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RegisterAbilities(ZBPawn& pawn);
    void ClearAbilityLists();
    bool IsSendAnywhereWayPoint(const ZBGoalWayPoint* wayPoint) const;
    ZBPawn* CreatePawnFromTemplate(ZBPawnType type);
    ZBPawnPhysics* Physics();

    ZBPawn* ResolvePawnAt(int pawnIndex) const;

    iZBPawnsRoot* root_ = nullptr;
    ZBLevelContext* level_ = nullptr;  // the level this manager registered in
    // Pawns come with their looks unless nothing of the run is shown (read as the level starts).
    bool withLooks_ = true;
    // Every registered pawn, resolved once as the step starts and emptied when it ends, so
    // the step's passes walk one array instead of resolving a handle per visit.
    ZBPawnStepTable stepTable_;
    std::vector<ZBPawn*> basicPawnsWithNoSpells_;
    std::vector<ZBPawn*> noBasicPawns_;
    std::vector<ZBPawn*> allPawnsOfTypeUtilityList_;
};
