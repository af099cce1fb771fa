/*
 * Runs a level's rounds: it joins the level context, turns frame time into fixed simulation steps,
 * recounts the teams from their pawns and moves the round between its states. Tick banks scaled
 * time and runs FixedTick for the whole steps in it, up to a cap. FixedTick builds one ZBStep
 * value, hands it through world, projectiles and pawns, then recounts and tests for the end of the
 * round. Looks, spells, camera and interface are reached through optional callbacks of the
 * installed frame setup. The level must be joined before a step runs.
 */
#include "level/ZBGameManager.h"
#include "core/ZBAppContext.h"
#include "core/ZBStepEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "ai/ZBPathFromPointToPoint.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "board/ZBBoardServices.h"
#include "core/ZBDebug.h"
#include "core/ZBDraw.h"
#include "core/ZBGeneralPoolManager.h"
#include "core/ZBGlobals.h"
#include "core/ZBPrefs.h"
#include "core/ZBStatOverride.h"
#include "core/ZBStep.h"
#include "core/ZBTime.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "level/ZBDeathCounterManager.h"
#include "level/ZBEnviromentManager.h"
#include "pawns/ZBGameMedal.h"
#include "level/ZBEndOfGameBonus.h"
#include "level/ZBGameStats.h"
#include "level/ZBLevelFrameSetup.h"
#include "core/ZBSceneManager.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBEventsOverTimeMananger.h"
#include "level_objects/ZBPhysicsHazard.h"
#include "level_objects/ZBSpookProtectZone.h"
#include "pawns/ZBLifeController.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBProjectileSystem.h"
#include "pawns/ZBPawnExplotions.h"
#include "pawns/ZBSpawner.h"
#include "pawns/ZBTarget.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestInventory.h"
#include "profile/ZBSpells.h"
#include "services/ZBConnectionsManager.h"

ZB_REGISTER_COMPONENT(ZBGameManager);

