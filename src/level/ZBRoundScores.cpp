/*
 * Judges star conditions, adds up scores and brings a round to its end. CheckEndGameCondition
 * decides whether to finish, either through EndWhenTooFewPawnsLeft or by the end-game press, the
 * goals and the star conditions. Both routes start the EndGame routine, and only while
 * endGameSecuence is null, so a second one cannot start on top. EndGame first has SaveEndGameStats
 * fix the result in gameStats and record it, then waits out the camera before the state becomes
 * Ended. Mission reports are either recorded for later or filled from the profile and sent at
 * once.
 */
#include "level/ZBRoundScores.h"

#include <cmath>
#include <string>

#include "core/ZBDebug.h"
#include "core/ZBSceneManager.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "level/ZBDeathCounterManager.h"
#include "level/ZBEndOfGameBonus.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level/ZBLevelFrameHooks.h"
#include "level_objects/ZBPawnCounter.h"
#include "level_objects/ZBEventsOverTimeMananger.h"
#include "level_objects/ZBSpecialUnitsShrine.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "pawns/ZBSpawner.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "services/analytics/ZBAnalytics.h"

// --- Star conditions -------------------------------------------------------------------------

float ZBStarWinningCondition::GetConditionValue(const ZBGameManager* gm) const {
    // The measured side of the condition. Deaths are read from team 0 and count as 0 while there
    // are no team stats.
    if (!gm) return 0.0f;
    const ZBTeamStats* team = gm->gameStats && !gm->gameStats->teamStats.empty() ? &gm->gameStats->teamStats[0] : nullptr;
    switch (type) {
        case ZBStarWinConditionTypes::Time: return gm->cumulativeTimeAction;
        case ZBStarWinConditionTypes::EspecialPawnDeath:
            return team ? static_cast<float>(team->cumulativeDeadSpecialPawns) : 0.0f;
        case ZBStarWinConditionTypes::PlodletDeath: return team ? static_cast<float>(team->cumulativeDeadPlodlets) : 0.0f;
        // Scaled to percent, so the condition's value must be one too: an efficiencyPaths of 0.75
        // is compared as 75.
        case ZBStarWinConditionTypes::Efficiency: return gm->efficiencyPaths * 100.0f;
        case ZBStarWinConditionTypes::Actions: return static_cast<float>(gm->playerActions);
    }
    engine::Log::Warning("ERROR:  End condition not handled");
    return 0.0f;
}

// The target side. Just two types use the condition's own value; the others take their limit from
// the game manager, so editing value on a Time, PlodletDeath or Actions condition does not move
// its target.
float ZBStarWinningCondition::GetValue(const ZBGameManager* gm) const {
    if (!gm) return 0.0f;
    switch (type) {
        case ZBStarWinConditionTypes::Time: return gm->timeToActiveAction;
        case ZBStarWinConditionTypes::EspecialPawnDeath:
        case ZBStarWinConditionTypes::Efficiency: return value;
        case ZBStarWinConditionTypes::PlodletDeath: return static_cast<float>(gm->maxDeadplodlets);
        case ZBStarWinConditionTypes::Actions: return static_cast<float>(gm->maxActionsPerLevel);
    }
    return 0.0f;
}

// The measured value goes first and the target second, which matters for any ordering comparison.
// With a null root both sides are 0.
bool ZBStarWinningCondition::Evaluate(const ZBGameManager* root) const {
    return ZBUtils::Compare(operation, GetConditionValue(root), GetValue(root));
}

// The views point at string literals, so they stay valid. A number outside the enum, possible
// because SendMission casts from an integer, gives an empty text.
std::string_view MissionStatusText(MissionStatus status) {
    switch (status) {
        case MissionStatus::Start: return "start";
        case MissionStatus::PowerUnlock: return "power_unlock";
        case MissionStatus::Bonus: return "bonus";
        case MissionStatus::HighScore: return "high_score";
        case MissionStatus::WayPoint: return "waypoint";
        case MissionStatus::Exit: return "exit";
    }
    return "";
}

// --- Scoring ---------------------------------------------------------------------------------

