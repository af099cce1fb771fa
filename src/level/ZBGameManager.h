#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/AiFwd.h"
#include "board/BoardFwd.h"
#include "board/ZBTilesUtils.h"
#include "core/CoreFwd.h"
#include "core/HashChain.h"
#include "core/ZBCommand.h"
#include "core/SeededRandom.h"
#include "core/ZBStep.h"
#include "core/ZBStepLevel.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "profile/ZBCameraTweenConfigs.h"
#include "core/ZBRoundState.h"
#include "level/ZBLevelRules.h"
#include "level/ZBRoundScores.h"
#include "level/ZBStuckPawns.h"
#include "level_objects/LevelObjectsFwd.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBPawnsRoot.h"
#include "level/ZBDrainGoal.h"
#include "profile/ProfileFwd.h"
#include "profile/ZBPlayerLevelProgression.h"
#include "level_objects/ZBLevelContext.h"
#include "services/ServicesFwd.h"

namespace engine {
class Light;
class NavMeshPath;
}  // namespace engine

class ZBAppContext;
class ZBQuestInventory;

// The level's managers and interface on the floors above, held by handle only.
class ZBAudioController;
class ZBBoonsManager;
class ZBCameraController;
class ZBDebugPawn;
class ZBEventSequence;
class ZBPathLineVfx;
class ZBPlayerManager;
class ZBPuzzleProgressManager;
class ZBSFXManager;
class ZBSimpleInputManager;
class ZBSpellManager;
class ZBUIGame;

// The root and single instance of a level scene: finds its level, initialises the level's
// managers in order, owns the round state and the simulation flags, and runs the frame
// tick and the fixed-step loop.
class ZBGameManager : public engine::Script, public ZBStepLevel, public iZBPawnsRoot {
    ZB_TYPE(ZBGameManager, engine::Script)
public:
    enum class DebugTab : int32_t { All = 0, Hashes = 1, COUNT = 2 };

    // The current level's, set by its Awake (ZBLevelContext).
    static ZBGameManager* Instance() { return ZBLevelContext::Current().gameManager; }
    static constexpr const char* strPaused = "<color=purple>Game paused</color>";
    static constexpr const char* strUnpaused = "<color=purple>Game unpaused</color>";
    static constexpr int multiplierTimeSteps[] = {1, 2, 10, 100, 500};
    static constexpr uint32_t kRoundSeed = 0x506fc838u;

    ZBGameManager();
    ~ZBGameManager() override;

    ZBGameState gameState = ZBGameState::GameIntro;
    ZBGameState lastGameState = ZBGameState::GameIntro;

    // Editor references to the level's managers.
    engine::Ref<ZBPawnManager> pawnManager;
    engine::Ref<ZBEventsOverTimeMananger> eventsOverTimeManager;
    engine::Ref<ZBSimpleInputManager> inputsManager;
    engine::Ref<ZBPlayerManager> playerManager;
    engine::Ref<ZBBoonsManager> boonManager;
    engine::Ref<ZBPuzzleProgressManager> puzzleProgressManager;
    engine::Ref<ZBDeathCounterManager> deathCounterManager;
    std::vector<int> spawnersIndexes;
    engine::Ref<ZBUIGame> uiGame;  // the template in data, the instance after creation
    engine::Ref<ZBCameraController> gameCamera;
    std::unique_ptr<ZBGameStats> gameStats;
    engine::Ref<ZBDebugPawn> pawnDebugger;
    engine::Ref<ZBEnviromentManager> enviromentManager;
    engine::Ref<ZBSpellManager> spellManager;
    engine::Ref<ZBSFXManager> sfxManager;
    engine::Ref<ZBConnectionsManager> connections;
    // What outlives the level, handed over by the application as the root awakes (the kept
    // objects, the flags of the visit); null for a root that never woke (a test's dormant one).
    ZBAppContext* app = nullptr;
    // The player's profile, which no level owns: the one handed here (a test's), else the
    // application's loaded one; null for a dormant root, whose step then reads the defaults.
    ZBPlayerProfile* handedProfile = nullptr;
    ZBPlayerProfile* Profile() const;
    // The quests the step's progress goes to: the ones handed here (a test's), else the
    // profile's.
    ZBQuestInventory* handedQuests = nullptr;
    ZBQuestInventory* Quests() const;
    engine::Ref<ScriptableLevelData> currentLevelData;

    int totalGemsInAllGame = 0;
    int collectedGemsInAllGame = 0;

    bool setup = false;
    bool justEndedRound = false;
    bool startRoundBlocked = false;
    std::vector<bool> startRoundBlockedBySpawnerRunIndexes;

