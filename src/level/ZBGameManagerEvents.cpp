// The root's side of the step's events: what touches the profile is applied after each step,
// the rest is handed to the frame side's readers (ZBFrameEventReaders) once the frame's
// steps have run.
#include "level/ZBGameManager.h"

#include <algorithm>

#include "core/ZBAppContext.h"
#include "core/ZBStepEvents.h"
#include "level/ZBFrameEventReaders.h"
#include "level/ZBGameStats.h"
#include "level/ZBLevelFrameHooks.h"
#include "core/CurrencyTypes.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestInventory.h"
#include "profile/economy/ZBTransaction.h"

namespace {

// The current level's saved record, never created here: a level without one saves no gem.
ZBPlayerLevelProgression* SavedLevelRecord(const ZBGameManager& gm, ZBPlayerProfile& profile) {
    const ScriptableLevelData* level = gm.currentLevelData.Get();
    if (!level || level->levelId.empty()) return nullptr;
    return profile.GetLevelProgress(level->levelId, false);
}

bool HasGem(const ZBPlayerLevelProgression& record, int32_t targetId) {
    return std::find(record.targetIdsGems.begin(), record.targetIdsGems.end(), targetId) != record.targetIdsGems.end();
}

// The round's sounds, HUD and missions are read with the HUD's events.
[[maybe_unused]] const bool kRoundReader = ZBFrameEventReaders::Add(
    ZBFrameEventReaders::Hud, [](const ZBStepEvents& events, ZBGameManager& root) { root.ReadRoundRecords(events); });

}  // namespace

bool ZBGameManager::HasLevelRecord() const {
    ZBPlayerProfile* profile = Profile();
    return profile && SavedLevelRecord(*this, *profile);
}

bool ZBGameManager::GemSaved(int32_t targetId) const {
    ZBPlayerProfile* profile = Profile();
    const ZBPlayerLevelProgression* record = profile ? SavedLevelRecord(*this, *profile) : nullptr;
    return record && HasGem(*record, targetId);
}

void ZBGameManager::RecordRound(ZBStepRoundRecord record) {
    if (currentStep_) {
        currentStep_->events.round.push_back(std::move(record));
        return;
    }
    ZBStepEvents now;
    now.round.push_back(std::move(record));
    ApplyRoundRecords(now);
    ReadRoundRecords(now);
}

void ZBGameManager::ApplyRoundRecords(ZBStepEvents& events) {
    using K = ZBStepRoundRecord::Kind;
    for (ZBStepRoundRecord& r : events.round) {
        if (r.kind == K::RunStarted) {
            if (ZBPlayerLevelProgression* record = LevelRecord()) record->attempts += 1;
            // The visit's first run only.
            r.sendMission = app && app->needToSendAnalyticsAtStart;
            if (app) app->needToSendAnalyticsAtStart = false;
        } else if (r.kind == K::Mission) {
            r.sendMission = true;
        } else if (r.kind == K::RoundEnded) {
            ZBPlayerProfile* profile = Profile();
            const ScriptableLevelData* level = currentLevelData.Get();
            // Read, not created: the level's start routine made it.
            ZBPlayerLevelProgression* record = profile && level ? profile->GetLevelProgress(level->levelId, false) : nullptr;
            if (record) {
                prevPlayerLevelData = record->ShallowCopy();
                if (r.perfect) record->perfect = true;
                record->cumulativePawnsAtGoal += r.pawnsTurnedIn;
                gameStats->cumulativePawnsAtGoal = record->cumulativePawnsAtGoal;
            }
            // The world map opens the next level from this: a lost round must not unlock it.
            if (app) app->lastPlayedLevelWasComplete = r.victory;
            if (r.victory) {
                if (record) {
                    record->maxGems = r.maxGems;
                    record->gems = r.gems;
                }
                if (profile && level) {
                    profile->CompleteNormalLevel(*level, r.stars, r.secondPool, r.efficiency);
                    // The win may have added the next level's record, which moves the records.
                    record = profile->GetLevelProgress(level->levelId, false);
                }
            }
            FillMission(r.mission);
            // A round put straight into its run (a test board) never counted its start; its end is still an attempt.
            r.mission.attempt = std::max(r.mission.attempt, 1);
            r.sendMission = true;
            if (record) record->cumulativeTimeSpendedOnLevel += r.roundTime;
            if (profile) profile->Save();
            continue;
        }
        if (r.sendMission) FillMission(r.mission);
    }
}

void ZBGameManager::ReadRoundRecords(const ZBStepEvents& events) {
    const ZBLevelFrameHooks& frame = ZBLevelFrameHooks::Installed();
    for (const ZBStepRoundRecord& r : events.round) {
        if (r.kind == ZBStepRoundRecord::Kind::GoalWinning) {
            PlayPoolGoalTonalSound();
            if (frame.showEndGameButton) frame.showEndGameButton(*this);
        } else if (r.kind == ZBStepRoundRecord::Kind::RoundEnded) {
            if (frame.setInterfaceAndInput) frame.setInterfaceAndInput(*this, true, false);
        }
        if (r.sendMission) SendMission(r.mission);
    }
}