bool ZBGameManager::CanScoreOfType(ZBScoreType scoreType) {
    // A type past the end of the list counts as switched off, so a short list is valid.
    const auto index = static_cast<size_t>(scoreType);
    return index < rules_.activeScoreTypes.size() && rules_.activeScoreTypes[index];
}

// The result tells whether the score type is active, not whether a team gained points: an active
// type with an unknown team still returns true. gameStats must be set by then.
bool ZBGameManager::TryToScore(int score, ZBScoreType scoreType, int teamIdx) {
    if (!CanScoreOfType(scoreType)) return false;
    std::vector<ZBTeamStats>& teams = gameStats->teamStats;
    if (teamIdx < 0 || teamIdx >= static_cast<int>(teams.size())) return true;  // no such team: nothing to raise
    ZBTeamStats& team = teams[static_cast<size_t>(teamIdx)];
    team.teamTotalScore += score;
    switch (scoreType) {
        case ZBScoreType::PawnOnGoal: team.pawnsScore += score; break;
        case ZBScoreType::perSecond: team.scorePerSecond += score; break;
        case ZBScoreType::EndOfRoundBonus: team.teamScoreBonus += score; break;
        default:
            engine::Log::Error(
                "Trying to score, but no correct information send, for spells score type, you need to especify the "
                "spelltype",
                this);
            break;
    }
    return true;
}

// For scores that belong to a spell. The team's stats entry does the bookkeeping by spell type,
// and as in the other overload an unknown team is passed over with true.
bool ZBGameManager::TryToScore(int score, ZBScoreType scoreType, ZBTypeSpells spellType, int teamIdx) {
    if (!CanScoreOfType(scoreType)) return false;
    if (scoreType == ZBScoreType::EspecialPawnAction || scoreType == ZBScoreType::spellsCasting) {
        std::vector<ZBTeamStats>& teams = gameStats->teamStats;
        if (teamIdx >= 0 && teamIdx < static_cast<int>(teams.size()))
            teams[static_cast<size_t>(teamIdx)].RegisterSpellScore(spellType, score);
    } else {
        engine::Log::Error("Trying to score, but no correct information send", this);
    }
    return true;
}

// Gathers step time while the current state qualifies and pays out team 0 once a full second is
// reached.
void ZBGameManager::ScorePerSecondStep(float deltaTime) {
    if (!CanScoreOfType(ZBScoreType::perSecond)) return;
    const ZBPawnManager* pawns = pawnManager.Get();
    bool qualifies = false;
    for (ZBGameState state : rules_.validGameStatesForScorePerSeconds) {
        // A listed Waiting state may further need a pawn on a way point; without a pawn manager
        // that test fails.
        if (state != gameState) continue;
        if (state == ZBGameState::Waiting && rules_.scorePerSecWaitStateOnlyOnWayPoint &&
            !(pawns && pawns->IsAtLeastOnePawnOnWayPoint(true)))
            continue;
        qualifies = true;
        break;
    }
    if (!qualifies) return;
    // Reached only in qualifying steps, so a partial second is kept through the others and
    // continues later.
    scorePerSecondTimer += deltaTime;
    if (scorePerSecondTimer >= 1.0f) {
        TryToScore(rules_.scorePerSecondToAdd, ZBScoreType::perSecond, 0);
        // Restarts at zero without carrying the surplus: steps of 0.3 s pay at 1.2 s and the extra
        // 0.2 s is dropped.
        scorePerSecondTimer = 0.0f;
        // Of no spell: the HUD starts it where the level camera looks.
        CreateShowReward(ZBTypeSpells::None, rules_.scorePerSecondToAdd, engine::Vector3());
    }
}

// --- End of the round ------------------------------------------------------------------------

bool ZBGameManager::GoalIsWinning() const {
    // One live goal with goalIsWin is enough; the others need not agree.
    for (const auto& ref : level_->goals)
        if (const ZBPawnCounter* goal = ref.Get(); goal && goal->goalIsWin) return true;
    return false;
}

// Returns the first condition of the type, so later duplicates are not seen. The pointer leads
// into the rules' own list and lasts only as long as that list is unchanged.
const ZBStarWinningCondition* ZBGameManager::TryGetStarCondition(ZBStarWinConditionTypes type) const {
    for (const ZBStarWinningCondition& condition : rules_.winStarCondition)
        if (condition.type == type) return &condition;
    return nullptr;
}