    bool pauseGameOnHit = false;
    float pauseEffectDuration = 0.04f;
    bool useBorderFlashImage = false;
    float flashImageEffectDuration = 0.04f;
    engine::Color flashHitColorEffect = engine::Color::white;
    float currentPauseTime = 0.0f;

    float lerpSunLightDuration = 1.0f;
    float finalSunLightIntensity = 0.5f;
    engine::Ref<engine::Light> sunLight;
    float startSunLightIntensity = 1.0f;
    bool needToLerpSunLight = false;
    float desireStartSunLightIntensity = 0.0f;
    float desireFinalSunLightIntensity = 0.0f;
    float invLerpSunLightDuration = 0.0f;
    float lerpSunLightDurationElapse = 0.0f;

    int amountChallengeTries = 0;
    // The energy this visit took as the level loaded (0 for a `zb play`, a restart costs none):
    // the HUD's energy bar shows it leaving in the first round only.
    int visitEnergyCharge = 0;
    // The map's hand-off asked this visit for its energy; a level played on its own was not.
    bool visitAskedEnergy = false;
    bool allowSpellCastingDuringPlay = false;
    bool showSpawnToGoalPath = false;
    engine::Ref<ZBPathLineVfx> spawnToGoalTilesTemplate;
    float newPathVfxDelay = 0.1f;
    float efficiencyPaths = 0.0f;
    float highestEfficiency = 0.0f;
    float spawnDelayOnFullEfficiency = 0.4f;
    engine::Ref<ZBEventSequence> sequenceToReset;
    int pathsToGoalAmount = 0;
    std::vector<ZBPathFromPointToPoint> pathsToGoals;
    // The arrows' pool and its changed arrows per branch, kept by the frame side's reader of
    // the path-arrow events (src/player/ZBPathArrowsReader.cpp), grown on demand from the template.
    std::vector<engine::Ref<ZBPathLineVfx>> vfxArrows;
    int idxVfxArrows = 0;                               // next free arrow
    int idxLastDangerousZone = -1;                      // distance of the last dangerous tile met
    int idxPathLastDangerousZone = -1;                  // and its branch
    // The last preview shown, per branch; kept across rounds, so a round's first preview is
    // compared with the previous round's last one.
    std::vector<std::vector<engine::Vector3>> prevPathPoints;
    std::vector<std::vector<bool>> prevPathDangers;
    std::vector<std::vector<ZBTileGroup*>> prevPathTileGroups;
    std::vector<std::vector<engine::Ref<ZBPathLineVfx>>> highlightPathVfx;  // per branch: its changed arrows
    std::vector<ZBGround*> pathGrounds;  // work list of DrawPathMarkers
    engine::RoutineHandle pathVfxLineRoutine;
    engine::RoutineHandle refreshPathAfterTimeRoutine;
    float yOffset = 0.0f;  // height added to tile tops to make path points
    std::vector<ZBTileGroup*> modifiedTilesListUtility;
    ZBTilesUtils::ZBPathStatus pathStatus = ZBTilesUtils::ZBPathStatus::Running;

    SeededRandom rng;

    float scorePerSecondTimer = 0.0f;
    int onlySpawnerIndex = -1;
    int selectedMultiGoal = 0;

    bool simulating = false;
    bool startSimulating = true;
    float timescale = 1.0f;
    std::vector<int> autoStopAtTicks;
    int ticks = 0;
    float roundTime = 0.0f;
    float time = 0.0f;
    float fixedRoundtime = 0.0f;
    float fixedRoundActivetime = 0.0f;
    bool waitingByStop = false;
    bool finishedFadeAnim = false;
    bool roundWasReseted = false;
    float introTime = 0.0f;
    int maxDeadplodlets = 0;
    int maxActionsPerLevel = 0;
    int playerActions = 0;  // the player's actions this round, for the Actions star
    float timeToActiveAction = 10.0f;
    float cumulativeTimeAction = 0.0f;
    bool paused = false;
    bool CanEndGame = false;
    // The HUD's end-game press as the frame found it before its steps: the step reads this,
    // never the HUD.
    bool endGameAsked = false;
    engine::RoutineHandle endGameSecuence;
    bool startRoundInitDone = false;
    std::string biomeId;

    bool debugGui = false;
    DebugTab activeTab = DebugTab::All;
    engine::Vector2 scrollPosition;
    int hashesToSeeStart = 0;
    int window = 200;
    std::vector<int> linesWithIndents;
    int numIndents = 0;
    std::vector<ZBStatOverride> statOverrides;