namespace {

// The callbacks may be unset, so each is tested before it is called. An unset one means the
// feature is absent: actions then do nothing and queries fall back to a neutral answer such as
// false, zero or null.
ZBLevelFrameSetup& Frame() { return ZBLevelFrameSetup::Installed(); }

const ZBDebug& Debug() {
    static const ZBDebug channel = ZBDebug::New("GameManager");
    return channel;
}

std::string Format(const char* format, double value) {
    // Holds 63 characters and the terminator; snprintf cuts off anything longer, so formats passed
    // here should stay short.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}


// What killed a pawn, as the quests count it: progress the root gives the profile after the step.
void ReportDeathToQuests(const ZBLifeController& life, ZBStepEvents& events) {
    using K = ZBStepQuestProgress::Kind;
    // One death can report several kinds: a killer pawn with pawnExplotions and a hazard on the
    // same object are tested one after the other, not as alternatives.
    if (const ZBTarget* killer = life.lastDamageReceivedFromObject.Get()) {
        if (const ZBPawn* pawn = killer->pawn.Get(); pawn && pawn->pawnExplotions)
            events.quests.push_back(ZBStepQuestProgress::Of(K::PawnKilledByBomber));
        const engine::GameObject* object = killer->gameObject();
        if (const ZBPhysicsHazard* hazard = object ? object->GetComponent<ZBPhysicsHazard>() : nullptr) {
            switch (hazard->zbHazzardType) {
                case ZBHazzardType::RollingCrusher: events.quests.push_back(ZBStepQuestProgress::Of(K::PawnCrushedByRollingLog)); break;
                case ZBHazzardType::Cannonball: events.quests.push_back(ZBStepQuestProgress::Of(K::PawnHitByCannonball)); break;
                case ZBHazzardType::Pendulum: events.quests.push_back(ZBStepQuestProgress::Of(K::PawnCrushedByPendulum)); break;
                default: break;
            }
        }
    }
    // Outside the killer block because a fall is known from the damage type alone and counts even
    // when no killer is left alive.
    if (life.lastReceivedDamagedFromType == ZBDamageFrom::OutYZone)
        events.quests.push_back(ZBStepQuestProgress::Of(K::PawnFellIntoWater));
}

}  // namespace

ZBGameManager::ZBGameManager() : gameStats(std::make_unique<ZBGameStats>()) {}
ZBGameManager::~ZBGameManager() {
    // Another root may have joined the same level since. Only the one that still holds the slot
    // clears it, so a root destroyed late does not unhook its successor. The hook captures this
    // and must not outlive the object.
    if (level_ && level_->gameManager == this) {
        level_->gameManager = nullptr;
        level_->boardHooks.refreshSpawnToGoalPathAfterTime = nullptr;
    }
    LeaveLevel();
}

// --- The pawns' reads and calls (iZBPawnsRoot) ----------------------------------------------

const ScriptableLevelData* ZBGameManager::PlayedLevelData() const { return currentLevelData.Get(); }

ZBPlayerProfile* ZBGameManager::Profile() const {
    // A profile handed in directly wins over the account's. The result is null without an
    // application context, without accounts or before a profile is loaded, so callers have to test
    // it.
    if (handedProfile) return handedProfile;
    const ZBGameAccountsManager* accounts = app ? app->gameAccounts.Get() : nullptr;
    return accounts ? accounts->LoadedProfile() : nullptr;
}

ZBQuestInventory* ZBGameManager::Quests() const {
    if (handedQuests) return handedQuests;
    ZBPlayerProfile* profile = Profile();
    return profile && profile->questInventory ? &*profile->questInventory : nullptr;
}

int32_t ZBGameManager::AccountLevel() const {
    const ZBPlayerProfile* profile = Profile();
    return profile ? profile->currentAccountLevel : 0;
}

void ZBGameManager::GiveCardShards(std::string_view cardId, int amount) {
    if (ZBPlayerProfile* profile = Profile()) profile->GiveShards(cardId, amount);
}

std::vector<ZBTeamStats>* ZBGameManager::RoundTeamStats() { return gameStats ? &gameStats->teamStats : nullptr; }

bool ZBGameManager::HasPlayerManager() const { return playerManager.IsAlive(); }

void ZBGameManager::ShowCantSendPawns(const engine::Vector3& at) {
    if (Frame().showCantSendPawns) Frame().showCantSendPawns(*this, at);
}

void ZBGameManager::SendPawnsTo(const engine::Vector3& hitPoint, float raise, const engine::Vector3& graphicsPosition) {
    if (Frame().sendPawnsTo) Frame().sendPawnsTo(*this, hitPoint, raise, graphicsPosition);
}

bool ZBGameManager::HasSpellManager() const { return spellManager.IsAlive(); }

void ZBGameManager::ApplySpellInPawn(ZBPawn* pawn, ZBSpells* spell) {
    if (Frame().applySpellInPawn) Frame().applySpellInPawn(*this, pawn, spell);
}

bool ZBGameManager::HasSelectedSpell() const { return Frame().hasSelectedSpell && Frame().hasSelectedSpell(*this); }

const std::vector<ZBPawn*>& ZBGameManager::SelectedPawnsFromSpells() {
    // The method returns a reference, so the empty answer needs storage that outlives the call.
    static const std::vector<ZBPawn*> kNone;
    const std::vector<ZBPawn*>* selected = Frame().selectedPawnsFromSpells ? Frame().selectedPawnsFromSpells(*this) : nullptr;
    return selected ? *selected : kNone;
}

ZBPawnType ZBGameManager::TakeQueuedSpecialPawn() {
    const ZBSpells* first = Frame().takeQueuedSpecialPawn ? Frame().takeQueuedSpecialPawn(*this) : nullptr;
    // Both an empty queue and a spell without a pawn type end as the basic pawn, so Invalid never
    // reaches the caller.
    return first && first->pawnType != ZBPawnType::Invalid ? first->pawnType : ZBPawnType::PawnBasic;
}

ZBSpells* ZBGameManager::ConsumeSpellOfRelease(ZBPawn& pawn) {
    return Frame().consumeSpellOfRelease ? Frame().consumeSpellOfRelease(*this, pawn) : nullptr;
}

void ZBGameManager::Fields(engine::FieldVisitor& v) {
    // References to classes whose headers are not included here go through ZB_DECLARED_FIELD,
    // which is given the class name as well.
    ZB_FIELD(v, pawnManager);
    ZB_FIELD(v, eventsOverTimeManager);
    ZB_DECLARED_FIELD(v, inputsManager, ZBSimpleInputManager);
    ZB_DECLARED_FIELD(v, playerManager, ZBPlayerManager);
    ZB_DECLARED_FIELD(v, boonManager, ZBBoonsManager);
    ZB_DECLARED_FIELD(v, puzzleProgressManager, ZBPuzzleProgressManager);
    ZB_FIELD(v, deathCounterManager);
    ZB_DECLARED_FIELD(v, uiGame, ZBUIGame);
    ZB_DECLARED_FIELD(v, gameCamera, ZBCameraController);
    ZB_FIELD(v, endGameCinematicCamConfig);
    ZB_DECLARED_FIELD(v, pawnDebugger, ZBDebugPawn);
    ZB_FIELD(v, enviromentManager);
    ZB_DECLARED_FIELD(v, spellManager, ZBSpellManager);
    ZB_FIELD(v, currentLevelData);
    ZB_FIELD(v, pauseGameOnHit);
    ZB_FIELD(v, pauseEffectDuration);
    ZB_FIELD(v, useBorderFlashImage);
    ZB_FIELD(v, flashImageEffectDuration);
    ZB_FIELD(v, flashHitColorEffect);
    ZB_FIELD(v, lerpSunLightDuration);
    ZB_FIELD(v, finalSunLightIntensity);
    ZB_FIELD(v, sunLight);
    ZB_FIELD(v, allowSpellCastingDuringPlay);
    ZB_FIELD(v, showSpawnToGoalPath);
    ZB_DECLARED_FIELD(v, spawnToGoalTilesTemplate, ZBPathLineVfx);
    ZB_FIELD(v, newPathVfxDelay);
    ZB_FIELD(v, spawnDelayOnFullEfficiency);
    ZB_DECLARED_FIELD(v, sequenceToReset, ZBEventSequence);
    ZB_FIELD(v, startSimulating);
    ZB_FIELD(v, autoStopAtTicks);
    ZB_FIELD(v, statOverrides);
    ZB_DECLARED_FIELD(v, goalCameraZoom, ZBAudioController);
    ZB_DECLARED_FIELD(v, poolGoalTonal, ZBAudioController);
}

// --- Creation and the start routine ------------------------------------------------------

void ZBGameManager::Awake() {
    // The root joins its level here; everything below it is handed the level from the root.
    JoinLevel(ZBLevelContext::Current());
    // Tick returns at once while this is false, so the frame loop runs no step until it is set.
    setup = false;

    const ScriptableActiveLevels* levels = ScriptableActiveLevels::Get();
    // A scene opened outside play (a scene tool, a test's dormant level) has no running game's
    // managers to reach, and asking for them is an error.
    const bool playing = engine::Application::IsPlaying();
    // The application hands over its context, the watchdog and the sound effects, and starts
    // the music.
    if (Frame().awake) Frame().awake(*this, playing);

    // An assigned level wins and the test level only fills an empty slot. This has to precede the
    // block below, which records the choice as the last played level.
    if (!currentLevelData && levels) currentLevelData = levels->testLevelData.Get();
    if (app) {
        app->lastPlayedLevel = currentLevelData.Get();
        app->lastPlayedLevelWasComplete = false;
    }
    // The mission report names the level's island, and finding it reads the island catalogue:
    // done once here, not in the frame that ends the round.
    if (playing) ResolveBiomeId();

    // The sun fades are measured from this value, so it must be taken before the first fade
    // changes the light.
    if (const engine::Light* light = sunLight.Get()) startSunLightIntensity = light->intensity;
    if (Frame().makeInterface) Frame().makeInterface(*this);
}

void ZBGameManager::LeaveLevel() {
    // The callback runs while level_ is still set, so it can reach the level being left. With no
    // level joined the whole method does nothing, which lets both JoinLevel and the destructor
    // call it freely.
    if (level_ && Frame().leave) Frame().leave(*this);
    if (level_) std::erase(level_->joinedRoots, this);
    level_ = nullptr;
}

void ZBGameManager::JoinLevel(ZBLevelContext& level) {
    // Ends any earlier membership first; joining the same level again would otherwise put this
    // root into joinedRoots twice.
    LeaveLevel();
    level_ = &level;
    level.gameManager = this;
    level.joinedRoots.push_back(this);
    // Captures this without owning it. The destructor clears the hook if this root still holds the
    // level's slot; a root that joins later replaces it here.
    level.boardHooks.refreshSpawnToGoalPathAfterTime = [this](float time) { RefreshSpawnToGoalPathAfterTime(time); };
    // The read-only defaults the step falls back on, read once here and handed down in the rules.
    rules_.presets = ZBPawnPresets::Bundled();
    rules_.endOfRoundBonuses = ZBEndOfGameBonusList::Bundled();
}

ZBPlayerLevelProgression* ZBGameManager::LevelRecord() {
    ZBPlayerProfile* profile = Profile();
    const ScriptableLevelData* level = currentLevelData.Get();
    // Created when missing: a level reached without the boons' initialisation has none yet.
    return profile && level ? profile->GetLevelProgress(level->levelId, true) : nullptr;
}

void ZBGameManager::Restart(bool useFadeScreen, bool) {
    Debug().Log("Called ZBGameManager.Restart");
    // The round's time goes into the level record before the save, so the save includes it.
    // Without a profile or level data there is no record and the time is simply not kept.
    if (ZBPlayerLevelProgression* record = LevelRecord()) record->cumulativeTimeSpendedOnLevel += fixedRoundtime;
    if (ZBPlayerProfile* profile = Profile()) profile->Save();
    StartRoutine(RestartRoutine(useFadeScreen));
}

void ZBGameManager::StartRun(int inOnlySpawnerIndex, int inSelectedMultiGoal, bool) {
    // Leaves before anything is recorded, so a start refused here shows up neither in the round
    // record nor in the pawns' orders.
    if (waitingByStop) return;
    RecordRound(ZBStepRoundRecord::Of(ZBStepRoundRecord::Kind::RunStarted, MissionNow(MissionStatus::Start, "Start")));
    Debug().Log("Starting Run");  // the channel adds "[GameManager] "
    onlySpawnerIndex = inOnlySpawnerIndex;
    selectedMultiGoal = inSelectedMultiGoal;
    // The state from before the send decides below whether this call starts the run or only sends
    // the pawns again.
    const ZBGameState previous = gameState;
    if (ZBPawnManager* pawns = pawnManager.Get()) pawns->SendAllPawnToGoal();

    // A level without team-0 spawners, or an index past them, has no block.
    const size_t blockIndex = IsMultiSpawner() && onlySpawnerIndex != -1 ? static_cast<size_t>(onlySpawnerIndex) : 0;
    // A blocked spawner leaves here after the record and the send, with the state and simulating
    // untouched. With several runs and onlySpawnerIndex 2, slot 2 is tested; with -1, or a single
    // run, it is slot 0.
    if (blockIndex < startRoundBlockedBySpawnerRunIndexes.size() &&
        startRoundBlockedBySpawnerRunIndexes[blockIndex])
        return;

    // A second call during a running round sends pawns again but does not fire the begin events or
    // hide the arrows once more.
    if (previous != ZBGameState::Running) {
        gameState = ZBGameState::Running;
        if (ZBEnviromentManager* env = enviromentManager.Get()) env->StartRun();
        for (ZBSpawner* spawner : level_->GetAllSpawnersForTeam(0))
            if (engine::GameObject* arrows = spawner->arrowsParent.Get()) arrows->SetActive(false);
    }
    simulating = true;
}

void ZBGameManager::SetGamePause(bool inPaused) {
    paused = inPaused;
    Debug().Log(paused ? strPaused : strUnpaused);
}

bool ZBGameManager::IsMultiSpawner() {
    // The world manager's shared list: read before anything else asks it for spawners.
    const std::vector<ZBSpawner*>& spawners = level_->GetAllSpawnersForTeam(0);
    if (spawnersIndexes.size() < spawners.size()) spawnersIndexes.resize(spawners.size());
    for (size_t i = 0; i < spawners.size(); ++i) spawnersIndexes[i] = spawners[i]->runIdx;
    // Compares with the first entry only, which is enough to find a difference: {0, 0, 0} gives
    // false, {0, 1, 0} gives true. An empty list or a single spawner never enters the loop and
    // gives false.
    for (size_t i = 1; i < spawnersIndexes.size(); ++i)
        if (spawnersIndexes[i] != spawnersIndexes[0]) return true;
    return false;
}

// The level's registered managers, the ones the step hands down.
ZBPawnManager* ZBGameManager::Pawns() { return level_ ? level_->pawnManager : nullptr; }

ZBGeneralPoolManager* ZBGameManager::Pools() { return level_ ? level_->poolManager : nullptr; }

void ZBGameManager::AddSpookProtectZone(ZBSpookProtectZone* zone) {
    if (!level_) return;
    ZBLevelContext::List<ZBSpookProtectZone>& zones = level_->spookProtectZones;
    // A zone is listed once however often it is added, so a single removal takes it out.
    if (zone && std::none_of(zones.begin(), zones.end(), [&](const auto& r) { return r.Get() == zone; }))
        zones.emplace_back(zone);
}

void ZBGameManager::RemoveSpookProtectZone(const ZBSpookProtectZone* zone) {
    if (!level_) return;
    ZBLevelContext::List<ZBSpookProtectZone>& zones = level_->spookProtectZones;
    // Also sweeps out entries whose zone has died, so dead references do not pile up in the list.
    std::erase_if(zones, [&](const auto& r) { return r.Get() == zone || !r.Get(); });
}

void ZBGameManager::LogOnce(engine::LogLevel logLevel, const std::string& message) {
    // The level remembers which messages were written. Without a level there is no such memory and
    // the message is written on every call.
    if (level_)
        level_->LogOnce(logLevel, message);
    else
        engine::Log::Write(logLevel, message);
}

void ZBGameManager::AddFreezeZone(ZBFreezeZone* zone) {
    if (level_) level_->RegisterNewFreezeZone(zone);
}

void ZBGameManager::RemoveFreezeZone(ZBFreezeZone* zone) {
    if (level_) level_->UnRegisterFreezeZone(zone);
}

// The level must be joined. This is the level's generator, not the root's own rng that MakeStep
// puts into the step; moving a draw from one to the other changes both sequences.
SeededRandom& ZBGameManager::ObjectsRandom() { return level_->rng; }

int ZBGameManager::RoundsPlayed() const { return gameStats ? gameStats->numRounds : 0; }

ZBRoundFacts ZBGameManager::RoundFacts() const {
    // A count of -1 means there are no stats, which keeps that case apart from a round with nobody
    // at the goal.
    return {setup && startRoundInitDone, waitingByStop, efficiencyPaths,
            gameStats ? gameStats->cumulativePawnsAtGoal : -1};
}

int ZBGameManager::LevelIndex() const {
    const ScriptableLevelData* level = currentLevelData.Get();
    return level ? level->idx : 1;
}

void ZBGameManager::CountPlayerAction() {
    // Only a level the player plays has actions to count.
    if (playerManager.IsAlive()) playerActions += 1;
}

int32_t ZBGameManager::PuzzleStepsDone() const { return Frame().puzzleStepsDone ? Frame().puzzleStepsDone(*this) : 0; }

// Multiplied from the tick count instead of summed, so rounding errors do not build up. With a
// step of 0.02 s, 150 ticks give 3 s.
float ZBGameManager::GetRoundTime() const { return static_cast<float>(ticks) * ZBGlobals::timestep(); }

// The level's own gems are the truth: the level data's count follows them when they differ.
void ZBGameManager::SetAllInGameGemsOnLevelData() {
    ScriptableLevelData* level = currentLevelData.Get();
    const int gems = level_->CountGems(false);
    // A scene that counts no gems leaves the number in the level data alone.
    if (level && gems > 0 && gems != level->maxGems) level->maxGems = gems;
}

void ZBGameManager::RefreshCurrRoundScores() { RecountRound(true); }

// Recounted from all pawns each step, then the Leap, God Speed and Skeleton spells score.
void ZBGameManager::RecountRound(bool countDeaths) {
    std::vector<ZBTeamStats>& teams = gameStats->teamStats;
    // Comes before the pawn test, so a level without pawns ends with reset stats and not with
    // those of the step before.
    for (ZBTeamStats& stats : teams) stats.Reset(false);
    ZBPawnManager* pawns = pawnManager.Get();
    if (!pawns || pawns->numPawns < 1) return;
    ZBRoundSpellCounts spellCounts;
    const ScriptableLevelData* levelData = currentLevelData.Get();
    // On a level with hidden scores no pawn adds to the spell tally, so ScoreRoundSpells gets it
    // as it was created.
    const bool countSpells = !(levelData && levelData->hiddenUIScores);
    bool aliveOutsideGoal = false;
    for (int i = 0; i < pawns->numPawns; ++i) {
        ZBPawn* pawn = pawns->GetPawnAt(i);
        if (!pawn || pawn->teamIdx < 0 || pawn->teamIdx >= static_cast<int>(teams.size())) continue;
        ZBTeamStats& s = teams[static_cast<size_t>(pawn->teamIdx)];
        const auto type = static_cast<size_t>(pawn->pawnType);
        // When unique pawns are required, a pawn in the final goal counts once; otherwise it
        // counts as often as it scored. A pawn worth 10 that scored three times brings 30 points
        // in the second case and, standing in the final goal, 10 in the first.
        const int atGoal = rules_.pawnScoreNeedsUniquePawns ? (pawn->inFinalGoal ? 1 : 0) : pawn->timesScoredOnGoal;
        if (atGoal >= 1) {
            s.pawnsAtGoal += atGoal;
            // Whoever walks in, the goal points are the player's.
            TryToScore(pawn->pawnScoreValue * atGoal, ZBScoreType::PawnOnGoal, 0);
            if (type < s.pawnsAtGoalPerType.size()) s.pawnsAtGoalPerType[type] += atGoal;
        }
        // The goal count above includes pawns that are no longer in play; everything below is for
        // pawns still in play.
        if (!pawns->IsPawnInPlay(i)) continue;
        s.pawnsActive += 1;
        // The slot is the place of the spawner's run index in the team's list, not the index
        // itself: with ids {4, 7} a runIdx of 7 gives slot 1. A pawn left at -1 is logged and
        // missing only from the per-spawner count.
        int runSlot = -1;
        if (const ZBSpawner* spawner = pawn->comesFromSpawner.Get())
            for (size_t k = 0; k < s.spawnersUniqueRunIds.size(); ++k)
                if (s.spawnersUniqueRunIds[k] == spawner->runIdx) runSlot = static_cast<int>(k);  // the last equal wins
        if (runSlot == -1) engine::Log::Info("Didn't found spawner run idx for pawn: " + pawn->gameObject()->name, pawn);

        ZBLifeController* life = &*pawn->lifeController;
        // A pawn that cannot die (a skeleton that rebuilds itself) is alive while dead.
        const bool dead = life->IsDead() && life->canDie;
        if (!dead) {
            s.pawnsAlive += 1;
            if (pawn->IsBasicPawn()) s.basicPawnsAlive += 1;
            // Pawns in the final goal count as alive, but not as survivors or static pawns, and
            // their spells are not tallied.
            if (!pawn->inFinalGoal) {
                s.survivors += 1;
                if (runSlot >= 0 && static_cast<size_t>(runSlot) < s.pawnsActivePerSpawnerRunIdx.size())
                    s.pawnsActivePerSpawnerRunIdx[static_cast<size_t>(runSlot)] += 1;
                if (const ZBPawnAI* ai = &*pawn->ai2; ai->blackboard && ai->blackboard->goalReached)
                    s.pawnsStatic += 1;
                aliveOutsideGoal = true;
                if (countSpells) CountPawnSpells(*pawn, spellCounts);
            }
        } else if (countDeaths && !pawn->win && life->JustDied) {
            // This branch has lasting effects: cumulative counts, events and quest progress. It
            // relies on JustDied holding for a single recount per death, and countDeaths lets a
            // caller recount without it.
            s.deadPawns += 1;
            if (static_cast<size_t>(pawn->teamIdx) < pawns->teams.size())
                pawns->teams[static_cast<size_t>(pawn->teamIdx)].lastKilledPawn = pawn;
            // With per-second spawning, a basic pawn's death skips the shrine, the camera hold and
            // the bomber call. It is still counted, marked by a death counter and reported to the
            // quests further down.
            if (rules().spawnType != SpawnTypes::PerSecond || !pawn->IsBasicPawn()) {
                pawn->thisTarget->OnShrinePawnDies();
                if (pawn->pawnExplotions.Get())
                    StepEvents().cameraHolds.push_back({pawn->CameraDelayAfterExplosion()});
                pawn->OnBomberDies(StepEvents());
            }
            if (pawn->IsBasicPawn())
                s.cumulativeDeadPlodlets += 1;
            else {
                s.cumulativeDeadSpecialPawns += 1;
                StepEvents().hud.push_back(ZBStepHudChange::StarConditionsOf());
            }
            if (ZBDeathCounterManager* deaths = deathCounterManager.Get())
                deaths->CheckNewPawnDeath(life->pawnDeathData, pathsToGoals);
            ReportDeathToQuests(*life, StepEvents());
        }
        GatherSkeletonGroup(*pawn);
    }
    // Removals are kept by the pawn manager and copied in rather than counted. The shorter of the
    // two team lists sets the range.
    for (size_t t = 0; t < teams.size() && t < pawns->teams.size(); ++t) teams[t].pawnsRemoved = pawns->teams[t].pawnsRemoved;
    if (aliveOutsideGoal) ScoreRoundSpells(spellCounts);
}


// --- The loop --------------------------------------------------------------------------------

void ZBGameManager::Update() { Tick(engine::Time::DeltaTime()); }
void ZBGameManager::LateUpdate() { LateTick(engine::Time::DeltaTime()); }

void ZBGameManager::Tick(float deltaTime) {
    if (!setup) return;

    justEndedRound = false;
    if (gameState == ZBGameState::GameIntro && time >= introTime) gameState = ZBGameState::Waiting;
    // Compared before lastGameState is overwritten on the next line, so justEndedRound is true in
    // one Tick only, the first to see Ended after Running. Swapping the two lines would keep it
    // from ever being set.
    if (gameState == ZBGameState::Ended && lastGameState == ZBGameState::Running) justEndedRound = true;
    lastGameState = gameState;

    float stepTime = timescale * deltaTime;
    if (currentPauseTime > 0.0f && pauseGameOnHit) {
        // The pause runs down on real frame time. Counted in stepTime, which is zero during the
        // pause, it would never end.
        currentPauseTime -= deltaTime;
        stepTime = 0.0f;
    }

    const float step = ZBGlobals::timestep();
    int stepsRun = 0;
    if (simulating && !paused) {
        ReadEndGameAsked();
        roundTime += stepTime;
        // Time that does not fill a step stays banked for the next frame: with a step of 0.02 s
        // and 0.05 s banked, two steps run and about 0.01 s is kept.
        while (roundTime > step) {
            roundTime -= step;
            FixedTick(step);
            TickCameraAfterStep(step);
            ++stepsRun;
            // A step can switch simulating off itself, at an auto-stop tick for example, so this
            // is looked at after each step and not only before the loop.
            if (stepsRun >= kMaxStepsPerFrame || !simulating) {
                roundTime = 0.0f;  // a slow frame runs the simulation slower instead of catching up
                break;
            }
        }
    }
    // Called once a frame after its steps, however many ran, including none while paused.
    ReadFrameEvents();

    // Tweens on unscaled time move here, once a frame; the others move in the steps.
    engine::tween::Tweens::Update(0.0f, deltaTime);

    if (needToLerpSunLight) {
        if (lerpSunLightDurationElapse < lerpSunLightDuration) {
            lerpSunLightDurationElapse += deltaTime;
        } else {
            needToLerpSunLight = false;
            // The frame that finds the time used up sets it to exactly the duration, so the last
            // change lands on the final intensity and not beyond it.
            lerpSunLightDurationElapse = lerpSunLightDuration;
        }
        ChangeSunLightIntensity();
    }

    // Action time counts simulated time, so the Time star condition does not depend on the frame rate.
    if (gameState == ZBGameState::Running) cumulativeTimeAction += static_cast<float>(stepsRun) * step;

    // Gets stepTime, so it receives zero during a hit pause, while the frame callback below still
    // gets the real frame time.
    if (ZBPawnManager* pawns = pawnManager.Get()) pawns->Tick(stepTime);
    if (Frame().frameTick) Frame().frameTick(*this, deltaTime);
    DebugTick();
    if (Frame().soundsTick) Frame().soundsTick(*this);
}

// Gathers what the step's systems need so they need not ask the root for it. Much of it is
// pointers into the root and the level, not copies, so the value must not be kept after the step
// or used once either is gone.
ZBStep ZBGameManager::MakeStep(float deltaTime) {
    ZBLevelContext& level = *level_;
    ZBStep out;
    out.number = ticks;
    out.deltaTime = deltaTime;
    out.roundTime = fixedRoundtime;
    out.roundState = gameState;
    out.lastRoundState = lastGameState;
    // The level's registered pawn manager, the one its objects find.
    ZBPawnManager* pawns = level.pawnManager;
    // A waiting round still counts as active while a pawn is on its way to a way-point.
    out.roundActive = gameState == ZBGameState::Running ||
                      (gameState == ZBGameState::Waiting && pawns && pawns->IsAtLeastOnePawnOnWayPoint(true));
    out.rules = &rules_;
    out.level = this;
    out.world = &level;
    out.pawns = pawns;
    out.board = &level.boardHooks;
    out.boardLevel = &level;
    out.pools = level.poolManager;
    out.projectiles = &level.projectiles;
    out.random = &rng;
    out.roundWasReset = roundWasReseted;
    out.simulating = simulating;
    out.roundActiveTime = fixedRoundActivetime;
    if (ZBGameStats* stats = gameStats.get()) {
        out.rounds = stats->numRounds;
        out.teams = &stats->teamStats;
    }
    out.hasPlayer = playerManager.IsAlive();
    return out;
}

bool ZBGameManager::HasDeathCounters() const { return deathCounterManager.Get() != nullptr; }

void ZBGameManager::CreateDeathCounter(ZBTileGroup* tile, ZBGround* ground, int32_t counterType,
                                       const engine::Vector3& dir) {
    if (ZBDeathCounterManager* counters = deathCounterManager.Get())
        counters->CreateCounter(tile, ground, static_cast<DeathCounterType>(counterType), dir);
}

bool ZBGameManager::CanChangeSpawnerWhileRunning() const {
    return Frame().canChangeSpawnerWhileRunning && Frame().canChangeSpawnerWhileRunning(*this);
}

void ZBGameManager::FixedTick(float deltaTime) {
    if (beforeStep) beforeStep(*this);
    const float step = ZBGlobals::timestep();
    // The clocks move before MakeStep, so the step value carries the number and time of this step
    // and not of the previous one.
    ticks += 1;
    time += step;
    fixedRoundtime += step;

    ZBStep stepValue = MakeStep(deltaTime);
    // What was written since the last step (a tap, a test) goes out with this one.
    if (stepEvents_) {
        stepValue.events.Append(*stepEvents_);
        stepEvents_->Clear();
    }
    // Points at a local variable. The last line of the method sets it back to null, and a return
    // added in between would leave it dangling.
    currentStep_ = &stepValue;
    ZBDraw::TickLines(deltaTime);
    // Batching and the fixed-step mark bracket the simulation and are both cleared after it; an
    // early exit in between would leave them on for the frame's own code.
    ZBDraw::batching = true;
    ZBTime::SetInFixedStep(true);
    // A strike aimed by an earlier step counts this one before this step's commands aim any.
    if (Frame().stepStarts) Frame().stepStarts(*this, stepValue);
    // Commands come before physics, so a tap already acts in the step that takes it up. The step
    // value was built earlier and gets the applied list only now.
    ApplyQueuedCommands();
    stepValue.commands = appliedCommands;
    // The order is part of the result: physics, world objects, step tweens, projectiles, then
    // pawns, each working on what the earlier ones left. Moving one changes how a round plays out.
    engine::Physics::Simulate(deltaTime);
    ZBWorldManager::FixedTick(stepValue);
    // The first argument is step time, the second unscaled time. This call moves only the tweens
    // on step time, and Tick makes the opposite call once a frame.
    engine::tween::Tweens::Update(deltaTime, 0.0f);
    ZBProjectileSystem::Simulate(stepValue);
    if (ZBPawnManager* pawns = pawnManager.Get()) {
        pawns->FixedTick(stepValue);
        // Medals only watch the step; they write no gameplay state.
        ZBGameMedal::TickStep(*pawns, stepValue);
    }

    // Once the round has ended the recount stops, so the stats stay as the deciding step left
    // them.
    if (gameState != ZBGameState::Ended) {
        RefreshCurrRoundScores();
        stepRecountTick_ = ticks;

        ZBPawnManager* pawns = pawnManager.Get();
        if (pawns && pawns->AnyPawnsAlive() && IsMultiSpawner() && gameState == ZBGameState::Running) {
            if (pawns->CanSendSelectedPawnsAnywhere()) {
                // The current run has no living pawns but other pawns are still alive. Either the
                // lowest available run takes over at once, with the round still running, or the
                // round goes back to Waiting.
                if (!pawns->IsCurrPawnsAlive()) {
                    if (CanChangeSpawnerWhileRunning())
                        pawns->currSpawnerRunIdx = pawns->GetLowestAvailableRunIdx();
                    else
                        gameState = ZBGameState::Waiting;
                }
            } else if (!pawns->IsAtLeastOnePawnOnWayPoint(true) && pawns->aliveAreStatic()) {
                // These pawns cannot be sent just anywhere, so the round waits only once nobody is
                // heading for a way-point and the living ones stand still.
                gameState = ZBGameState::Waiting;
            }
        }

        // Worked out again instead of read from stepValue.roundActive, because the block above may
        // just have moved the round to Waiting.
        const bool active = gameState == ZBGameState::Running ||
                            (gameState == ZBGameState::Waiting && pawns && pawns->IsAtLeastOnePawnOnWayPoint(true));
        if (active) {
            fixedRoundActivetime += step;
            // The step value was filled before this step's time was added, so it is brought up to
            // date for the two calls below.
            stepValue.roundActiveTime = fixedRoundActivetime;
            if (ZBEventsOverTimeMananger* events = eventsOverTimeManager.Get()) events->FixedTick(stepValue);
            if (Frame().puzzleStep) Frame().puzzleStep(*this, stepValue);
        }
    }
    // The state is read again in case the calls above ended the round; an ended round neither
    // scores per second nor is tested for its end.
    if (gameState != ZBGameState::Ended) {
        ScorePerSecondStep(deltaTime);
        CheckEndGameCondition(false);
    }
    // A way-point leading a pushed hazard follows it where this step left it.
    if (Frame().stepPushObject && Frame().stepPushObject(*this)) StartWhatThePlayerAsked();

    ZBDraw::batching = false;
    ZBTime::SetInFixedStep(false);
    // Brings the places changed during the step into the physics world, so queries made before the
    // next step see them.
    engine::Physics::SyncTransforms();

    // The listed tick runs in full before the stop: with 300 in the list, step 300 is complete
    // when simulating goes off. Tick's loop then ends and drops its banked time.
    for (int stopTick : autoStopAtTicks)
        if (ticks == stopTick) {
            simulating = false;
            waitingByStop = false;
            break;
        }
    // The watcher sees the step's events before they are applied and move on to the frame's.
    if (afterStep) afterStep(*this, stepValue);
    ApplyStepEvents();
    currentStep_ = nullptr;
}

// The camera follows the pawns at the step's rate, but it is looks: it runs after the step.
void ZBGameManager::TickCameraAfterStep(float deltaTime) {
    if (paused) return;
    if (Frame().cameraStep) Frame().cameraStep(*this, deltaTime);
}

// Read in the step: the casts are applied at its start.
bool ZBGameManager::WaySpellLeft() const { return Frame().waySpellLeft && Frame().waySpellLeft(*this); }

void ZBGameManager::ApplyQueuedCommands() {
    appliedCommands.clear();
    // Swapped out before the loop, so a command that queues another one adds it to the next step's
    // list and does not disturb this iteration.
    appliedCommands.swap(queuedCommands);
    for (const ZBCommand& command : appliedCommands) {
        // Skipping moves the clock and not the state: with time 1.5 and introTime 4 the time
        // becomes 4, which meets the test at the top of Tick. Taking the larger value keeps the
        // clock from running backwards.
        if (command.kind == ZBCommandKind::Skip) {
            // The frame's tick then leaves the intro.
            if (gameState == ZBGameState::GameIntro) time = std::max(time, introTime);
        } else if (Frame().applyCommand) {
            Frame().applyCommand(*this, command);
        }
        // Asked after each command and not once at the end, so a run requested by one command
        // starts before the next command is applied.
        StartWhatThePlayerAsked();
    }
}

void ZBGameManager::StartWhatThePlayerAsked() {
    ZBLevelFrameSetup::RunRequest run;
    if (!Frame().takeRunRequest || !Frame().takeRunRequest(*this, run)) return;
    // The way-point just placed is synced into the physics world before the pawns are sent
    // to it: their paths are cast against it.
    engine::Physics::SyncTransforms();
    // Pawns already sent only get the spawner's target position. The other branch goes through
    // StartRun, with its record, its spawner block and its change of state.
    if (run.alreadySent) {
        if (ZBPawnManager* pawns = pawnManager.Get()) pawns->SendAllPawnsToSpawnerTargetPosition();
    } else {
        StartRun(run.runIdx, 0, true);
    }
}

void ZBGameManager::LateTick(float deltaTime) {
    if (ZBPawnManager* pawns = pawnManager.Get()) pawns->LateTick(deltaTime);
}

// The flash and the shake that go with it are the frame side's (ZBStepHitPause).
void ZBGameManager::PauseGameWithPawnsHit() { currentPauseTime = pauseEffectDuration; }

void ZBGameManager::ActiveLessSunLightIntensity(bool reduceOriginalIntensity) {
    needToLerpSunLight = true;
    lerpSunLightDurationElapse = 0.0f;
    invLerpSunLightDuration = 1.0f / lerpSunLightDuration;
    // The first case goes from the intensity read in Awake to that value times
    // finalSunLightIntensity; 1.2 with a factor of 0.5 goes to 0.6. The second returns to 1.2 from
    // whatever the light shows now, so a fade cut short does not make the light jump.
    if (reduceOriginalIntensity) {
        desireStartSunLightIntensity = startSunLightIntensity;
        desireFinalSunLightIntensity = startSunLightIntensity * finalSunLightIntensity;
    } else {
        const engine::Light* light = sunLight.Get();
        desireStartSunLightIntensity = light ? light->intensity : startSunLightIntensity;
        desireFinalSunLightIntensity = startSunLightIntensity;
    }
}

void ZBGameManager::ChangeSunLightIntensity() {
    // A straight blend over time: going from 1.2 to 0.6, half the duration gives 0.9.
    if (engine::Light* light = sunLight.Get())
        light->intensity = desireStartSunLightIntensity +
                           (desireFinalSunLightIntensity - desireStartSunLightIntensity) *
                               (lerpSunLightDurationElapse * invLerpSunLightDuration);
}

void ZBGameManager::DebugTick() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Pause)) {
        // Called near the end of Tick, after this frame's steps, so the change takes hold in the
        // next frame.
        simulating = !simulating;
        Debug().Log("toggling simulation");
    }
}

