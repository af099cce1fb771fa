// The level's start and its rounds' start, stop and restart: the game manager's routines.
#include "level/ZBGameManager.h"

#include <algorithm>

#include "core/ZBAppContext.h"
#include "ai/ZBPathFromPointToPoint.h"
#include "core/ZBDebug.h"
#include "core/ZBGeneralPoolManager.h"
#include "core/ZBGlobals.h"
#include "core/ZBPrefs.h"
#include "core/ZBTime.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "level/ZBDeathCounterManager.h"
#include "level/ZBEnviromentManager.h"
#include "level/ZBGameModes.h"
#include "level/ZBGameStats.h"
#include "level/ZBLevelFrameSetup.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBEventsOverTimeMananger.h"
#include "pawns/ZBPawnManager.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestInventory.h"
#include "profile/economy/ZBEnergy.h"

namespace {

// The energy the map's hand-off asked this visit to take: once, so restarts and later rounds
// are free. Returns what was taken.
int TakeVisitEnergy(ZBAppContext* app, int cost, const ScriptableLevelData* level, const engine::Object* context) {
    if (!app || !app->needToConsumeEnergy) return 0;
    app->needToConsumeEnergy = false;
    const std::string levelId = level ? level->levelId : std::string();
    const int64_t now = ZBTime::NowMillis();
    // The clock first, so that what it gives is not counted as the charge.
    ZBEnergy::RefillByTime(now);
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const int before = profile ? ZBEnergy::Held(*profile) : 0;
    // The map refused the tap without enough, so this holds unless energy went between the two.
    if (!ZBEnergy::TakeForLevelStart(cost, levelId, now)) {
        engine::Log::Warning("Level '" + levelId + "' started with less energy than its cost of " +
                                 std::to_string(cost) + "; none was taken",
                             context);
        return 0;
    }
    profile = ZBPlayerProfile::TryGet();
    return profile ? std::max(0, before - ZBEnergy::Held(*profile)) : 0;
}

ZBLevelFrameSetup& Frame() { return ZBLevelFrameSetup::Installed(); }

constexpr int kPathArrows = 50;
constexpr int kPathBranches = 50;

}  // namespace

void ZBGameManager::Start() { StartRoutine(LevelStartRoutine()); }

engine::Routine ZBGameManager::LevelStartRoutine() {
    // Stage 1: the game mode's rules, then the player's data.
    if (ScriptableLevelData* level = currentLevelData.Get()) {
        if (const ZBGameModeData* mode = level->assignedGameMode.Get()) {
            mode->ApplyRules(*this);
        } else {
            engine::Log::Warning("ERROR: No game mode found for level: " + level->lvlName + " Applying Default game mode",
                                 this);
            if (const ZBGameModesList* modes = ZBGameModesList::Get())
                if (const ZBGameModeData* fallback = modes->defaultGameMode.Get()) fallback->ApplyRules(*this);
        }
        if (rules_.spawnType == SpawnTypes::PerSecond) showSpawnToGoalPath = true;
    }
    // A player who may send pawns anywhere may also cast on them while they run.
    if (playerManager.IsAlive() && (rules_.canSendNormalPawnAnywhere || rules_.canSendSpecialPawnAnywhere))
        rules_.canApplySpellOnRun = true;
    startRoundInitDone = false;
    // The physics engine has no automatic stepping to turn off: it is stepped by hand below.
    if (ZBGameAccountsManager* accounts = app ? ZBGameAccountsManager::Of(*app) : nullptr)
        co_await accounts->EnsurePlayerData();
    visitAskedEnergy = app && app->needToConsumeEnergy;
    visitEnergyCharge = TakeVisitEnergy(app, rules_.energyCostPerRound, currentLevelData.Get(), this);

    // Stage 2: every level manager, in order.
    if (Frame().makeEventsSystem) Frame().makeEventsSystem(*this);
    if (const ZBEnviromentManager* env = enviromentManager.Get(); env && env->minPosition.x == 0.0f &&
                                                                  env->maxPosition.x == 0.0f)
        engine::Log::Warning(
            "WARNING, looks like you haven´t set the enviroment limits for this scene, please use the context button "
            "<Update boundries> of the enviroment manager so the camera can work fine",
            this);
    gameStats->teamStats.clear();
    if (const ZBPawnManager* pawns = pawnManager.Get())
        for (const Team& team : pawns->teams) gameStats->teamStats.emplace_back(team.faction);
    if (ZBPawnManager* pawns = pawnManager.Get()) pawns->Init(this);
    ZBWorldManager::Init(*level_, this);
    startRoundBlockedBySpawnerRunIndexes.assign(level_->GetAllSpawnersForTeam(0).size(), false);
    engine::Time::SetTimeScale(1.0f);
    time = 0.0f;
    gameStats->numRounds = 0;
    debugGui = ZBPrefs::GetBool(ZBPrefs::DEBUG_GUI_GAMEPLAY, false);
    if (Frame().initManagers) Frame().initManagers(*this);
    if (ZBDeathCounterManager* deaths = deathCounterManager.Get()) deaths->Init(this);
    if (Frame().makePathArrows) Frame().makePathArrows(*this, kPathArrows);
    if (Frame().qualityCheck) co_await Frame().qualityCheck(*this);

    // Stage 3: the first round.
    co_await StartRound(true);

    // Stage 4.
    setup = true;
    if (Frame().levelReady) Frame().levelReady(*this);
    idxLastDangerousZone = -1;
    if (const ScriptableActiveLevels* levels = ScriptableActiveLevels::Get())
        for (const auto& ref : levels->levels)
            if (const ScriptableLevelData* level = ref.Get()) totalGemsInAllGame += level->maxGems;
    if (const ZBPlayerProfile* profile = Profile())
        for (const ZBPlayerLevelProgression& record : profile->levelsProgress) collectedGemsInAllGame += record.gems;
    SetAllInGameGemsOnLevelData();
}