    // Round scores and the end of the round.
    // The level record as it was before the last end, for the end screen's old values.
    ZBPlayerLevelProgression prevPlayerLevelData;
    // The goal camera move at the end. Its in-time is waited for before the round ends; the
    // levels' moves take none, since the steps of that wait are part of their recorded runs.
    ZBTweensConfig endGameCinematicCamConfig = DefaultGoalCamera();
    static ZBTweensConfig DefaultGoalCamera() {
        ZBTweensConfig c;
        c.inTime = 0.0f;
        c.stayTime = 0.0f;
        c.hideUI = false;
        c.targetType = TweenTargetTypes::Dynamic;
        c.stopType = StopTweenTypes::EndOnArrivedToTargetPos;
        return c;
    }
    // End sounds: the pool's tonal cue while a goal wins, the goal camera's zoom at the end.
    engine::Ref<ZBAudioController> goalCameraZoom;
    engine::Ref<ZBAudioController> poolGoalTonal;
    void PlayPoolGoalTonalSound();
    void PlayGoalCameraZoomSound();
    // The last mission event sent, for tests and the debug panel.
    MissionStatus lastMissionStatus = MissionStatus::Start;
    std::string lastMissionStatusName;
    // Sees the round after each simulation step, whatever the frame schedule; it only reads
    // (the headless play records the run hash chain through it).
    std::function<void(const ZBGameManager&, const ZBStep&)> afterStep;
    // Called as each step begins, before anything in it; it only reads (a benchmark times the
    // step alone between the two).
    std::function<void(const ZBGameManager&)> beforeStep;
    // What the step in progress did to the world outside the simulation, its ZBStep's events;
    // the step only appends (ZBGameManagerEvents.cpp). Outside a step, a list of the root's own.
    ZBStepEvents& StepEvents() override;
    bool Simulating() const override { return simulating; }
    int RoundsPlayed() const override;
    int LevelIndex() const override;
    void CountPlayerAction() override;
    ZBRoundFacts RoundFacts() const override;
    ZBPawnManager* Pawns() override;
    ZBGeneralPoolManager* Pools() override;
    void AddSpookProtectZone(ZBSpookProtectZone* zone) override;
    void AddFreezeZone(ZBFreezeZone* zone) override;
    void LogOnce(engine::LogLevel logLevel, const std::string& message) override;
    void RemoveFreezeZone(ZBFreezeZone* zone) override;
    void RemoveSpookProtectZone(const ZBSpookProtectZone* zone) override;
    SeededRandom& ObjectsRandom() override;
    // What this frame's steps wrote, in step order, until the frame side has read it.
    const ZBStepEvents& FrameEvents() const;
    // After each step: its claims in one profile transaction and its quest progress, then its
    // lists move on to the frame's.
    void ApplyStepEvents();
    // After the frame's steps: the HUD, the looks, audio, the camera, analytics and the spell
    // bar each read what concerns them, then the lists are emptied.
    void ReadFrameEvents();

    // The player's commands made since the last step, in order; the next step applies them
    // at its start, the one place a command changes the round.
    std::vector<ZBCommand> queuedCommands;
    // What the last step applied, in order (the run hash folds them).
    std::vector<ZBCommand> appliedCommands;
    // Pointer gestures the game took as a command (a world tap, a cast, a card's choice, a
    // boon's aim) since the level loaded (the command recorder drops those from the script
    // it writes).
    int worldGestures = 0;
    void QueueCommand(const ZBCommand& command) { queuedCommands.push_back(command); }

    void Fields(engine::FieldVisitor& v) override;

    // The game mode's settings for this visit; written only by the mode's rules.
    const ZBLevelRules& rules() const { return rules_; }

    // Round control.
    // Becomes the root of level (its Awake joins the current one; a test's dormant root joins
    // by hand).
    void JoinLevel(ZBLevelContext& level);
    // The level it joined; null before.
    ZBLevelContext* LevelContext() const { return level_; }
    // The level ends before its scene's objects go (ZBLevelContext::Reset).
    void LeaveLevel();
    engine::Routine StartRound(bool useFadeScreen);
    engine::Routine StopRoundRoutine(bool useFadeScreen);
    engine::Routine RestartRoutine(bool useFadeScreen);
    void Restart(bool useFadeScreen, bool shouldResetSavedGameData = false);
    void StartRun(int onlySpawnerIndex, int selectedMultiGoal, bool fromClickOnValidPosition);
    void SetGamePause(bool inPaused);
    void SetGameSimulate(bool inSimulate) { simulating = inSimulate; }
    void ChangeGameState(ZBGameState newState) { gameState = newState; }
    bool IsWaiting() const { return gameState != ZBGameState::Running; }
    bool IsMultiSpawner() override;
    ZBGameState RoundState() const override { return gameState; }
    void StartRunOnFirstSpawn() override { StartRun(0, 0, false); }
    bool CanChangeSpawnerWhileRunning() const override;
    bool HasDeathCounters() const override;
    SeededRandom& LevelRandom() override { return rng; }
    void CreateDeathCounter(ZBTileGroup* tile, ZBGround* ground, int32_t counterType,
                            const engine::Vector3& dir) override;
    bool HasLevelRecord() const override;
    bool GemSaved(int32_t targetId) const override;
    int GemsCollectedInAllGame() const override { return collectedGemsInAllGame; }
    int GemsInAllGame() const override { return totalGemsInAllGame; }
    int32_t AccountLevel() const override;
    void GiveCardShards(std::string_view cardId, int amount) override;

