#include "profile/ZBGameAccountsManager.h"

#include <cstdlib>

#include "core/ZBDebug.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/Register.h"
#include "engine/services/Backend.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/document/ZBProfileDocument.h"
#include "profile/save/StringCipher.h"
#include "level/ZBAppContext.h"

ZB_REGISTER_COMPONENT(ZBGameAccountsManager);

using engine::Backend;

ZBGameAccountsManager::ZBGameAccountsManager() = default;
ZBGameAccountsManager::~ZBGameAccountsManager() = default;

ZBGameAccountsManager* ZBGameAccountsManager::Get() {
    return ZBUtils::GetInstance(ZBAppContext::Current().gameAccounts, kResourceName);
}

ZBPlayerProfile* ZBGameAccountsManager::GetCurrentPlayerProfile() {
    ZBGameAccountsManager* accounts = Get();
    if (!accounts || !accounts->profile_) {
        engine::Log::Error("Getting profile when not loaded, call EnsurePlayerProfile first");
        return nullptr;
    }
    return accounts->profile_.get();
}

std::string ZBGameAccountsManager::DeviceId() {
    const char* fromEnv = std::getenv("ZB_DEVICE_ID");
    return fromEnv && *fromEnv ? std::string(fromEnv) : std::string(kDefaultDeviceId);
}

std::string ZBGameAccountsManager::GetDeviceID() {
    using engine::Prefs;
    const std::string stored = Prefs::GetString(kLastDeviceIdPref);
    if (!stored.empty()) {
        std::string id, error;
        if (StringCipher::Decrypt(stored, lastDevicePass, id, error)) return id;
        // Kept, not lost: it may still be read with the pass phrase it was written with.
        Prefs::SetString(kUnreadableDeviceIdPref, stored);
        ZBDebug::New("ZBGameAccountsManager")
            .Error("The stored device id cannot be deciphered (" + error + "); it is kept as \"" +
                   std::string(kUnreadableDeviceIdPref) + "\" and this device's id is used instead");
    }
    std::string id = DeviceId();
    const std::string enciphered = StringCipher::Encrypt(id, lastDevicePass);
    if (!enciphered.empty()) {
        Prefs::SetString(kLastDeviceIdPref, enciphered);
        Prefs::Save();
    }
    return id;
}

engine::Routine ZBGameAccountsManager::EnsurePlayerData() {
    bool showedOffline = false;
    while (!profile_) {
        if (TryLoadPlayerData()) break;
        if (ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Get()) {
            panel->ShowMessage(std::string(kOfflineTitle), std::string(kOfflineText));
            showedOffline = true;
        }
        co_await engine::WaitForSecondsRealtime{kRetryDelay};
    }
    // Only the "OFFLINE" box: a box about an unreadable profile stays up.
    if (showedOffline)
        if (ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Get();
            panel && panel->messageTitle() == kOfflineTitle)
            panel->HideMessage();
}

bool ZBGameAccountsManager::TryLoadPlayerData() {
    if (playerId_.empty()) {
        const Backend::LoginResult login = Backend::Login(GetDeviceID());
        if (login.status != Backend::Status::Ok) {
            ZBDebug::New("ZBGameAccountsManager").Warn("Login failed: " + std::string(engine::ToString(login.status)));
            return false;
        }
        playerId_ = login.playerId;
    }
    std::string stored;
    const Backend::Status read = Backend::GetUserData(playerId_, kProfileKey, stored);
    if (read != Backend::Status::Ok && read != Backend::Status::Missing) {
        ZBDebug::New("ZBGameAccountsManager").Warn("Reading the profile failed: " +
                                                   std::string(engine::ToString(read)));
        return false;
    }
    auto profile = std::make_unique<ZBPlayerProfile>();
    if (read == Backend::Status::Ok) {
        std::string error;
        if (!ProfileFromJson(stored, *profile, error)) KeepUnreadableProfile(stored, error);
    }
    profile_ = std::move(profile);
    return true;
}

void ZBGameAccountsManager::KeepUnreadableProfile(const std::string& stored, const std::string& reason) {
    unreadableReason_ = reason.empty() ? "unknown reason" : reason;
    // The first free backup key, or the one that already holds this very text.
    std::string key;
    Backend::Status kept = Backend::Status::Offline;
    for (int n = 0; n < 100; ++n) {
        key = std::string(kUnreadableProfileKey) + (n ? std::to_string(n) : std::string());
        std::string existing;
        const Backend::Status has = Backend::GetUserData(playerId_, key, existing);
        if (has == Backend::Status::Ok && existing != stored) continue;
        kept = has == Backend::Status::Ok ? has : Backend::SetUserData(playerId_, key, stored);
        break;
    }
    const std::string where = kept == Backend::Status::Ok
                                  ? "it is kept as \"" + key + "\""
                                  : "keeping a copy failed (" + std::string(engine::ToString(kept)) + ")";
    unreadableMessage_ = "the stored profile of " + playerId_ + " cannot be read (" + unreadableReason_ + "); " +
                         where + ", it is never saved over, and this game goes on from the defaults without saving";
    ZBDebug::New("ZBGameAccountsManager").Error(unreadableMessage_);
    if (ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Get())
        panel->ShowMessage(std::string(kUnreadableTitle), unreadableMessage_);
}

void ZBGameAccountsManager::ScheduleSave(const ZBPlayerProfile* profile) {
    if (!profile || profile != profile_.get()) {
        ZBDebug::New("ZBGameAccountsManager").Error("Save asked for a profile that is not the loaded one");
        return;
    }
    savePending_ = true;
    saveCountdown_ = kSaveDelay;
}

void ZBGameAccountsManager::Tick(float deltaTime) {
    if (!savePending_) return;
    saveCountdown_ -= deltaTime;
    if (saveCountdown_ > 0.0f) return;
    savePending_ = false;
    Upload();
}

void ZBGameAccountsManager::Upload() {
    if (!profile_) return;
    if (IsStoredProfileUnreadable()) {
        ZBDebug::New("ZBGameAccountsManager").Error("Save refused: " + unreadableMessage_);
        return;
    }
    const Backend::Status written = Backend::SetUserData(playerId_, kProfileKey, ProfileToJson(*profile_));
    if (written != Backend::Status::Ok) {
        // Kept pending, so the save goes out once the backend answers again.
        ZBDebug::New("ZBGameAccountsManager").Warn("Saving the profile failed: " +
                                                   std::string(engine::ToString(written)));
        savePending_ = true;
        saveCountdown_ = kSaveDelay;
    }
}

bool ZBGameAccountsManager::CheckConnection() {
    if (playerId_.empty()) return false;
    return Backend::SetUserData(playerId_, kConnectionTestKey, "1") == Backend::Status::Ok;
}

std::string ZBGameAccountsManager::ProfileToJson(ZBPlayerProfile& profile) {
    return ZBProfileDocument::WriteDocument(profile);
}

bool ZBGameAccountsManager::ProfileFromJson(std::string_view text, ZBPlayerProfile& profile, std::string& error) {
    return ZBProfileDocument::ReadDocument(text, kProfileKey, profile, error);
}
