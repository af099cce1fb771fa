/*
 * Decides which profile object the game reads, times the uploads, adds up play time and mirrors
 * the statistics text to a device preference. Both static lookups consult one pointer, set by
 * ScopedCurrent, before they ask the accounts manager. Save arms a countdown that
 * TickUploadCountdown later runs out, reporting the moment once. Play time is a running sum of
 * spans, so lastPlayStart has to be set before UpdatePlayTime can add anything.
 */
#include "profile/ZBPlayerProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/ZBDebug.h"
#include "core/ZBPrefs.h"
#include "core/ZBTime.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugGui.h"
#include "core/ZBAppContext.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBGameAccountsManager.h"

namespace {

// Not owned: a profile given to a ScopedCurrent must outlive that scope.
ZBPlayerProfile* scopedCurrent = nullptr;

const ZBDebug& ProfileLog() {
    static const ZBDebug channel = ZBDebug::New("ZBPlayerProfile");
    return channel;
}

}  // namespace

ZBPlayerProfile* ZBPlayerProfile::Get() {
    if (scopedCurrent) return scopedCurrent;
    return ZBGameAccountsManager::GetCurrentPlayerProfile();
}

ZBPlayerProfile* ZBPlayerProfile::TryGet() {
    if (scopedCurrent) return scopedCurrent;
    const ZBGameAccountsManager* accounts = ZBAppContext::Current().gameAccounts.Get();
    return accounts && accounts->HasProfile() ? ZBGameAccountsManager::GetCurrentPlayerProfile() : nullptr;
}

ZBPlayerProfile::ScopedCurrent::ScopedCurrent(ZBPlayerProfile& profile) : previous_(scopedCurrent) {
    scopedCurrent = &profile;
}

// Puts back what the constructor saw, so nested scopes must end in reverse order, as block-local
// objects do.
ZBPlayerProfile::ScopedCurrent::~ScopedCurrent() { scopedCurrent = previous_; }

void ZBPlayerProfile::Save() {
    ProfileLog().Log("Scheduling save game");
    if (uploadTimeout <= 0.0f) uploadTimeout = kUploadDelay;
    // A profile the accounts manager does not hold yet (load sequence, tests) keeps only the
    // countdown; the manager sees it once it takes the profile.
    if (scopedCurrent == this || !engine::Application::IsPlaying()) return;
    if (ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get(); accounts && accounts->HasProfile())
        accounts->ScheduleSave(this);
}

bool ZBPlayerProfile::TickUploadCountdown(float deltaTime) {
    // Zero or below means idle, which keeps later ticks from reporting the same upload again.
    if (uploadTimeout <= 0.0f) return false;
    // With frames of 0.4 s, a countdown of 1.0 goes to 0.6, 0.2 and then below zero, where the
    // third tick returns true.
    uploadTimeout -= deltaTime;
    if (uploadTimeout > 0.0f) return false;
    uploadTimeout = 0.0f;
    return true;
}

void ZBPlayerProfile::UpdatePlayTime() {
    const ZBDateTimeOffset now = ZBTime::Now();
    if (lastPlayStart) {
        // A clock set back would count negative time; such a span adds nothing.
        const int64_t spanMillis = std::max<int64_t>(now.unixMillis - lastPlayStart->unixMillis, 0);
        // Dividing as double keeps the fraction: 1500 ms adds 1.5 s.
        timePlayed += static_cast<float>(static_cast<double>(spanMillis) / 1000.0);
    }
    // Moved on even when nothing was added, so no span is counted twice.
    lastPlayStart = now;
}

// Drops the span it cuts off; time up to a pause counts only if UpdatePlayTime ran first.
void ZBPlayerProfile::OnApplicationPause(bool /*pauseStatus*/) { lastPlayStart = ZBTime::Now(); }

void ZBPlayerProfile::StartPlayTimer() { lastPlayStart = ZBTime::Now(); }

void ZBPlayerProfile::EnsureAccountLevelDataExistance() {
    // A new profile holds -1 here and becomes level 1.
    if (currentAccountLevel <= 0) currentAccountLevel = 1;
    if (timeFromLastLevelUp == 0.0f) timeFromLastLevelUp = timePlayed;
}

void ZBPlayerProfile::SetStatisticValueContainer(const std::string& json, bool forceSave) {
    jsonStatisticValueContainerAnalitycs = json;
    // GetStatisticValueContainer prefers this copy, so it must change together with the field or
    // the older text would come back.
    ZBPrefs::SetString(ANALITYCS_KEY, json);
    if (!forceSave) return;
    if (scopedCurrent != this && engine::Application::IsPlaying()) {
        ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get();
        // SaveToServer takes no profile, so it is called only when the manager's current one is
        // this object.
        if (accounts && accounts->HasProfile() && ZBGameAccountsManager::GetCurrentPlayerProfile() == this) {
            accounts->SaveToServer();
            return;
        }
    }
    // A profile the accounts manager does not hold yet: due at its first tick.
    Save();
    // The smallest normal positive float still reads as a running countdown, and an ordinary frame
    // time finishes it; 0 would read as idle.
    uploadTimeout = std::numeric_limits<float>::min();
}

const std::string& ZBPlayerProfile::GetStatisticValueContainer() {
    std::string device = ZBPrefs::GetString(ANALITYCS_KEY);
    if (!device.empty()) jsonStatisticValueContainerAnalitycs = std::move(device);
    return jsonStatisticValueContainerAnalitycs;
}

void ZBPlayerProfile::GUIDebug() {
    engine::DebugGui::Label("Currencies");
    if (inventory.currencies) {
        for (const ZBItem& item : *inventory.currencies) {
            const ZBCurrencyDefinition* definition = item.itemDefinition.Get();
            const CurrencyTypes type = item.currencyType();
            engine::DebugGui::BeginHorizontal();
            engine::DebugGui::Label(definition ? definition->itemId : std::string(), 80.0f);
            engine::DebugGui::Label(std::to_string(item.amount), 50.0f);
            // Looked up again by kind on each press: a press changes the array's entry, not `item`.
            if (engine::DebugGui::Button("0")) inventory.SetCurrency(type, 0);
            if (engine::DebugGui::Button("+1")) inventory.GiveCurrency(type, 1);
            if (engine::DebugGui::Button("+10")) inventory.GiveCurrency(type, 10);
            // Gives go through the inventory's clamp: at 950 of a maximum of 1000, this adds 50.
            if (engine::DebugGui::Button("+100")) inventory.GiveCurrency(type, 100);
            engine::DebugGui::EndHorizontal();
        }
    }
    engine::DebugGui::Label("Upgrades Progress");
    for (const ZBUpgradeProgress& entry : upgrades)
        engine::DebugGui::Label(entry.name + " Lv " + std::to_string(entry.currentLevel));
}
