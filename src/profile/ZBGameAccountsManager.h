#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/UiEvent.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/save/ZBPlayerProgressSnapshot.h"

class ZBAppContext;

namespace engine {
struct BackendError;
struct GetUserDataResult;
struct UserDataRecord;
}  // namespace engine

// Logs the device in to the backend (engine::Services), loads the player's profile or starts
// one from the defaults, and uploads it one second after a save is asked for. One persistent
// instance, made from the resource "ZBGameAccountsManager"; its own Update runs the upload
// countdown, so saves go out in every scene.
class ZBGameAccountsManager : public engine::Script {
    ZB_TYPE(ZBGameAccountsManager, engine::Script)
public:
    static constexpr std::string_view kResourceName = "ZBGameAccountsManager";
    static constexpr std::string_view DATA_PROFILE_KEY = "profile";
    static constexpr std::string_view DATA_SNAPSHOTS_KEY = "snapshots";
    static constexpr std::string_view DATA_CONNECTION_CHECK_KEY = "connectionCheck";
    // Where a stored profile that cannot be read is kept; a second, different one gets
    // "profileUnreadable1" and so on, so no kept copy is ever written over.
    static constexpr std::string_view kUnreadableProfileKey = "profileUnreadable";
    // Where the old-version reset keeps the document it replaces, before the defaults go up.
    static constexpr std::string_view kResetBackupKey = "profileBeforeReset";
    // Device preference holding the device id enciphered with lastDevicePass.
    static constexpr std::string_view PREF_LAST_DEVICE_ID = "last_device_id";
    static constexpr std::string_view kLastDeviceIdPref = PREF_LAST_DEVICE_ID;
    // Where a stored device id that cannot be deciphered is kept before it is replaced.
    static constexpr std::string_view kUnreadableDeviceIdPref = "last_device_id_unreadable";
    // The enciphered device id's own file beside the preferences, written atomically; the
    // preference "last_device_id" is still read (and still written) for older installations.
    static constexpr std::string_view kDeviceIdFile = "device_id";
    static std::string DeviceIdPath();
    static constexpr std::string_view kSkipLoginPlayerId = "DEFAULT";
    static constexpr std::string_view kSkipLoginCountry = "EDITOR";
    static constexpr float kSaveDelay = 1.0f;  // seconds of frame time
    // Login retries: real seconds, doubling from the first to the cap, jittered.
    static constexpr double kLoginRetryBase = 1.0;
    static constexpr double kLoginRetryCap = 30.0;
    // What the player is told: keys of the "MessageBox" texts, in the player's language; the
    // log keeps the English. Arguments: the file's {0} reason; the profile's {0} player, {1}
    // reason, {2} kept-as key; the newer save's {0} version and {1} ours; the failure's {0} reason.
    static constexpr std::string_view kMessageTexts = "MessageBox";
    static constexpr std::string_view kOfflineTitleKey = "OFFLINE_TITLE";
    static constexpr std::string_view kOfflineTextKey = "OFFLINE_LOGIN";
    static constexpr std::string_view kUnreadableTitleKey = "SAVE_UNREADABLE_TITLE";
    static constexpr std::string_view kUnreadableFileTextKey = "SAVE_FILE_UNREADABLE";
    static constexpr std::string_view kUnreadableProfileTextKey = "SAVE_PROFILE_UNREADABLE";
    static constexpr std::string_view kNewerTitleKey = "SAVE_NEWER_TITLE";
    static constexpr std::string_view kNewerTextKey = "SAVE_NEWER";
    static constexpr std::string_view kSaveFailedTitleKey = "SAVE_FAILED_TITLE";
    static constexpr std::string_view kSaveFailedTextKey = "SAVE_FAILED";
    // The device's preferences (settings, device id) that could not be written; {0} the reason.
    static constexpr std::string_view kPrefsFailedTitleKey = "PREFS_SAVE_FAILED_TITLE";
    static constexpr std::string_view kPrefsFailedTextKey = "PREFS_SAVE_FAILED";

    // Pass phrase of the stored device id: the same in every installation, or ids stored
    // by earlier versions can no longer be read. Set in the resource's template.
    std::string lastDevicePass = "QW_MARBLEPOND";

    // Raised when a write fails because the service cannot be reached (1123), and when a
    // write succeeds; the connection watchdog listens.
    engine::ui::UiEvent<> OnConectionLost;
    engine::ui::UiEvent<> OnConnectionSucced;