// Upper bound on team 0's pawns that could still reach a goal, or -1 when there is no bound. Three
// survivors, one valid queue entry not yet spawned and one shrine whose unit is still to come give
// 5. The caller adds the pawns already at the goal.
int ZBGameManager::PawnsThatMayStillArrive() const {
    if (rules_.spawnType == SpawnTypes::PerSecond) return -1;
    const ZBTeamStats* team = gameStats && !gameStats->teamStats.empty() ? &gameStats->teamStats[0] : nullptr;
    int count = team ? team->survivors : 0;
    for (const auto& ref : level_->spawners) {
        const ZBSpawner* spawner = ref.Get();
        if (!spawner || spawner->teamIdx != 0) continue;
        // Spawned entries are left out because their pawns are covered by the survivors or are
        // already lost.
        for (const SpawnData& entry : spawner->spawnQueue)
            if (!entry.spawned && entry.type != ZBPawnType::Invalid) count += 1;
    }
    for (const auto& ref : level_->shrines) {
        const ZBSpecialUnitsShrine* shrine = ref.Get();
        const ZBSpawner* spawner = shrine ? shrine->spawner.Get() : nullptr;
        if (!spawner || spawner->teamIdx != 0) continue;
        // A respawning shrine can replace its unit again and again, so no count would be a true
        // limit.
        if (shrine->willRespawnUnit) return -1;
        if (!spawner->alreadySpawnedUnits) count += 1;
    }
    return count;
}

// Ends a round that can no longer be won and returns true only when this call started the end.
// With 10 needed, 4 at the goal and 5 that may arrive, 9 is too few, so the round ends once at
// least one pawn has been lost.
bool ZBGameManager::EndWhenTooFewPawnsLeft() {
    if (!startRoundInitDone || roundWasReseted || !endGameSecuence.IsNull()) return false;
    // Judged from the run's start on: the round's end reports an attempt that was made.
    if (gameState != ZBGameState::Running && !(gameState == ZBGameState::Waiting && level_->GetTeamWasAlreadySend(0)))
        return false;
    const ZBTeamStats* team = gameStats->teamStats.empty() ? nullptr : &gameStats->teamStats[0];
    if (!team) return false;
    const int atGoal = team->pawnsAtGoal;
    const int needed = rules_.plodletsCountNeededToWin;
    // Enough pawns are already home, so later losses cannot cost the win.
    if (atGoal >= needed) return false;
    int mayArrive = PawnsThatMayStillArrive();
    if (mayArrive < 0) return false;
    // Only a loss makes a round that could be won one that cannot: a pawn gone, or one stuck.
    if (atGoal + mayArrive >= needed || team->deadPawns + team->pawnsRemoved < 1) {
        // Stuck pawns are judged only inside a step, because the step's world is needed, and only
        // on every kStepsBetweenJudgements-th tick. With 10 needed, 4 at the goal, 8 that may
        // arrive and 3 stuck, 4 + 5 = 9 falls short and the round ends.
        const ZBPawnManager* pawns = pawnManager.Get();
        if (!currentStep_ || !pawns || ticks % ZBStuckPawns::kStepsBetweenJudgements != 0) return false;
        const int stuck = stuckPawns_.Count(*currentStep_->world, *pawns, eventsOverTimeManager.Get(), WaySpellLeft());
        if (stuck < 1) return false;
        mayArrive -= stuck;
        if (atGoal + mayArrive >= needed) return false;
    }
    // Set before the routine starts, since SaveEndGameStats puts in its general reason when
    // defeatReason is still empty.
    gameStats->endCause = ZBEndCause::TooFewPawnsLeft;
    gameStats->defeatReason = kDefeatCannotArrive;
    gameStats->defeatDetail = "too few pawns left to reach the goal: " + std::to_string(atGoal) + " at the goal, " +
                              std::to_string(mayArrive) + " still able to get there, " + std::to_string(needed) +
                              " needed";
    engine::Log::Info("[GameManager] Ending the round: " + gameStats->defeatDetail, this);
    endGameSecuence = StartRoutine(EndGame(false));
    return true;
}

