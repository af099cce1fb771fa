#include "level/ZBRoundScores.h"

#include <cmath>
#include <string>

#include "core/ZBAppContext.h"
#include "core/ZBDebug.h"
#include "core/ZBSceneManager.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "level/ZBDeathCounterManager.h"
#include "level/ZBEndOfGameBonus.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level/ZBLevelFrameHooks.h"
#include "level/ZBPawnCounter.h"
#include "level/ZBWorldManager.h"
#include "level_objects/ZBEventsOverTimeMananger.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "services/analytics/ZBAnalytics.h"

// --- Star conditions -------------------------------------------------------------------------

float ZBStarWinningCondition::GetConditionValue() const {
    const ZBGameManager* gm = ZBGameManager::Instance();
    if (!gm) return 0.0f;
    const ZBTeamStats* team = gm->gameStats && !gm->gameStats->teamStats.empty() ? &gm->gameStats->teamStats[0] : nullptr;
    switch (type) {
        case ZBStarWinConditionTypes::Time: return gm->cumulativeTimeAction;
        case ZBStarWinConditionTypes::EspecialPawnDeath:
            return team ? static_cast<float>(team->cumulativeDeadSpecialPawns) : 0.0f;
        case ZBStarWinConditionTypes::PlodletDeath: return team ? static_cast<float>(team->cumulativeDeadPlodlets) : 0.0f;
        case ZBStarWinConditionTypes::Efficiency: return gm->efficiencyPaths * 100.0f;
        case ZBStarWinConditionTypes::Actions: {
            const auto actions = ZBLevelFrameHooks::Installed().playerActions;
            return actions ? static_cast<float>(actions(*gm)) : 0.0f;
        }
    }
    engine::Log::Warning("ERROR:  End condition not handled");
    return 0.0f;
}

float ZBStarWinningCondition::GetValue() const {
    const ZBGameManager* gm = ZBGameManager::Instance();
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

bool ZBStarWinningCondition::Evaluate() const { return ZBUtils::Compare(operation, GetConditionValue(), GetValue()); }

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
    const auto index = static_cast<size_t>(scoreType);
    return index < rules_.activeScoreTypes.size() && rules_.activeScoreTypes[index];
}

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

void ZBGameManager::ScorePerSecondStep(float deltaTime) {
    if (!CanScoreOfType(ZBScoreType::perSecond)) return;
    const ZBPawnManager* pawns = pawnManager.Get();
    bool qualifies = false;
    for (ZBGameState state : rules_.validGameStatesForScorePerSeconds) {
        if (state != gameState) continue;
        if (state == ZBGameState::Waiting && rules_.scorePerSecWaitStateOnlyOnWayPoint &&
            !(pawns && pawns->IsAtLeastOnePawnOnWayPoint(true)))
            continue;
        qualifies = true;
        break;
    }
    if (!qualifies) return;
    scorePerSecondTimer += deltaTime;
    if (scorePerSecondTimer >= 1.0f) {
        TryToScore(rules_.scorePerSecondToAdd, ZBScoreType::perSecond, 0);
        scorePerSecondTimer = 0.0f;
    }
}

// --- End of the round ------------------------------------------------------------------------

bool ZBGameManager::GoalIsWinning() const {
    for (const auto& ref : ZBWorldManager::Level().goals)
        if (const ZBPawnCounter* goal = ref.Get(); goal && goal->goalIsWin) return true;
    return false;
}

const ZBStarWinningCondition* ZBGameManager::TryGetStarCondition(ZBStarWinConditionTypes type) const {
    for (const ZBStarWinningCondition& condition : rules_.winStarCondition)
        if (condition.type == type) return &condition;
    return nullptr;
}