    ZBGameAccountsManager();
    ~ZBGameAccountsManager() override;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, lastDevicePass); }

    static ZBGameAccountsManager* Get();
    // The same from the application's context the caller was handed.
    static ZBGameAccountsManager* Of(ZBAppContext& app);
    // Null, with an error, while no profile is loaded.
    static ZBPlayerProfile* GetCurrentPlayerProfile();
    static ZBPlayerProfile* GetProfile() { return GetCurrentPlayerProfile(); }

    // No backend at all for the process: the defaults, nothing written (`zb play`, whose
    // reports must not depend on a player's save).
    static void SetSkipLogin(bool skip);
    static bool SkipLogin();

    // Ends once a profile exists and the login is done. While the login fails it tries again
    // after a back-off (doubling, capped, jittered), showing "OFFLINE" while no login has
    // succeeded. A stored profile that cannot be read is kept aside and never saved over, and a
    // save folder that cannot be made is not retried: told, the player plays on unsaved.
    engine::Routine EnsurePlayerData();
    // One login attempt; nothing while one is under way. offline: skip-login mode.
    void TryLogin(bool offline);

    // The new player's profile from the defaults, through the load sequence, uploaded at once.
    // Also the old-version reset of the load sequence and the debug reset.
    void LoadDefaultProfile();
    // Reads the document and makes it the current profile through the load sequence; false,
    // with the reason, when it cannot be read (nothing changes then).
    bool LoadProfileFromString(const std::string& profileData, std::string& error);

    // Counts a scheduled save down and uploads the profile when it is due.
    void Tick(float deltaTime);
    // Starts the one-second countdown unless one is already running: a stream of saves still
    // uploads, at most a second after the first of them.
    void ScheduleSave(ZBPlayerProfile* profile);
    bool IsSavePending() const { return profile_ && profile_->uploadTimeout > 0.0f; }
    // Uploads the profile now (nothing before a login, nothing over an unreadable one).
    void SaveToServer();
    // Validates the profile and writes it as the document.
    std::string RetrieveStringFromProfile(bool prettyPrint);
    // One value to the backend, through the cloud-write rules (one write in flight, the
    // latest value wins, retried with back-off). Refused in skip-login mode.
    void WriteUserData(std::string_view key, const std::string& data);
    // Writes "1" under "connectionCheck"; the outcome arrives as the two events.
    void CheckConnection();
    // The old-version reset keeps the document it replaces; the profile's upload waits until
    // that copy is stored, and never goes if the copy is refused.
    void KeepDocumentBeforeReset();

    // The debug snapshots stored under "snapshots". A record that cannot be read is logged and
    // left empty; it is written over only by the next AddSnapshotFromString.
    void LoadSnapshotsFromString(const std::string& value);
    // Appends a snapshot and writes the whole record.
    void AddSnapshotFromString(const std::string& name, const std::string& value);
    // The first snapshot of that name takes the value (appended when none has it); the whole
    // record is written. The debug menu asks before it replaces one.
    void ReplaceSnapshotFromString(const std::string& name, const std::string& value);
    bool HasSnapshot(const std::string& name) const;
    // The snapshot's profile becomes the player's, here and on the backend at once.
    bool LoadSnapshot(const ZBPlayerProgressSnapshot& snapshot, std::string& error);
    const ZBPlayerProfileSnapshots& snapshots() const { return snapshots_; }
    // The embedded store's last good generations of the profile (newest first; empty with a
    // remote backend): (data version, when it was written). Restoring one makes its profile
    // the player's and saves it at once, as LoadSnapshot does.
    std::vector<std::pair<uint32_t, std::string>> ProfileGenerations() const;
    bool RestoreGeneration(uint32_t dataVersion, std::string& error);
    // The debug panel "Saves" has one button per kept generation, labelled so.
    static std::string GenerationLabel(uint32_t version, const std::string& written);

    bool HasProfile() const { return profile_ != nullptr; }
    // The profile this manager loaded; null while none is.
    ZBPlayerProfile* LoadedProfile() const { return profile_.get(); }
    bool LoggingIn() const { return loggingIn_; }
    bool PlayerDataLoaded() const { return playerDataLoaded_; }
    bool PlayerProfileLoaded() const { return playerProfileLoaded_; }
    const std::string& playerId() const { return playerId_; }
    const std::string& countryCode() const { return countryCode_; }
    int LoginAttempts() const { return loginAttempts_; }
    const std::string& LastLoginError() const { return lastLoginError_; }
    bool IsStoredProfileUnreadable() const { return !unreadableReason_.empty(); }
    // What the player is told: why the stored profile cannot be read and where it was kept.
    const std::string& UnreadableProfileMessage() const { return unreadableMessage_; }
    // Why nothing is saved this run (an unreadable save, a profile of a newer version); empty
    // while saves go out.
    const std::string& SaveRefusedMessage() const;
    // The latest write the store refused (a full disk, a read-only folder), until a write
    // lands; process-wide, so the run's exit status can read it after the quit's save.
    static const std::string& LastSaveFailure();

    // $ZB_DEVICE_ID (tests), else NewDeviceId(): each call a new one, so only GetDeviceID's
    // stored first id names the installation.
    static std::string DeviceId();
    // 128 bits from the system's cryptographic random source, as 32 lower-case hex digits;
    // empty (logged) when the source fails.
    static std::string NewDeviceId();
    // $ZB_DEVICE_MODEL, else the system and machine ("Linux x86_64").
    static std::string DeviceModel();
    // The id the login sends: the one stored in the preferences, deciphered, so the first id
    // of an installation is kept for good; on a first start DeviceId(), stored enciphered.
    // A stored id that cannot be deciphered is kept aside, logged, and replaced by DeviceId().
    std::string GetDeviceID();

    // The profile document (see ZBProfileDocument).
    static std::string ProfileToJson(ZBPlayerProfile& profile);
    // False, with the reason naming the key, when the text is not a profile; `profile` is then
    // left as it was. Older saves' key names are read into today's fields.
    static bool ProfileFromJson(std::string_view text, ZBPlayerProfile& profile, std::string& error);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // A save still counting down goes out before the process ends.
    void OnApplicationQuit() override;