// --- Rounds ----------------------------------------------------------------------------------

engine::Routine ZBGameManager::StartRound(bool useFadeScreen) {
    ScriptableLevelData* level = currentLevelData.Get();
    const float step = ZBGlobals::timestep();

    // Stage one.
    startRoundInitDone = false;
    for (ZBTeamStats& stats : gameStats->teamStats) stats.Reset(true);
    spellSkeletonConditions.clear();
    if (ZBEventsOverTimeMananger* events = eventsOverTimeManager.Get()) events->OnRoundStart();
    stuckPawns_.StartRound(*level_);
    if (Frame().roundStarts) Frame().roundStarts(*this);
    hashesToSeeStart = 0;
    numIndents = 0;
    simulating = false;
    roundTime = 0.0f;
    highestEfficiency = 0.0f;
    timescale = 1.0f;
    fixedRoundtime = 0.0f;
    fixedRoundActivetime = 0.0f;
    if (app) app->needToSendAnalyticsAtStart = true;
    ticks = 0;
    stepRecountTick_ = -1;
    cumulativeTimeAction = 0.0f;
    amountChallengeTries += 1;
    if (level) level->ResetBlockChain();
    waitingByStop = !autoStopAtTicks.empty();
    if (level) {
        // Without the intro shown the camera's intro animation lost its delay; so does the intro.
        introTime = level->introTime - (Frame().cameraIntroDelay ? Frame().cameraIntroDelay(*this) : 0.0f);
        timeToActiveAction = level->activeTimeAction;
        maxDeadplodlets = level->maxDeadPlodlets;
        maxActionsPerLevel = level->maxActions;
    }
    // The intro must end before the first automatic stop, so the stop is the player's cue.
    if (!autoStopAtTicks.empty() && introTime > step * static_cast<float>(autoStopAtTicks[0]))
        introTime = step * static_cast<float>(autoStopAtTicks[0]) - step;
    rng.SetState(kRoundSeed);
    gameStats->numRounds += 1;
    gameStats->defeatReason.clear();
    gameStats->defeatDetail.clear();
    gameState = introTime > 0.0f && time < introTime ? ZBGameState::GameIntro : ZBGameState::Waiting;
    playerActions = 0;
    if (Frame().restartManagers) Frame().restartManagers(*this);
    if (ZBPawnManager* pawns = pawnManager.Get()) co_await pawns->Restart();

    // Stage two.
    if (ZBGeneralPoolManager* pools = Pools()) pools->RecycleAll();
    ZBWorldManager::Restart(*level_, this);
    // The physics world replays exactly only when built afresh, in creation order.
    engine::Physics::RebuildWorld();
    LoadLevelState();
    pathsToGoals.assign(kPathBranches, ZBPathFromPointToPoint{});
    for (ZBPathFromPointToPoint& branch : pathsToGoals) branch.Init(1.0f, -1);
    pathsToGoalAmount = 0;
    simulating = startSimulating;
    if (ZBEnviromentManager* env = enviromentManager.Get()) env->Restart();
    if (Frame().roundSetUp) Frame().roundSetUp(*this, useFadeScreen);
    RefreshCurrRoundScores();
    if (ZBDeathCounterManager* deaths = deathCounterManager.Get()) deaths->Restart();
    if (ZBQuestInventory* quests = Quests()) quests->RegisterRoundStart();
    // Commands made for the round before are not this round's.
    queuedCommands.clear();
    appliedCommands.clear();
    startRoundInitDone = true;
    if (ZBEventsOverTimeMananger* events = eventsOverTimeManager.Get()) events->OnRoundSetted();
    // The preview comes last: the set-up events may still move the board (a gate standing
    // again), and each round judges its path from nothing, as the first did.
    if (efficiencyPaths >= 1.0f)
        if (ZBPawnManager* pawns = pawnManager.Get()) pawns->OnFullEfficiencyPathEnds();
    efficiencyPaths = 0.0f;
    engine::Physics::SyncTransforms();
    RefreshSpawnToGoalPath();
}

engine::Routine ZBGameManager::StopRoundRoutine(bool useFadeScreen) {
    startRoundInitDone = false;
    if (useFadeScreen && Frame().fadeIn) co_await Frame().fadeIn(*this);
    if (level_) level_->projectiles.RecycleAll();
}

engine::Routine ZBGameManager::RestartRoutine(bool useFadeScreen) {
    ZBDebug::New("GameManager").Log("Stopping round", this);
    co_await StopRoundRoutine(useFadeScreen);
    ZBDebug::New("GameManager").Log("Preparing new round", this);
    co_await StartRound(useFadeScreen);
    if (Frame().restartSequence) Frame().restartSequence(*this);
    roundWasReseted = true;
    co_await engine::NextFrame{};
    roundWasReseted = false;
    endGameSecuence = {};
}