// --- Developer overlay ----------------------------------------------------------------------

void ZBGameManager::GUITopBar() {
    using engine::DebugGui;
    const float step = ZBGlobals::timestep();
    DebugGui::BeginHorizontal();
    const bool newDebugGui = DebugGui::Toggle(debugGui, "Game");
    // The preference is written only when the toggle changes, not each time the bar is drawn.
    if (newDebugGui != debugGui) {
        debugGui = newDebugGui;
        ZBPrefs::SetBool(ZBPrefs::DEBUG_GUI_GAMEPLAY, debugGui);
    }
    DebugGui::Label("f:" + std::to_string(ticks), 60.0f);
    DebugGui::Label("t:" + Format("%.4g", fixedRoundtime) + "s", 60.0f);
    DebugGui::FlexibleSpace();
    if (DebugGui::Button(simulating ? "||" : "\u25B6")) simulating = !simulating;
    // Both buttons land on powers of two, even from a value in between: 3 goes down to 2 or up to
    // 4, and 1 goes to 0.5 or 2.
    if (DebugGui::Button("<")) timescale = std::exp2(std::ceil(std::log2(timescale))) * 0.5f;
    DebugGui::Label(Format("%g", timescale) + "x");
    if (DebugGui::Button(">")) timescale = std::exp2(std::floor(std::log2(timescale))) * 2.0f;
    DebugGui::Space(12.0f);
    DebugGui::Label("Step:");
    // Runs the steps on the spot without asking simulating or paused, so a stopped game can be
    // moved on by hand. The two calls around FixedTick match those in Tick's loop and should stay
    // in line with it.
    for (int m : multiplierTimeSteps)
        if (DebugGui::Button(Format("%g", static_cast<float>(m) * step) + "s"))
            for (int i = 0; i < m; ++i) {
                ReadEndGameAsked();
                FixedTick(step);
                TickCameraAfterStep(step);
            }
    DebugGui::FlexibleSpace();
    if (pawnDebugger.IsAlive() && Frame().inspectorToggle)
        Frame().inspectorToggle(*this, DebugGui::Toggle(Frame().inspectorVisible && Frame().inspectorVisible(*this), "Pawn"));
    DebugGui::EndHorizontal();
}