void ZBGameManager::CheckEndGameCondition(bool playerAbandon) {
    const ZBPawnManager* pawns = pawnManager.Get();
    const bool waitingMidRun = gameState == ZBGameState::Waiting && ZBWorldManager::GetForTeamWasAlreadySpawned(0) &&
                               ((pawns && pawns->IsAtLeastOnePawnOnWayPoint(true)) ||
                                ZBWorldManager::GetTeamWasAlreadySend(0));
    if (gameState != ZBGameState::Running && !waitingMidRun) return;

    const ZBLevelFrameHooks& frame = ZBLevelFrameHooks::Installed();
    const bool wantsEnd = frame.endGameAsked && frame.endGameAsked(*this);
    CanEndGame = wantsEnd;

    bool end = false;
    ZBEndCause cause = ZBEndCause::EndGameButton;
    if (roundWasReseted || playerAbandon || wantsEnd) {
        // Leaving or restarting saves a result only when the player had asked to finish.
        end = wantsEnd;
    } else {
        if (!GoalIsWinning()) return;
        CanEndGame = true;
        PlayPoolGoalTonalSound();
        if (frame.showEndGameButton) frame.showEndGameButton(*this);
        CanEndGame = false;
        for (const ZBStarWinningCondition& condition : rules_.winStarCondition)
            if (condition.automaticEndGame) {
                CanEndGame = condition.Evaluate();
                if (CanEndGame) break;
            }
        cause = ZBEndCause::AutomaticStarCondition;
        if (!CanEndGame) {
            CanEndGame = true;
            cause = ZBEndCause::StarConditions;
            for (const ZBStarWinningCondition& condition : rules_.winStarCondition)
                if (!condition.Evaluate()) {
                    CanEndGame = false;
                    break;
                }
        }
        end = CanEndGame;
    }
    if (end && endGameSecuence.IsNull()) {
        gameStats->endCause = cause;
        endGameSecuence = StartRoutine(EndGame(playerAbandon));
    }
}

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

void ZBGameManager::SaveEndGameStats() {
    if (ZBEventsOverTimeMananger* events = eventsOverTimeManager.Get()) events->OnRoundEnded();
    if (const auto set = ZBLevelFrameHooks::Installed().setInterfaceAndInput) set(*this, true, false);
    timescale = 1.0f;

    RefreshCurrRoundScores();

    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    const ScriptableLevelData* level = currentLevelData.Get();
    // Read, not created: the level's start routine made it.
    ZBPlayerLevelProgression* record = profile && level ? profile->GetLevelProgress(level->levelId, false) : nullptr;
    if (record) prevPlayerLevelData = record->ShallowCopy();

    gameStats->earnedStars = 0;
    ZBTeamStats* team = gameStats->teamStats.empty() ? nullptr : &gameStats->teamStats[0];

    int turnedIn = 0;
    for (const auto& ref : ZBWorldManager::Level().goals)
        if (const ZBPawnCounter* goal = ref.Get()) turnedIn += static_cast<int>(std::floor(goal->pawnCount));
    if (team) team->pawnsTurnedIn = turnedIn;

    // Bonuses are judged on the final recount, win or lose.
    int bonusScore = 0;
    if (team)
        if (ZBEndOfGameBonusList* bonuses = ZBEndOfGameBonusList::Get())
            for (const ZBEndOfGameBonus* bonus : bonuses->GetAllDoneBonuses(*team)) bonusScore += bonus->bonusPoints;
    TryToScore(bonusScore, ZBScoreType::EndOfRoundBonus, 0);
    if (record && bonusScore >= 1) record->perfect = true;

    if (record) {
        record->cumulativePawnsAtGoal += turnedIn;
        gameStats->cumulativePawnsAtGoal = record->cumulativePawnsAtGoal;
    }

    bool secondPool = false;
    if (const ZBPawnManager* pawns = pawnManager.Get())
        for (int i = 0; i < pawns->numPawns && !secondPool; ++i)
            if (const ZBPawn* pawn = pawns->GetPawnAt(i)) secondPool = pawn->isInOptionalGoal;

    gameStats->victory = team && team->pawnsAtGoal >= rules_.plodletsCountNeededToWin;
    if (gameStats->victory) gameStats->defeatReason.clear();
    else if (gameStats->defeatReason.empty()) gameStats->defeatReason = kDefeatTooFewAtGoal;
    // The world map opens the next level from this: a lost round must not unlock it.
    ZBAppContext::Current().lastPlayedLevelWasComplete = gameStats->victory;

    // Kept as the stars are counted: the end runs on for a moment, and the Time value with it.
    gameStats->endConditions.clear();
    for (const ZBStarWinningCondition& condition : rules_.winStarCondition)
        gameStats->endConditions.push_back({condition.GetConditionValue(), condition.GetValue(), condition.Evaluate()});

    if (gameStats->victory) {
        gameStats->earnedStars = 1;
        for (const ZBGameStats::EndCondition& condition : gameStats->endConditions)
            if (condition.held) gameStats->earnedStars += 1;
        if (record) {
            record->maxGems = ZBWorldManager::CountGems(false);
            record->gems = ZBWorldManager::CountGems(true);
        }
        if (profile && level) {
            profile->CompleteNormalLevel(*level, gameStats->earnedStars, secondPool, highestEfficiency);
            // The win may have added the next level's record, which moves the records.
            record = profile->GetLevelProgress(level->levelId, false);
        }
    }

    SendMissionAnalytics(MissionStatus::Exit, gameStats->victory ? kExitVictory : kExitDefeat);

    if (record) record->cumulativeTimeSpendedOnLevel += fixedRoundtime;
    if (profile) profile->Save();
}