// Keeps the answer in endGameAsked for CheckEndGameCondition; without an installed hook it reads
// as not asked.
void ZBGameManager::ReadEndGameAsked() {
    const ZBLevelFrameHooks& frame = ZBLevelFrameHooks::Installed();
    endGameAsked = frame.endGameAsked && frame.endGameAsked(*this);
}

// Starts the end of the round when one is due. Abandoning skips the too-few-pawns test, so leaving
// does not itself turn into that defeat.
void ZBGameManager::CheckEndGameCondition(bool playerAbandon) {
    if (!playerAbandon && EndWhenTooFewPawnsLeft()) return;
    const ZBPawnManager* pawns = pawnManager.Get();
    // Waiting counts as part of the run only once team 0 has spawned and either has a pawn on a
    // way point or was already sent. Before that there is no attempt to end.
    const bool waitingMidRun = gameState == ZBGameState::Waiting && level_->GetForTeamWasAlreadySpawned(0) &&
                               ((pawns && pawns->IsAtLeastOnePawnOnWayPoint(true)) || level_->GetTeamWasAlreadySend(0));
    if (gameState != ZBGameState::Running && !waitingMidRun) return;

    // Outside a step (a menu's button, the pause) the press is read as it stands now.
    if (!currentStep_) ReadEndGameAsked();
    const bool wantsEnd = endGameAsked;
    CanEndGame = wantsEnd;

    bool end = false;
    ZBEndCause cause = ZBEndCause::EndGameButton;
    if (roundWasReseted || playerAbandon || wantsEnd) {
        // Leaving or restarting saves a result only when the player had asked to finish.
        end = wantsEnd;
    } else {
        // Star conditions alone never end a round: without a winning goal they are not even looked
        // at here.
        if (!GoalIsWinning()) return;
        RecordRound(ZBStepRoundRecord::Of(ZBStepRoundRecord::Kind::GoalWinning));
        CanEndGame = false;
        // Any single automatic condition that holds is enough to end the round.
        for (const ZBStarWinningCondition& condition : rules_.winStarCondition)
            if (condition.automaticEndGame) {
                CanEndGame = condition.Evaluate(this);
                if (CanEndGame) break;
            }
        cause = ZBEndCause::AutomaticStarCondition;
        // With no automatic condition holding, all conditions must hold together, automatic ones
        // included. An empty list passes, so the round then ends as soon as a goal is winning.
        if (!CanEndGame) {
            CanEndGame = true;
            cause = ZBEndCause::StarConditions;
            for (const ZBStarWinningCondition& condition : rules_.winStarCondition)
                if (!condition.Evaluate(this)) {
                    CanEndGame = false;
                    break;
                }
        }
        end = CanEndGame;
    }
    // While an end is already under way, its cause and defeat texts stay as they were set.
    if (end && endGameSecuence.IsNull()) {
        gameStats->endCause = cause;
        gameStats->defeatReason.clear();
        gameStats->defeatDetail.clear();
        endGameSecuence = StartRoutine(EndGame(playerAbandon));
    }
}

// The result is saved before the first wait, so what happens during the camera move does not
// change it. An inTime of 1 s puts Ended about 1.27 s after the start. The argument is unused, so
// both callers get the same ending.
engine::Routine ZBGameManager::EndGame(bool) {
    SaveEndGameStats();
    if (ZBDeathCounterManager* deaths = deathCounterManager.Get()) deaths->DeactivateAllCounters();
    co_await engine::WaitForSeconds{0.25f};
    PlayGoalCameraZoomSound();
    if (const auto goalCamera = ZBLevelFrameHooks::Installed().startGoalCamera) goalCamera(*this);
    co_await engine::WaitForSeconds{endGameCinematicCamConfig.inTime + 0.02f};
    simulating = false;
    gameState = ZBGameState::Ended;
}

