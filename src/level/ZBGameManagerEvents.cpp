// The root's side of the step's events: what touches the profile is applied after each step,
// the rest is handed to the frame side's readers (ZBFrameEventReaders) once the frame's
// steps have run.
#include <algorithm>

#include "level/ZBGameManager.h"
#include "core/ZBStepEvents.h"
#include "level/ZBFrameEventReaders.h"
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

}  // namespace

bool ZBGameManager::HasLevelRecord() const {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    return profile && SavedLevelRecord(*this, *profile);
}

bool ZBGameManager::GemSaved(int32_t targetId) const {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBPlayerLevelProgression* record = profile ? SavedLevelRecord(*this, *profile) : nullptr;
    return record && HasGem(*record, targetId);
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

    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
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

    if (ZBQuestInventory* quests = ZBQuestInventory::Current())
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