private:
    void OnLoginSuccess(int serial, const std::string& playFabId);
    void OnLoginFailure(int serial, const engine::BackendError& error);
    void OnUserData(int serial, const engine::GetUserDataResult& result);
    void OnPlayerProfile(int serial, const std::string* country, const engine::BackendError* error);
    void FillDummyProfileData();
    void FinishLogin();
    void LoginFailed(const std::string& report);
    void MakeDefaultProfile();
    void KeepUnreadableProfile(const std::string& stored, const std::string& reason);
    // The embedded store's player file itself cannot be read: the defaults, nothing written.
    void KeepUnreadableSaveFile(const std::string& reason);
    void RefuseNewerProfile(int32_t version);
    void StoreDeviceId(const std::string& enciphered);
    void ShowSaveFailure(bool show);
    void TellPrefsFailure();
    void DrawSavesPanel();
    // The first key from base that is free or already holds text.
    std::string FreeKey(std::string_view base, const std::string& text) const;
    void OnSaveSucced();
    void OnSaveFailed(const engine::BackendError& error);
    void Relogin();
    void ShowOffline(bool show);
    void HookWriter();

    std::unique_ptr<ZBPlayerProfile> profile_;
    // A profile replaced while its own load sequence runs lives until that sequence returns.
    std::unique_ptr<ZBPlayerProfile> replaced_;
    std::string playerId_;
    std::string countryCode_;
    bool loggingIn_ = false;
    bool playerDataLoaded_ = false;
    bool playerProfileLoaded_ = false;
    bool loginFinished_ = false;
    int loginSerial_ = 0;  // answers of an older attempt are dropped
    int loginAttempts_ = 0;
    int loginFailures_ = 0;  // since the last success: drives the back-off
    float retryAt_ = 0.0f;   // Time::RealtimeSinceStartup of the next attempt
    std::string lastLoginError_;
    std::mt19937 retryJitter_;
    // The last read of the player's user data, key to value: the free backup keys come from it.
    std::map<std::string, std::string> stored_;
    std::string loadedText_;  // the document the current profile was read from
    ZBPlayerProfileSnapshots snapshots_;
    // Held back until the reset's copy of the old document is stored.
    bool holdProfileUpload_ = false;
    bool uploadHeld_ = false;
    bool backupRefusalLogged_ = false;
    std::string backupKey_;
    // The latest value written per key, sent again after a new login when a session ran out.
    std::map<std::string, std::string> written_;
    bool reloginTried_ = false;
    bool writerHooked_ = false;
    bool showedOffline_ = false;
    // Set when the stored profile could not be read: it is never uploaded over, so it can
    // still be recovered by hand.
    std::string unreadableReason_;
    std::string unreadableMessage_;
    std::string newerMessage_;
    int savesPanel_ = 0;  // the debug panel's id
    // The "Saves" panel's press that waits for its confirmation, and what it asks.
    std::function<void()> savesPending_;
    std::string savesQuestion_;
    // Prefs::SaveFailures() when the player was last told of one.
    int prefsFailuresTold_ = 0;
};