    // iZBPawnsRoot: the pawns' reads of this root and their calls into its player and spell
    // bar, which it passes on through ZBLevelFrameSetup.
    ZBGameManager* Game() override { return this; }
    ZBStepLevel& StepLevel() override { return *this; }
    const ZBPawnRules& PawnRules() const override { return rules_; }
    float FixedRoundTime() const override { return fixedRoundtime; }
    const ScriptableLevelData* PlayedLevelData() const override;
    std::vector<ZBTeamStats>* RoundTeamStats() override;
    const std::vector<ZBStatOverride>& LevelStatOverrides() const override { return statOverrides; }
    float PathPointRaise() const override { return yOffset; }
    const ZBPlayerProfile* PlayerProfile() const override { return Profile(); }
    bool HasPlayerManager() const override;
    void ShowCantSendPawns(const engine::Vector3& at) override;
    void SendPawnsTo(const engine::Vector3& hitPoint, float yOffset, const engine::Vector3& graphicsPosition) override;
    bool HasSpellManager() const override;
    void ApplySpellInPawn(ZBPawn* pawn, ZBSpells* spell) override;
    bool HasSelectedSpell() const override;
    const std::vector<ZBPawn*>& SelectedPawnsFromSpells() override;
    ZBPawnType TakeQueuedSpecialPawn() override;
    ZBSpells* ConsumeSpellOfRelease(ZBPawn& pawn) override;
    float GetRoundTime() const;
    // The puzzle solution's steps done, one bit each from the first; 0 without a solution.
    int32_t PuzzleStepsDone() const;
    void SetAllInGameGemsOnLevelData();
    void SaveLevelState() {}
    void LoadLevelState() {}
    void ResetSavedData() {}

    // The loop. A frame runs at most this many steps; a slow frame's further time is dropped.
    static constexpr int kMaxStepsPerFrame = 3;
    void Tick(float deltaTime);
    void FixedTick(float deltaTime);
    void TickCameraAfterStep(float deltaTime);
    // The value one fixed step acts on, read from this root and its level.
    ZBStep MakeStep(float deltaTime);
    // The queued commands, applied and moved to appliedCommands.
    void ApplyQueuedCommands();
    // The run start or re-send a placed way-point asked for.
    void StartWhatThePlayerAsked();
    void LateTick(float deltaTime);
    void PauseGameWithPawnsHit();
    void ActiveLessSunLightIntensity(bool reduceOriginalIntensity);
    void ChangeSunLightIntensity();
    void DebugTick();
    void GUITopBar();
    void GUIDebugLeft();
    void GUIDebugRight();

