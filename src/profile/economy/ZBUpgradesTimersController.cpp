/*
 * Watches the running card upgrades of one profile and ends each in the profile when its time is
 * up. Init fills two parallel lists, cards and timers, from the saved entries; TickTimers then
 * compares every timer with its limit and removes the pairs that are over. The profile stays the
 * authority: its entry is read again on each tick, and a wait it no longer reports as running just
 * loses its timer.
 */
#include "profile/economy/ZBUpgradesTimersController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_COMPONENT(ZBUpgradesTimersController);

namespace {

// Not owned; OnEnable sets it and OnDisable clears it.
ZBUpgradesTimersController* current = nullptr;

std::string CardId(const ZBUpgradeData* card) { return card ? card->upgradeUniqueId : std::string("(none)"); }

}  // namespace

ZBUpgradesTimersController* ZBUpgradesTimersController::Current() { return current; }

void ZBUpgradesTimersController::OnEnable() { current = this; }

void ZBUpgradesTimersController::OnDisable() {
    // When a second controller was enabled before this one is disabled, the pointer already names
    // the second and must stay.
    if (current == this) current = nullptr;
}

void ZBUpgradesTimersController::Init(ZBPlayerProfile* profile) {
    currPlayer = profile ? profile : ZBPlayerProfile::Get();
    // Cleared first, so a repeated Init does not leave two timers for one card.
    timedUpgradesDataInProgress.clear();
    timersPerUpgrades.clear();
    if (!currPlayer) return;
    // A start time of 0 means no wait was started, and an upgrade time of -1 means there is no
    // duration to time.
    for (const ZBUpgradeProgress& entry : currPlayer->upgrades)
        if (entry.IsValid() && entry.upgradeStartTime > 0 && entry.GetUpgradeTime() != -1.0f) AddNewTimer(entry);
    TickTimers();
}

// Both lists grow together, since the index is the only link between card and timer.
void ZBUpgradesTimersController::AddNewTimer(const ZBUpgradeProgress& newUpgrProgress) {
    timedUpgradesDataInProgress.push_back(newUpgrProgress.upgradeData.Get());
    RealLifeTimerClient& timer = timersPerUpgrades.emplace_back();
    timer.SetTimer(newUpgrProgress.GetStartTime(), newUpgrProgress.GetUpgradeTime());
}

void ZBUpgradesTimersController::TickTimers() {
    // The index moves on only past a kept pair; after an erase the next pair already sits at `i`.
    for (size_t i = 0; i < timersPerUpgrades.size();) {
        RealLifeTimerClient& timer = timersPerUpgrades[i];
        const ZBUpgradeProgress* entry = currPlayer ? currPlayer->GetUpgradeProgress(timedUpgradesDataInProgress[i]) : nullptr;
        // A wait finished elsewhere (gems on the building, a scripted skip) is not ended again.
        const bool stillRuns = entry && entry->IsCurrentlyUpgrading() && !entry->hasPendingUpgrade;
        if (stillRuns && timer.GetTimePassedInSeconds() < timer.timeLimitInSeconds) {
            ++i;
            continue;
        }
        // The card is copied out and the pair removed before the profile is told, so the lists no
        // longer hold a wait that is being ended.
        const ZBUpgradeData* card = timedUpgradesDataInProgress[i];
        timedUpgradesDataInProgress.erase(timedUpgradesDataInProgress.begin() + static_cast<std::ptrdiff_t>(i));
        timersPerUpgrades.erase(timersPerUpgrades.begin() + static_cast<std::ptrdiff_t>(i));
        if (currPlayer && stillRuns) {
            currPlayer->OnTimedUpgradeEnded(card, false);
            currPlayer->Save();
        }
    }
}

// The pointer leads into the vector: adding or removing a timer can invalidate it, so do not keep
// it across ticks.
RealLifeTimerClient* ZBUpgradesTimersController::TryGetTimerForUpgrade(const ZBUpgradeData* upgrade) {
    for (size_t i = 0; i < timedUpgradesDataInProgress.size(); ++i)
        if (timedUpgradesDataInProgress[i] == upgrade) return &timersPerUpgrades[i];
    return nullptr;
}

void ZBUpgradesTimersController::ForceToEndTimedUpgrade(const ZBUpgradeData* upgrade, bool forceEndPendingUpgrade) {
    const ZBUpgradeProgress* entry = currPlayer ? currPlayer->GetUpgradeProgress(upgrade) : nullptr;
    if (!entry || entry->upgradeStartTime == 0) {
        engine::Log::Warning("Trying to force end upgrade for :" + CardId(upgrade) +
                             " but there wasn´t any timed progress");
        return;
    }
    // The list's size stands for "not found". If a card is listed twice, the later pair is the one
    // removed.
    size_t last = timedUpgradesDataInProgress.size();
    for (size_t i = 0; i < timedUpgradesDataInProgress.size(); ++i)
        if (timedUpgradesDataInProgress[i] == upgrade) last = i;
    if (last == timedUpgradesDataInProgress.size()) {
        engine::Log::Warning("Upgrade: " + CardId(upgrade) +
                             " Has saved last timed and asked to force end time upgrade, but was not found on the "
                             "timed upgrades progress list");
        return;
    }
    currPlayer->OnTimedUpgradeEnded(upgrade, forceEndPendingUpgrade);
    timedUpgradesDataInProgress.erase(timedUpgradesDataInProgress.begin() + static_cast<std::ptrdiff_t>(last));
    timersPerUpgrades.erase(timersPerUpgrades.begin() + static_cast<std::ptrdiff_t>(last));
}