// The round's result; the level record, the profile and analytics take it after the step
// (ApplyRoundRecords).
void ZBGameManager::SaveEndGameStats() {
    if (ZBEventsOverTimeMananger* events = eventsOverTimeManager.Get()) events->OnRoundEnded();
    timescale = 1.0f;

    // Has to come before the bonuses, the victory test and the star conditions, which read the
    // counts. The flag is false when stepRecountTick_ already equals this tick.
    RecountRound(stepRecountTick_ != ticks);

    ZBStepRoundRecord end = ZBStepRoundRecord::Of(ZBStepRoundRecord::Kind::RoundEnded);
    gameStats->earnedStars = 0;
    ZBTeamStats* team = gameStats->teamStats.empty() ? nullptr : &gameStats->teamStats[0];

    // Each goal is rounded down on its own before adding: two goals at 2.5 give 4, not 5.
    int turnedIn = 0;
    for (const auto& ref : level_->goals)
        if (const ZBPawnCounter* goal = ref.Get()) turnedIn += static_cast<int>(std::floor(goal->pawnCount));
    if (team) team->pawnsTurnedIn = turnedIn;

    // Bonuses are judged on the final recount, win or lose.
    int bonusScore = 0;
    if (team)
        if (ZBEndOfGameBonusList* bonuses = rules_.endOfRoundBonuses)
            for (const ZBEndOfGameBonus* bonus : bonuses->GetAllDoneBonuses(*team, pawnManager.Get())) bonusScore += bonus->bonusPoints;
    // Runs with a sum of 0 as well. The round is marked perfect from the bonus points found,
    // whether or not this score type is active.
    TryToScore(bonusScore, ZBScoreType::EndOfRoundBonus, 0);
    end.perfect = bonusScore >= 1;
    end.pawnsTurnedIn = turnedIn;

    // The loop stops at the first pawn in the optional goal, so a later pawn cannot set the flag
    // back to false.
    bool secondPool = false;
    if (const ZBPawnManager* pawns = pawnManager.Get())
        for (int i = 0; i < pawns->numPawns && !secondPool; ++i)
            if (const ZBPawn* pawn = pawns->GetPawnAt(i)) secondPool = pawn->isInOptionalGoal;

    // Rests on pawnsAtGoal, not on the turned-in sum above; without a team the round is a defeat.
    gameStats->victory = team && team->pawnsAtGoal >= rules_.plodletsCountNeededToWin;
    // A reason already set by EndWhenTooFewPawnsLeft is kept, as it is more exact than the general
    // one.
    if (gameStats->victory) gameStats->defeatReason.clear();
    else if (gameStats->defeatReason.empty()) gameStats->defeatReason = kDefeatTooFewAtGoal;

    // Kept as the stars are counted: the end runs on for a moment, and the Time value with it.
    gameStats->endConditions.clear();
    for (const ZBStarWinningCondition& condition : rules_.winStarCondition)
        gameStats->endConditions.push_back({condition.GetConditionValue(this), condition.GetValue(this), condition.Evaluate(this)});

    // One star for the win and one for each held condition: three conditions with two held give 3
    // stars. A defeat keeps 0 stars and leaves the record's gem counts unfilled, even if
    // conditions held.
    if (gameStats->victory) {
        gameStats->earnedStars = 1;
        for (const ZBGameStats::EndCondition& condition : gameStats->endConditions)
            if (condition.held) gameStats->earnedStars += 1;
        end.maxGems = level_->CountGems(false);
        end.gems = level_->CountGems(true);
    }
    end.victory = gameStats->victory;
    end.stars = gameStats->earnedStars;
    end.secondPool = secondPool;
    end.efficiency = highestEfficiency;
    end.roundTime = fixedRoundtime;
    end.mission = MissionNow(MissionStatus::Exit, gameStats->victory ? kExitVictory : kExitDefeat);
    RecordRound(std::move(end));
}

// Goes straight to Ended without the EndGame routine, so no bonuses, star conditions or round
// record are worked out. The profile is written here directly, and the stars passed in go there,
// not into gameStats.
void ZBGameManager::EndGameCheat(int numStarsToWin) {
    gameState = ZBGameState::Ended;
    gameStats->victory = true;
    ZBPlayerProfile* profile = Profile();
    if (const ScriptableLevelData* level = currentLevelData.Get(); profile && level)
        profile->CompleteNormalLevel(*level, numStarsToWin, false, numStarsToWin == 1 ? 0.5f : 1.0f);
}