    // The recount of every team from all pawns; every step, at round set-up and at the end.
    void RefreshCurrRoundScores();
    // Spell passes of the recount (ZBRoundScoresSpells.cpp).
    std::vector<ZBGameSpellsCondition> spellSkeletonConditions;  // cleared at each round start
    static void CountPawnSpells(const ZBPawn& pawn, ZBRoundSpellCounts& counts);
    void GatherSkeletonGroup(ZBPawn& pawn);
    void ScoreRoundSpells(const ZBRoundSpellCounts& counts);
    // A non-spell score for a team; false when the game mode left the type inactive.
    bool TryToScore(int score, ZBScoreType scoreType, int teamIdx);
    // A spell or special-action score, kept apart from the team's total.
    bool TryToScore(int score, ZBScoreType scoreType, ZBTypeSpells spellType, int teamIdx) override;
    bool CanScoreOfType(ZBScoreType scoreType) override;
    // A floating "+score" at the position, unless the level hides scores; never merged.
    void CreateShowReward(ZBTypeSpells type, int score, const engine::Vector3& position);
    void CheckEndGameCondition(bool playerAbandon);
    void ReadEndGameAsked();
    engine::Routine EndGame(bool playerAbandon);
    void SaveEndGameStats();
    void EndGameCheat(int numStarsToWin);
    const ZBStarWinningCondition* TryGetStarCondition(ZBStarWinConditionTypes type) const;
    // A "missions" event with the level's fields (ZBAnalytics::Mission), sent now; the biome is
    // looked up once. Frame-side code only: inside a step, ReportMission.
    void SendMissionAnalytics(MissionStatus missionStatus, std::string_view statusName);
    // The same from code that may run inside a step, where it becomes a round record.
    void ReportMission(MissionStatus missionStatus, std::string_view statusName);
    void RecordMission(int32_t missionStatus, std::string_view statusName) override {
        ReportMission(static_cast<MissionStatus>(missionStatus), statusName);
    }
    // The round's record (ZBStepRoundRecord): inside a step an event the root applies after it
    // and the frame side reads; between steps (a routine, a test) applied and read at once.
    void RecordRound(ZBStepRoundRecord record);
    // The level record's part of the round records, in order (ZBGameManagerEvents.cpp); marks
    // the missions to send, filled with the record's values.
    void ApplyRoundRecords(ZBStepEvents& events);
    // The frame's part: the end sounds, the HUD's end button and interface, the missions.
    void ReadRoundRecords(const ZBStepEvents& events);
    // The mission with what the round knows now; the record's values come in FillMission.
    ZBStepMission MissionNow(MissionStatus missionStatus, std::string_view statusName) const;
    void FillMission(ZBStepMission& mission);
    void SendMission(const ZBStepMission& mission);
    // The analytics id of the level's island, looked up once (it reads the island catalogue).
    void ResolveBiomeId();

    // Spawn-to-goal path preview and its efficiency (ZBGameManagerPath.cpp).
    void RefreshSpawnToGoalPath() override;
    void RefreshSpawnToGoalPathAfterTime(float time) override;
    void OnEfficiencyChanged(float lastEfficiency, float newEfficiency);
    // The branch's arrows go out as path-arrow events (the frame side draws them).
    void DrawPathMarkers(const ZBPathFromPointToPoint& path, const engine::Vector3& lastPosition,
                         int lastDistFromSpawner, int idxPath, bool ignoreFirst);
    // Points are the groups' tops raised by yOffset; both lists end up exactly tiles long.
    int ConvertTilesToPoints(const std::vector<ZBTileGroup*>& tiles, std::vector<engine::Vector3>& points,
                             std::vector<engine::Ref<ZBGround>>& grounds) const {
        return ZBTilesUtils::ConvertTilesToPoints(tiles, points, grounds, yOffset);
    }
    // The returned list is shared by every call: copy it to keep it.
    std::vector<ZBTileGroup*>& ConvertNavmeshToTiles(const engine::NavMeshPath& path, ZBSpawner* spawner,
                                                     bool stopWhenInterrupted);
    bool EspecialPawnNeedToForcePathUpdate(const ZBTileGroup* pawnSteppedOnGround,
                                           const ZBTileGroup* pawnLastGround) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::unique_ptr<ZBStepEvents> stepEvents_;
    ZBStep* currentStep_ = nullptr;  // the step FixedTick is running, null between steps
    ZBLevelContext* level_ = nullptr;  // the level this root registered in, by its Awake
    std::unique_ptr<ZBStepEvents> frameEvents_;
    friend class ZBGameModeRuleData;  // the rules' one way in

    ZBLevelRules rules_;
    // The step whose recount took its deaths: the end's recount in that same step still sees the
    // deaths' flags up and must not count them again.
    int stepRecountTick_ = -1;
    void RecountRound(bool countDeaths);

    engine::Routine LevelStartRoutine();
    void ScorePerSecondStep(float deltaTime);
    bool GoalIsWinning() const;
    // Team 0's pawns that may still reach the goal: the living ones outside it and the releases
    // the spawners still hold; -1 when no bound is known (a stream, a shrine that may bring one).
    int PawnsThatMayStillArrive() const;
    // Ends the round as lost once too few pawns are left for the goal; true when it did.
    bool EndWhenTooFewPawnsLeft();
    // Basic pawns with no way left to the goal count as unable to get there.
    ZBStuckPawns stuckPawns_;
    // A spell on the bar could still move pawns or change the board.
    bool WaySpellLeft() const;
    // The profile's record of this level, created when missing.
    ZBPlayerLevelProgression* LevelRecord();
    void DrawHashView();
    engine::Routine RefreshPathAfterTimeRoutine(float time);
};