void ZBGameManager::GUIDebugLeft() {
    using engine::DebugGui;
    if (!debugGui) return;
    DebugGui::BeginVertical("box");
    // Indexed by DebugTab, so a new tab needs its name at the same position here and its own case
    // in the switch.
    static const char* const tabNames[] = {"All", "Hashes"};
    for (int tab = 0; tab < static_cast<int>(DebugTab::COUNT); ++tab)
        if (DebugGui::Button(tabNames[tab])) activeTab = static_cast<DebugTab>(tab);
    switch (activeTab) {
        case DebugTab::All:
            if (ZBPawnManager* pawns = pawnManager.Get()) pawns->GUIDebug();
            if (Frame().managersDebugGui) Frame().managersDebugGui(*this);
            break;
        case DebugTab::Hashes: DrawHashView(); break;
        default: engine::Log::Error("ERROR ERROR", this); break;
    }
    DebugGui::EndVertical();
}

void ZBGameManager::GUIDebugRight() {
    if (Frame().inspectorGui) Frame().inspectorGui(*this);
}

void ZBGameManager::DrawHashView() {
    using engine::DebugGui;
    ScriptableLevelData* level = currentLevelData.Get();
    if (!level) return;
    const HashChain& current = level->currentChain;
    const HashChain& previous = level->prevChain;
    // Lines are compared by position, so the view ends where the shorter chain does.
    const int count = std::min(current.Count(), previous.Count());
    DebugGui::Label("Hashes " + std::to_string(count), 200.0f);
    bool moved = false;
    if (DebugGui::Button("prev " + std::to_string(window))) hashesToSeeStart -= window, moved = true;
    if (DebugGui::Button("next " + std::to_string(window))) hashesToSeeStart += window, moved = true;
    // A value of -1 means no mismatch was found. The jump starts ten lines early to show what led
    // up to it: a mismatch at 250 starts the view at 240, and one at 4 is clamped to 0 below.
    if (level->firstMismatch != -1 &&
        DebugGui::Button("jump to first mismatch (" + std::to_string(level->firstMismatch) + ")"))
        hashesToSeeStart = level->firstMismatch - 10, moved = true;
    // The lower limit is applied last, so an empty chain, whose last index would be -1, still
    // gives 0.
    hashesToSeeStart = std::max(0, std::min(hashesToSeeStart, current.Count() - 1));

    // The search can walk back through the whole chain, so it runs only when a button moved the
    // view and its result is kept between draws.
    if (moved) {
        // The blocks that enclose the first shown line, innermost last.
        linesWithIndents.assign(16, -1);
        const std::optional<HashBlock> start = current.Item(hashesToSeeStart);
        int indent = start ? start->indent : 0;
        numIndents = indent;
        // Going back, a line counts as an enclosing block when its indent is smaller than the
        // smallest found so far. From indent 3, lines with indents 3, 2, 2 and 0 fill slots 2 and
        // 0, while slot 1 stays at -1 and is not drawn.
        for (int i = hashesToSeeStart - 1; i >= 0 && indent > 0; --i) {
            const std::optional<HashBlock> block = current.Item(i);
            if (block && block->indent < indent) {
                indent = block->indent;
                if (indent >= 0 && indent < static_cast<int>(linesWithIndents.size())) linesWithIndents[indent] = i;
            }
        }
    }

    const int end = std::min(count, hashesToSeeStart + window);
    DebugGui::Label("seeing " + std::to_string(hashesToSeeStart) + " to " + std::to_string(end));
    scrollPosition = DebugGui::BeginScrollView(scrollPosition, 400.0f);
    // Equal hashes give one white line. When they differ, the previous chain's line comes first in
    // gray and the current one follows in yellow; a line the previous chain lacks is shown in
    // yellow alone.
    auto drawLine = [&](int index) {
        const std::optional<HashBlock> now = current.Item(index);
        const std::optional<HashBlock> before = previous.Item(index);
        if (!now) return;
        auto text = [index](const HashBlock& b) {
            // Two spaces per level, so indent 3 gives six. The clamp also keeps a negative indent
            // from turning into a huge unsigned length.
            const std::string prefix(static_cast<size_t>(std::clamp(b.indent, 0, 14)) * 2, ' ');
            return prefix + " " + std::to_string(index) + " " + b.description + " " + std::to_string(b.hash);
        };
        if (before && before->hash == now->hash) {
            DebugGui::SetColor(engine::Color::white);
            DebugGui::Label(text(*now));
        } else {
            if (before) {
                DebugGui::SetColor(engine::Color::gray);
                DebugGui::Label(text(*before));
            }
            DebugGui::SetColor(engine::Color::yellow);
            DebugGui::Label(text(*now));
        }
        DebugGui::SetColor(engine::Color::white);
    };
    // Draws the enclosing blocks from the outside in, above the separator, so the window below can
    // be read in its context.
    for (int i = 0; i < numIndents && i < static_cast<int>(linesWithIndents.size()); ++i)
        if (linesWithIndents[i] >= 0) drawLine(linesWithIndents[i]);
    DebugGui::Label("-----------------");
    for (int i = hashesToSeeStart; i < end; ++i) drawLine(i);
    DebugGui::EndScrollView();
}