// Fills and sends in one go, reading the profile right away, unlike ReportMission.
void ZBGameManager::SendMissionAnalytics(MissionStatus missionStatus, std::string_view statusName) {
    ZBStepMission mission = MissionNow(missionStatus, statusName);
    FillMission(mission);
    SendMission(mission);
}

// Only records the round's own values; nothing is read from the profile or sent by this call.
void ZBGameManager::ReportMission(MissionStatus missionStatus, std::string_view statusName) {
    RecordRound(ZBStepRoundRecord::Of(ZBStepRoundRecord::Kind::Mission, MissionNow(missionStatus, statusName)));
}

// Takes values of the running round alone, leaving the attempt number, best score and total
// duration for FillMission.
ZBStepMission ZBGameManager::MissionNow(MissionStatus missionStatus, std::string_view statusName) const {
    ZBStepMission mission;
    mission.status = static_cast<int32_t>(missionStatus);
    mission.statusName = std::string(statusName);
    // Relies on the order of ZBGameState: states before Running report 0 instead of a time.
    mission.attemptDuration = gameState >= ZBGameState::Running ? fixedRoundtime : 0.0f;
    mission.highScoreAttempt = highestEfficiency * 100.0f;
    return mission;
}

// Adds what the profile knows of the level. Without a profile, level or record, the attempt and
// best score keep their defaults.
void ZBGameManager::FillMission(ZBStepMission& mission) {
    ZBPlayerProfile* profile = Profile();
    const ScriptableLevelData* level = currentLevelData.Get();
    const ZBPlayerLevelProgression* record = profile && level ? profile->GetLevelProgress(level->levelId, false) : nullptr;
    if (record) {
        mission.attempt = record->attempts;
        mission.highScoreMission = record->efficiency * 100.0f;
    }
    // An attempt of 40 s on a level with 200 s recorded gives 240 s; without a record it is the
    // attempt alone.
    mission.missionDuration = mission.attemptDuration + (record ? record->cumulativeTimeSpendedOnLevel : 0.0f);
}

// Looked up once and then kept. While no level or biome is found the id stays empty, so the next
// call tries again.
void ZBGameManager::ResolveBiomeId() {
    if (!biomeId.empty()) return;
    if (const ScriptableLevelData* level = currentLevelData.Get())
        if (const ZBMap3DBiomeData* biome = ZBMap3DBiomeData::GetBiomeForLevel(level->levelId))
            biomeId = biome->analyticsId;
}

// Expects a mission already through FillMission, as it copies the attempt, best score and
// durations unchanged. The status is remembered even when there is no level data, in which case
// the mission's id and name are left unset.
void ZBGameManager::SendMission(const ZBStepMission& mission) {
    const auto status = static_cast<MissionStatus>(mission.status);
    lastMissionStatus = status;
    lastMissionStatusName = mission.statusName;
    ZBAnalytics::MissionData data;
    data.status = std::string(MissionStatusText(status));
    data.status_name = mission.statusName;
    if (const ScriptableLevelData* level = currentLevelData.Get()) {
        data.mission_id = level->fullAnalyticsId;
        data.mission_name = level->lvlName;
    }
    ResolveBiomeId();
    data.biome_id = biomeId;
    data.high_score_attempt = mission.highScoreAttempt;
    data.mission_attempt = mission.attempt;
    data.high_score_mission = mission.highScoreMission;
    data.attempt_duration = mission.attemptDuration;
    data.mission_duration = mission.missionDuration;
    ZBAnalytics::Mission(data);
}

namespace {
// Sound goes through an installed hook; without one the call does nothing, so the round can run
// silent.
void PlayOnceUnlessPlaying(const engine::Ref<ZBAudioController>& sound) {
    if (const auto play = ZBLevelFrameHooks::Installed().playOnce) play(sound);
}
}  // namespace

void ZBGameManager::PlayPoolGoalTonalSound() { PlayOnceUnlessPlaying(poolGoalTonal); }
void ZBGameManager::PlayGoalCameraZoomSound() { PlayOnceUnlessPlaying(goalCameraZoom); }

// Of these fields, value matters to GetValue only for the EspecialPawnDeath and Efficiency types.
void ZBStarWinningCondition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, type);
    ZB_FIELD(v, operation);
    ZB_FIELD(v, automaticEndGame);
    ZB_FIELD(v, value);
}