ZBStepEvents& ZBGameManager::StepEvents() {
    if (currentStep_) return currentStep_->events;
    if (!stepEvents_) stepEvents_ = std::make_unique<ZBStepEvents>();
    return *stepEvents_;
}

const ZBStepEvents& ZBGameManager::FrameEvents() const {
    static const ZBStepEvents kNone;
    return frameEvents_ ? *frameEvents_ : kNone;
}

void ZBGameManager::ApplyStepEvents() {
    ZBStepEvents& events = StepEvents();
    if (events.Empty()) return;
    // The round's record first: its gem count is the level's, before the step's claims add theirs.
    ApplyRoundRecords(events);
    bool anyCurrency = false;
    for (const ZBStepClaim& c : events.claims) anyCurrency |= c.kind == ZBStepClaim::Kind::Currency && c.amount > 0;
    if (anyCurrency) {
        // One transaction for the whole step: the player's holdings change all at once.
        ZBTransaction::Init(ZBTransaction::kCollectCurrencyInGame, "Earn coins in game");
        for (const ZBStepClaim& c : events.claims)
            if (c.kind == ZBStepClaim::Kind::Currency && c.amount > 0)
                ZBTransaction::GiveCurrency(static_cast<CurrencyTypes>(c.currency), c.amount);
        ZBTransaction::Commit();
    }

    ZBPlayerProfile* profile = Profile();
    ZBPlayerLevelProgression* record = profile ? SavedLevelRecord(*this, *profile) : nullptr;
    bool gemSaved = false;
    for (const ZBStepClaim& c : events.claims) {
        if (c.kind != ZBStepClaim::Kind::Gem || !record || HasGem(*record, c.targetId)) continue;
        collectedGemsInAllGame += 1;
        record->targetIdsGems.push_back(c.targetId);
        record->gems += 1;
        gemSaved = true;
    }
    // An upload stamps the wall clock, which the step must not read: the profile's own
    // countdown sends it from the frame tick.
    if (gemSaved) profile->Save();

    if (ZBQuestInventory* quests = Quests())
        for (const ZBStepQuestProgress& q : events.quests) {
            using K = ZBStepQuestProgress::Kind;
            switch (q.kind) {
                case K::PawnAtGoalWithSpell:
                    quests->AddProgress(QuestChallenge::GetXPawnsToGoalWithXSpell, q.amount, std::string_view(),
                                        q.spellName);
                    break;
                case K::BruteDestroyedObject: quests->AddProgress(QuestChallenge::DestroyXObjectsWithBrute, q.amount); break;
                case K::BomberExploded: quests->AddProgress(QuestChallenge::ExplodeXBombers, q.amount); break;
                case K::BlockedWithShield:
                    quests->AddBlockedWithShield(static_cast<ZBHazzardType>(q.hazardType), q.amount);
                    break;
                case K::PawnKilledByBomber: quests->AddProgress(QuestChallenge::ExplodeXPawnsUsingABomber, q.amount); break;
                case K::PawnCrushedByRollingLog: quests->AddProgress(QuestChallenge::CrushXPawnsOnARollingLog, q.amount); break;
                case K::PawnHitByCannonball: quests->AddProgress(QuestChallenge::HitXPawnsWithACannonball, q.amount); break;
                case K::PawnCrushedByPendulum: quests->AddProgress(QuestChallenge::CrushXPawnsWithAPendulum, q.amount); break;
                case K::PawnFellIntoWater: quests->AddProgress(QuestChallenge::LetXPawnsFallToTheWater, q.amount); break;
            }
        }

    for (ZBStepHitPause& hit : events.hitPauses) {
        PauseGameWithPawnsHit();
        hit.flashDuration = flashImageEffectDuration;
        hit.flashColor = flashHitColorEffect;
    }

    if (!frameEvents_) frameEvents_ = std::make_unique<ZBStepEvents>();
    frameEvents_->Append(events);
    events.Clear();
}

void ZBGameManager::ReadFrameEvents() {
    // What level objects wrote between steps (a routine, an animation's event) is read with
    // the frame's, after it: it is no part of any step.
    if (stepEvents_ && !stepEvents_->Empty()) {
        if (!frameEvents_) frameEvents_ = std::make_unique<ZBStepEvents>();
        frameEvents_->Append(*stepEvents_);
        stepEvents_->Clear();
    }
    if (!frameEvents_ || frameEvents_->Empty()) return;
    ZBFrameEventReaders::ReadAll(*frameEvents_, *this);
    frameEvents_->Clear();
}