void ZBGameManager::EndGameCheat(int numStarsToWin) {
    gameState = ZBGameState::Ended;
    gameStats->victory = true;
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    if (const ScriptableLevelData* level = currentLevelData.Get(); profile && level)
        profile->CompleteNormalLevel(*level, numStarsToWin, false, numStarsToWin == 1 ? 0.5f : 1.0f);
}

void ZBGameManager::SendMissionAnalytics(MissionStatus missionStatus, std::string_view statusName) {
    lastMissionStatus = missionStatus;
    lastMissionStatusName = std::string(statusName);
    ZBAnalytics::MissionData data;
    data.status = std::string(MissionStatusText(missionStatus));
    data.status_name = lastMissionStatusName;
    const ScriptableLevelData* level = currentLevelData.Get();
    if (level) {
        data.mission_id = level->fullAnalyticsId;
        data.mission_name = level->lvlName;
        if (biomeId.empty())
            if (const ZBMap3DBiomeData* biome = ZBMap3DBiomeData::GetBiomeForLevel(level->levelId))
                biomeId = biome->analyticsId;
    }
    data.biome_id = biomeId;
    data.high_score_attempt = highestEfficiency * 100.0f;
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBPlayerLevelProgression* record = profile && level ? profile->GetLevelProgress(level->levelId, false) : nullptr;
    if (record) {
        data.mission_attempt = record->attempts;
        data.high_score_mission = record->efficiency * 100.0f;
    }
    data.attempt_duration = gameState >= ZBGameState::Running ? fixedRoundtime : 0.0f;
    data.mission_duration = data.attempt_duration + (record ? record->cumulativeTimeSpendedOnLevel : 0.0f);
    ZBAnalytics::Mission(data);
}

void ZBGameManager::StartRoundAnalitycs() {
    if (!ZBAppContext::Current().needToSendAnalyticsAtStart) return;
    ZBAppContext::Current().needToSendAnalyticsAtStart = false;
    SendMissionAnalytics(MissionStatus::Start, "Start");
}

namespace {
void PlayOnceUnlessPlaying(const engine::Ref<ZBAudioController>& sound) {
    if (const auto play = ZBLevelFrameHooks::Installed().playOnce) play(sound);
}
}  // namespace

void ZBGameManager::PlayPoolGoalTonalSound() { PlayOnceUnlessPlaying(poolGoalTonal); }
void ZBGameManager::PlayGoalCameraZoomSound() { PlayOnceUnlessPlaying(goalCameraZoom); }
