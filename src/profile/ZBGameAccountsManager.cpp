/*
 * Logs the player in, holds the one loaded profile and writes it back to the backend. TryLogin
 * starts a login whose success asks for the user data and the player profile side by side;
 * FinishLogin completes once both are in, in whichever order they come. After that ScheduleSave
 * arms a countdown, Tick runs it down and SaveToServer hands the text to a writer that belongs to
 * the process. A stored profile that is unreadable or too new sets a message, and while one stands
 * SaveToServer refuses. The skip-login player id makes WriteUserData drop what it is given.
 */
#include "profile/ZBGameAccountsManager.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/utsname.h>

#include "core/ZBDebug.h"
#include "core/ZBGlobals.h"
#include "core/ZBTime.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugGui.h"
#include "engine/loc/Localization.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/Register.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/CryptoLibrary.h"
#include "engine/services/LocalBackend.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "core/ZBAppContext.h"
#include "core/ZBStatusScreen.h"
#include "profile/document/ZBProfileDocument.h"
#include "profile/ZBPlayerDefaults.h"
#include "profile/save/StringCipher.h"
#include "services/analytics/PlenwickSdk.h"
#include "services/analytics/ZBAnalytics.h"

ZB_REGISTER_COMPONENT(ZBGameAccountsManager);

namespace {

bool skipLogin = false;

// Outlives the manager: the run's exit status reads it after the quit's save.
std::string lastSaveFailure;
// The bare report, without the English words around it in lastSaveFailure: it is put into the
// translated text of the box.
std::string lastSaveFailureReason;

ZBDebug Debug() { return ZBDebug::New("ZBGameAccountsManager"); }

// In the player's language; the reasons inside (paths, fields) stay as the store gave them.
std::string Text(std::string_view key, std::initializer_list<engine::loc::FormatArg> args = {}) {
    return engine::loc::Localization::GetString(ZBGameAccountsManager::kMessageTexts, key, args);
}

// The codes after which a new login, not a plain retry, may help.
bool IsSessionError(int code) {
    // OnSaveFailed shows no box for these codes and tries one new login instead.
    return code == engine::backend_error::kNotAuthenticated || code == engine::backend_error::kInvalidSessionTicket ||
           code == 1153;  // ExpiredAuthToken
}

}  // namespace

ZBGameAccountsManager::ZBGameAccountsManager() = default;
ZBGameAccountsManager::~ZBGameAccountsManager() = default;

ZBGameAccountsManager* ZBGameAccountsManager::Get() { return Of(ZBAppContext::Current()); }

ZBGameAccountsManager* ZBGameAccountsManager::Of(ZBAppContext& app) {
    return ZBUtils::GetInstance(app.gameAccounts, kResourceName);
}

// Starts no login itself: before a profile exists it logs and gives null. The pointer is borrowed,
// and loading a snapshot or a kept generation replaces the object behind it, so it must not be
// held across one.
ZBPlayerProfile* ZBGameAccountsManager::GetCurrentPlayerProfile() {
    ZBGameAccountsManager* accounts = Get();
    if (!accounts || !accounts->profile_) {
        engine::Log::Error("Getting profile when not loaded, call EnsurePlayerProfile first");
        return nullptr;
    }
    return accounts->profile_.get();
}

void ZBGameAccountsManager::SetSkipLogin(bool skip) { skipLogin = skip; }
bool ZBGameAccountsManager::SkipLogin() {
    // Either source is enough. The switch is asked first, so it works without the defaults asset.
    if (skipLogin) return true;
    const ZBPlayerDefaults* defaults = ZBPlayerDefaults::Get();
    return defaults && defaults->skipLogin;
}

void ZBGameAccountsManager::Awake() {
    // A new run: what the last one could not save is not this one's to report.
    lastSaveFailure.clear();
    lastSaveFailureReason.clear();
    // A failure still standing from before this manager is told too; older ones were.
    prefsFailuresTold_ = engine::Prefs::LastSaveFailure().empty() ? engine::Prefs::SaveFailures() : -1;
    // The retry jitter and the saves panel below serve only a player who really logs in.
    if (SkipLogin()) return;
    // Seeded from the settings, so the same seed gives the same row of random numbers for the
    // retry delays.
    retryJitter_.seed(engine::Services::Settings().jitterSeed + 2);
    // The panel's callback holds this handle and not the bare pointer: once the manager is gone it
    // reads as null and nothing is drawn.
    engine::Ref<ZBGameAccountsManager> self(this);
#if ZB_DEBUG_TOOLS
    savesPanel_ = engine::DebugGui::AddPanel("Saves", [self] {
        if (ZBGameAccountsManager* me = self.Get()) me->DrawSavesPanel();
    });
#endif
}

void ZBGameAccountsManager::DrawSavesPanel() {
    using engine::DebugGui;
    // Not before a login: drawing must not be what builds the backend.
    if (playerId_.empty() || playerId_ == kSkipLoginPlayerId) return;
    // Each of these writes over the player's saved game: a press only asks.
    if (savesPending_) {
        DebugGui::Label(savesQuestion_);
        DebugGui::BeginHorizontal();
        if (DebugGui::Button("Confirm")) {
            // The action is taken out and the slot emptied before it runs, so the question is
            // already gone whatever the action does.
            const std::function<void()> action = std::move(savesPending_);
            savesPending_ = nullptr;
            action();
        }
        if (DebugGui::Button("Cancel")) savesPending_ = nullptr;
        DebugGui::EndHorizontal();
        // While a question stands the buttons below are not drawn, so no other press can swap the
        // action being confirmed.
        return;
    }
    DebugGui::Label("Kept generations of the profile (newest first)");
    engine::Ref<ZBGameAccountsManager> self(this);
    for (const auto& [version, written] : ProfileGenerations()) {
        const std::string label = GenerationLabel(version, written);
        if (!DebugGui::Button(label)) continue;
        savesQuestion_ = label + ": write over this profile?";
        // The action runs in a later frame, after the loop's variables are gone, so it keeps its
        // own copy of the version.
        savesPending_ = [self, version = version] {
            std::string error;
            if (ZBGameAccountsManager* me = self.Get(); me && !me->RestoreGeneration(version, error))
                Debug().Error("Restoring generation failed: " + error);
        };
    }
    // The list is optional: without one even the heading is left out.
    if (!snapshots_.snapshots) return;
    DebugGui::Label("Snapshots");
    for (const ZBPlayerProgressSnapshot& snapshot : *snapshots_.snapshots) {
        if (!DebugGui::Button("Load snapshot " + snapshot.name)) continue;
        savesQuestion_ = "Load snapshot " + snapshot.name + ": write over this profile?";
        // Copied whole, since the list may change between the press and the confirmation.
        savesPending_ = [self, snapshot] {
            std::string error;
            if (ZBGameAccountsManager* me = self.Get()) me->LoadSnapshot(snapshot, error);
        };
    }
}

// Version 12 without a time gives "Restore generation 12"; with the time "noon" it gives "Restore
// generation 12 (noon)".
std::string ZBGameAccountsManager::GenerationLabel(uint32_t version, const std::string& written) {
    return "Restore generation " + std::to_string(version) + (written.empty() ? "" : " (" + written + ")");
}

void ZBGameAccountsManager::Update() {
    // Unscaled time, so a paused or slowed game still counts down to its save.
    Tick(engine::Time::UnscaledDeltaTime());
    TellPrefsFailure();
}

void ZBGameAccountsManager::OnDestroy() {
    if (savesPanel_) engine::DebugGui::RemovePanel(savesPanel_);
    savesPanel_ = 0;
    // Only a manager that set the writer's callbacks takes them off.
    if (!writerHooked_) return;
    // The writer outlives this object (it belongs to the process).
    engine::UserDataWriter& writer = engine::Services::Writer();
    writer.onSucceeded = nullptr;
    writer.onFailed = nullptr;
    writerHooked_ = false;
}

void ZBGameAccountsManager::OnApplicationQuit() {
    // A save still counting down goes out now, because no later frame will run it down.
    if (IsSavePending()) SaveToServer();
    // WriteUserData hooks the writer before it writes, so without the hook this manager has handed
    // over nothing to wait for.
    if (!writerHooked_ || SkipLogin()) return;
    // Bounded: a backend that does not answer must not hold the exit.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Ends when the profile no longer waits, when its write is refused or after three seconds,
    // whichever comes first. Only the profile's key is watched: a snapshot list still in the queue
    // does not hold the exit. Poll is called here because this loop blocks the thread.
    while (engine::Services::Writer().Waiting(std::string(DATA_PROFILE_KEY)) &&
           !engine::Services::Writer().Refused(std::string(DATA_PROFILE_KEY)) &&
           std::chrono::steady_clock::now() < end) {
        engine::Services::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string ZBGameAccountsManager::DeviceId() {
    const char* fromEnv = std::getenv("ZB_DEVICE_ID");
    // A variable that is set but empty counts as not set.
    return fromEnv && *fromEnv ? std::string(fromEnv) : NewDeviceId();
}

std::string ZBGameAccountsManager::NewDeviceId() {
    unsigned char bytes[16];
    const engine::CryptoLibrary* crypto = engine::Crypto();
    // The call answers 1 on success; anything else leaves the bytes unusable, and the empty id
    // returned tells the caller so.
    if (!crypto || crypto->rand_bytes(bytes, static_cast<int>(sizeof bytes)) != 1) {
        Debug().Error("The system's random source failed; no device id could be made");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(2 * sizeof bytes);
    for (const unsigned char byte : bytes) {
        // The high half of the byte comes first: 0xA7 gives 'a' and then '7', so 16 bytes make 32
        // characters.
        id += kHex[byte >> 4];
        id += kHex[byte & 0xF];
    }
    return id;
}

std::string ZBGameAccountsManager::DeviceModel() {
    if (const char* fromEnv = std::getenv("ZB_DEVICE_MODEL"); fromEnv && *fromEnv) return fromEnv;
    utsname names{};
    // A fallback without the machine's name; otherwise the result reads like "Linux x86_64".
    if (uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.machine;
}

std::string ZBGameAccountsManager::DeviceIdPath() {
    return (std::filesystem::path(engine::Prefs::Directory()) / kDeviceIdFile).string();
}

// Tries the file, then the copy in the preferences, then makes a new id. The first copy that
// deciphers ends the search, so the backend keeps seeing the same device from run to run. Text
// that could not be deciphered is put aside under its own preference before a new id takes its
// place.
std::string ZBGameAccountsManager::GetDeviceID() {
    using engine::Prefs;
    // Its own file first: a damaged preferences file cannot take it.
    std::string stored;
    if (std::ifstream in(DeviceIdPath(), std::ios::binary); in) {
        std::stringstream text;
        text << in.rdbuf();
        std::string id, error;
        if (StringCipher::Decrypt(text.str(), lastDevicePass, id, error)) return id;
        stored = text.str();
        Debug().Error("The device id file " + DeviceIdPath() + " cannot be deciphered (" + error +
                      "); the preferences' copy is tried");
    }
    // Installations from before the file keep theirs in the preferences.
    if (const std::string fromPrefs = Prefs::GetString(kLastDeviceIdPref); !fromPrefs.empty()) {
        std::string id, error;
        if (StringCipher::Decrypt(fromPrefs, lastDevicePass, id, error)) {
            // The enciphered text is copied to the file as it stands, so the next call can find it
            // there first.
            StoreDeviceId(fromPrefs);
            return id;
        }
        stored = fromPrefs;
        Debug().Error("The stored device id cannot be deciphered (" + error + ")");
    }
    if (!stored.empty()) {
        // Kept, not lost: it may still be read with the pass phrase it was written with.
        Prefs::SetString(kUnreadableDeviceIdPref, stored);
        Debug().Error("The unreadable device id is kept as \"" + std::string(kUnreadableDeviceIdPref) +
                      "\" and this device's id is used instead");
    }
    std::string id = DeviceId();
    // An empty id means that none could be made. It is not stored, so the next call tries again.
    if (id.empty()) return id;
    const std::string enciphered = StringCipher::Encrypt(id, lastDevicePass);
    // Only enciphered text is stored; if enciphering gives nothing, the plain id is not written in
    // its place.
    if (!enciphered.empty()) {
        StoreDeviceId(enciphered);
        Prefs::SetString(kLastDeviceIdPref, enciphered);
        Prefs::Save();
    }
    return id;
}

void ZBGameAccountsManager::StoreDeviceId(const std::string& enciphered) {
    std::error_code ec;
    // With an error_code the call reports a failure instead of throwing. A failure here is only
    // logged: the caller still has its id, and the login goes on.
    std::filesystem::create_directories(engine::Prefs::Directory(), ec);
    std::string error;
    if (ec) error = "cannot create the folder " + engine::Prefs::Directory() + ": " + ec.message();
    if (!ec && engine::WriteFileAtomically(DeviceIdPath(), enciphered, error)) return;
    Debug().Error("The device id cannot be kept in its file: " + error);
}

// ---- Login ----

engine::Routine ZBGameAccountsManager::EnsurePlayerData() {
    if (profile_ && !loggingIn_) co_return;
    for (;;) {
        // The delay set by LoginFailed holds even when this routine is started anew. A login
        // already running is simply waited for below.
        if (engine::Time::RealtimeSinceStartup() >= retryAt_) TryLogin(false);
        while (loggingIn_) co_await engine::NextFrame{};
        // loggingIn_ drops on failure as well as on success, so the end of the wait proves
        // nothing; loginFinished_ tells the two apart.
        if (profile_ && loginFinished_) break;
        Debug().Debug("finished waiting for login");
        // Only while no login has succeeded: once one has, a fault is the backend's, not ours.
        if (playerId_.empty()) ShowOffline(true);
        // Waits out the rest of the delay, then goes round for the next try.
        co_await engine::WaitUntil{[this] { return engine::Time::RealtimeSinceStartup() >= retryAt_; }};
    }
    ShowOffline(false);
}

void ZBGameAccountsManager::ShowOffline(bool show) {
    iZBStatusScreen* panel = iZBStatusScreen::Find();
    if (!panel) return;
    if (show && !panel->IsShowingMessage()) {
        panel->ShowMessage(Text(kOfflineTitleKey), Text(kOfflineTextKey));
        // Remembers that the box is this manager's own. A message already on the screen is not
        // covered, and then the flag stays as it was.
        showedOffline_ = true;
    } else if (!show && showedOffline_ && panel->messageTitle() == Text(kOfflineTitleKey)) {
        // Only the "OFFLINE" box: a box about an unreadable profile stays up.
        panel->HideMessage();
        showedOffline_ = false;
    }
}

void ZBGameAccountsManager::TryLogin(bool offline) {
    // One login at a time: a second call while one runs changes nothing.
    if (loggingIn_) return;
    if (offline || SkipLogin()) {
        // Set before the defaults are made, because LoadDefaultProfile ends in a save and
        // WriteUserData drops it for this id.
        playerId_ = std::string(kSkipLoginPlayerId);
        LoadDefaultProfile();
        FillDummyProfileData();
        // FinishLogin does nothing unless a login is marked as running, so the flag is raised even
        // though this one ends within the call.
        loggingIn_ = true;
        FinishLogin();
        return;
    }
    if (iZBStatusScreen* panel = iZBStatusScreen::Find()) panel->ShowLoggingIn();
    Debug().Log("Connecting to the backend...");
    HookWriter();
    loggingIn_ = true;
    loginFinished_ = false;
    // Cleared so that FinishLogin waits for this login's own user data and does not count what an
    // earlier one loaded.
    playerDataLoaded_ = false;
    ++loginAttempts_;
    // Each callback carries its login's number, and one that no longer matches is dropped. If
    // login 1 fails on its user data and login 2 has started, a late player-profile answer to
    // login 1 is ignored.
    const int serial = ++loginSerial_;
    engine::Ref<ZBGameAccountsManager> self(this);
    engine::Services::Client().LoginWithAndroidDeviceID({GetDeviceID(), DeviceModel(), true},
                                                        {[self, serial](const engine::LoginResult& r) {
                                                             if (ZBGameAccountsManager* me = self.Get())
                                                                 me->OnLoginSuccess(serial, r.playFabId);
                                                         },
                                                         [self, serial](const engine::BackendError& e) {
                                                             if (ZBGameAccountsManager* me = self.Get())
                                                                 me->OnLoginFailure(serial, e);
                                                         }});
}

void ZBGameAccountsManager::OnLoginSuccess(int serial, const std::string& playFabId) {
    if (serial != loginSerial_) return;
    playerId_ = playFabId;
    Debug().Log("Logged in player: " + playerId_);
    engine::Ref<ZBGameAccountsManager> self(this);
    engine::BackendClient& client = engine::Services::Client();
    // The two requests are not equal: without the user data the login fails and is tried again,
    // while a failed player profile costs only the country.
    client.GetUserData({playerId_}, {[self, serial](const engine::GetUserDataResult& r) {
                                         if (ZBGameAccountsManager* me = self.Get()) me->OnUserData(serial, r);
                                     },
                                     [self, serial](const engine::BackendError& e) {
                                         ZBGameAccountsManager* me = self.Get();
                                         // Checked here because LoginFailed takes no number: an
                                         // old error would otherwise end the login now running.
                                         if (!me || serial != me->loginSerial_) return;
                                         Debug().Error("error when getting data: " + e.Report());
                                         me->LoginFailed(e.Report());
                                     }});
    client.GetPlayerProfile({playerId_, true}, {[self, serial](const engine::GetPlayerProfileResult& r) {
                                                    ZBGameAccountsManager* me = self.Get();
                                                    if (!me) return;
                                                    // Points into the result, and OnPlayerProfile copies
                                                    // it before the callback returns. With no country
                                                    // listed it stays null and countryCode_ keeps its
                                                    // value.
                                                    const std::string* country =
                                                        r.countryCodes.empty() ? nullptr : &r.countryCodes.front();
                                                    me->OnPlayerProfile(serial, country, nullptr);
                                                },
                                                [self, serial](const engine::BackendError& e) {
                                                    if (ZBGameAccountsManager* me = self.Get())
                                                        me->OnPlayerProfile(serial, nullptr, &e);
                                                }});
}

void ZBGameAccountsManager::OnLoginFailure(int serial, const engine::BackendError& error) {
    if (serial != loginSerial_) return;
    if (error.code == engine::backend_error::kSaveFileUnreadable) {
        // Not a connection fault: trying again reads the same bytes.
        KeepUnreadableSaveFile(error.message);
        // Returns without LoginFailed, so no retry is armed; KeepUnreadableSaveFile has finished
        // the login itself.
        return;
    }
    Debug().Warn("Failure! " + error.Report());
    if (error.code == engine::backend_error::kSaveFileUnwritable) {
        // No connection is missing: the store cannot make the player's folder, and trying again
        // would only fail the same way behind the box. Told once, then played unsaved.
        lastSaveFailure = "the game could not be saved: " + error.Report();
        lastSaveFailureReason = error.Report();
        Debug().Error(lastSaveFailure + "; this game goes on from the defaults without saving");
        // With this id WriteUserData drops all later writes, so the game does not run into the
        // same refusal again.
        playerId_ = std::string(kSkipLoginPlayerId);
        // Not LoadDefaultProfile, which would ask for a save at its end.
        MakeDefaultProfile();
        FillDummyProfileData();
        playerDataLoaded_ = true;
        loggingIn_ = true;
        FinishLogin();
        ShowSaveFailure(true);
        return;
    }
    LoginFailed(error.Report());
}

void ZBGameAccountsManager::LoginFailed(const std::string& report) {
    lastLoginError_ = report;
    // Lets EnsurePlayerData leave its wait; without it no further login could start.
    loggingIn_ = false;
    ++loginFailures_;
    // A random share from 0 up to 1, so that games cut off at the same moment need not all come
    // back at the same moment.
    const double unit = std::uniform_real_distribution<double>(0.0, 1.0)(retryJitter_);
    const engine::BackoffPolicy backoff{kLoginRetryBase, kLoginRetryCap};
    // Counts the failures in a row, this one included: 1, 2, 3 and so on. FinishLogin sets the
    // count back to 0.
    const double delay = backoff.Delay(loginFailures_, unit);
    // A point in time, not a length: a failure at 40 s with a delay of 3 s gives 43.
    retryAt_ = engine::Time::RealtimeSinceStartup() + static_cast<float>(delay);
    Debug().Log("Logging in again in " + std::to_string(delay) + " s");
}

void ZBGameAccountsManager::OnUserData(int serial, const engine::GetUserDataResult& result) {
    if (serial != loginSerial_) return;
    stored_.clear();
    // All records are copied before any is handled, because KeepUnreadableProfile looks for a free
    // key in stored_ and must see the ones that come later in the result.
    for (const auto& [key, record] : result.data) stored_[key] = record.value;
    for (const auto& [key, record] : result.data) {
        if (key == DATA_PROFILE_KEY) {
            Debug().Debug("[Backend] " + key + ":" + record.value);
            std::string error;
            // An unreadable profile does not fail the login: it is kept under another key and the
            // game goes on from the defaults.
            if (!LoadProfileFromString(record.value, error)) KeepUnreadableProfile(record.value, error);
        } else if (key == DATA_SNAPSHOTS_KEY) {
            LoadSnapshotsFromString(record.value);
        }
    }
    // Still no profile means that none was stored, so the defaults are made and saved as the first
    // one. An unreadable one already has unsaved defaults in its place, and only the flag is
    // missing.
    if (!profile_)
        LoadDefaultProfile();
    else if (IsStoredProfileUnreadable())
        playerDataLoaded_ = true;
    // If LoadProfileFromString has already finished the login, loggingIn_ is false and this call
    // returns at once.
    FinishLogin();
}

void ZBGameAccountsManager::OnPlayerProfile(int serial, const std::string* country, const engine::BackendError* error) {
    if (serial != loginSerial_) return;
    if (error) {
        Debug().Error("Error when getting playerprofile: " + error->Report());
        countryCode_ = "ERR => " + error->Report();
    } else if (country) {
        countryCode_ = *country;
    }
    // Raised after an error too: otherwise a failed request for the country would hold up the
    // login for good.
    playerProfileLoaded_ = true;
    FinishLogin();
}

void ZBGameAccountsManager::KeepUnreadableSaveFile(const std::string& reason) {
    // An empty reason is replaced, so that the log and the box have something to show.
    unreadableReason_ = reason.empty() ? "unknown reason" : reason;
    unreadableMessage_ = "the saved game cannot be read (" + unreadableReason_ +
                         "); the file is kept as it is, it is never saved over, and this game goes on from the "
                         "defaults without saving";
    Debug().Error(unreadableMessage_);
    // Like skip-login from here: nothing can be written for a player whose file is unread.
    playerId_ = std::string(kSkipLoginPlayerId);
    MakeDefaultProfile();
    FillDummyProfileData();
    playerDataLoaded_ = true;
    // This also ends the login that met the unreadable file, so EnsurePlayerData leaves its loop
    // and does not try again.
    loggingIn_ = true;
    FinishLogin();
    if (iZBStatusScreen* panel = iZBStatusScreen::Find())
        panel->ShowMessage(Text(kUnreadableTitleKey), Text(kUnreadableFileTextKey, {unreadableReason_}));
}

// Stands in for the answer to GetPlayerProfile, which is not asked for on these paths; without the
// flag FinishLogin would keep waiting.
void ZBGameAccountsManager::FillDummyProfileData() {
    countryCode_ = std::string(kSkipLoginCountry);
    playerProfileLoaded_ = true;
}

void ZBGameAccountsManager::FinishLogin() {
    // Each part of a login calls this when it is done, and only the call that finds all three
    // flags set goes on. Dropping loggingIn_ next makes that happen once per login.
    if (!playerProfileLoaded_ || !playerDataLoaded_ || !loggingIn_) return;
    loggingIn_ = false;
    loginFinished_ = true;
    loginFailures_ = 0;
    lastLoginError_.clear();
    Debug().Log("Finished Login for player " + playerId_);
    // Once per run; a later login finds it started. Skip-login runs (tools, headless plays)
    // have no player to report.
    if (!SkipLogin() && playerId_ != kSkipLoginPlayerId) ZBAnalytics::Init(playerId_);
}

// ---- The profile ----

bool ZBGameAccountsManager::LoadProfileFromString(const std::string& profileData, std::string& error) {
    // Read into a fresh object, so text that cannot be read leaves the current profile as it is.
    auto read = std::make_unique<ZBPlayerProfile>();
    if (!ProfileFromJson(profileData, *read, error)) return false;
    // A newer profile is still loaded and played; only its saving is refused.
    if (read->saveVersion > ZBPlayerProfile::kCurrentSaveVersion) RefuseNewerProfile(read->saveVersion);
    profile_ = std::move(read);
    // The text exactly as it was read, which KeepDocumentBeforeReset puts away if the profile is
    // later replaced by the defaults.
    loadedText_ = profileData;
    // profile_ may change during the call: a reset from inside it runs MakeDefaultProfile, which
    // parks the running object in replaced_ and puts another in its place.
    ZBPlayerProfile* loading = profile_.get();
    loading->OnLoginSucced();
    replaced_.reset();  // its sequence has returned
    playerDataLoaded_ = true;
    FinishLogin();
    return true;
}

// Sets only a message and stops nothing here: SaveToServer takes any such message as a refusal.
void ZBGameAccountsManager::RefuseNewerProfile(int32_t version) {
    // Saving it would drop every field this build does not know.
    newerMessage_ = "the saved game was written by a newer version of the game (save version " +
                    std::to_string(version) + ", this one reads up to " +
                    std::to_string(ZBPlayerProfile::kCurrentSaveVersion) +
                    "); update the game: until then it is played without saving, and the saved game is kept as it is";
    Debug().Error(newerMessage_);
    if (iZBStatusScreen* panel = iZBStatusScreen::Find())
        panel->ShowMessage(Text(kNewerTitleKey), Text(kNewerTextKey, {version, ZBPlayerProfile::kCurrentSaveVersion}));
}

// Empty when saving is allowed. If both reasons stand, the unreadable profile is the one told.
const std::string& ZBGameAccountsManager::SaveRefusedMessage() const {
    return IsStoredProfileUnreadable() ? unreadableMessage_ : newerMessage_;
}

const std::string& ZBGameAccountsManager::LastSaveFailure() { return lastSaveFailure; }

void ZBGameAccountsManager::MakeDefaultProfile() {
    Debug().Log("Loading default profile");
    // A copy through the document, as a stored profile would be read.
    ZBPlayerProfile blank;
    ZBPlayerDefaults* defaults = ZBPlayerDefaults::Get();
    // Without the defaults asset a blank profile is the source, so there is a profile to play in
    // either case.
    ZBPlayerProfile& from = defaults ? defaults->defaultPlayer : blank;
    auto fresh = std::make_unique<ZBPlayerProfile>();
    std::string error;
    if (!ProfileFromJson(ProfileToJson(from), *fresh, error))
        Debug().Error("The default profile does not read back: " + error);
    ZBPlayerDefaults::ApplyDefaultsToProfile(*fresh);
    // Parked instead of destroyed, because this can run from inside one of the old profile's own
    // methods. A later load or reset lets it go.
    if (profile_) replaced_ = std::move(profile_);
    profile_ = std::move(fresh);
    // Called only once profile_ points to the new object, so code that asks for the current
    // profile from in there gets this one.
    profile_->OnLoginSucced();
}

// Unlike MakeDefaultProfile it also saves, so it fits a player with nothing stored. The login is
// left for the caller to finish.
void ZBGameAccountsManager::LoadDefaultProfile() {
    MakeDefaultProfile();
    playerDataLoaded_ = true;
    SaveToServer();
}

void ZBGameAccountsManager::KeepUnreadableProfile(const std::string& stored, const std::string& reason) {
    unreadableReason_ = reason.empty() ? "unknown reason" : reason;
    // The same broken text met again on the next start gets the same key, so it is not piled up
    // copy after copy.
    const std::string key = FreeKey(kUnreadableProfileKey, stored);
    if (stored_[key] != stored) {
        stored_[key] = stored;
        // Goes straight to the writer: SaveToServer would send the profile in memory, not this
        // text.
        WriteUserData(key, stored);
    }
    unreadableMessage_ = "the stored profile of " + playerId_ + " cannot be read (" + unreadableReason_ +
                         "); it is kept as \"" + key +
                         "\", it is never saved over, and this game goes on from the defaults without saving";
    Debug().Error(unreadableMessage_);
    // Comes after the message is set, so a save asked for from here on is already refused.
    MakeDefaultProfile();
    if (iZBStatusScreen* panel = iZBStatusScreen::Find())
        panel->ShowMessage(Text(kUnreadableTitleKey),
                           Text(kUnreadableProfileTextKey, {playerId_, unreadableReason_, key}));
}

std::string ZBGameAccountsManager::FreeKey(std::string_view base, const std::string& text) const {
    // Tries the base name, then the name with 1, 2 and so on. If "old" holds other text and "old1"
    // holds this very text, the answer is "old1"; if "old1" is not there, the answer is again
    // "old1", now as a free key.
    for (int n = 0;; ++n) {
        std::string key = std::string(base) + (n ? std::to_string(n) : std::string());
        auto it = stored_.find(key);
        if (it == stored_.end() || it->second == text) return key;
    }
}

void ZBGameAccountsManager::KeepDocumentBeforeReset() {
    // Without a text read in this run there is nothing to keep.
    if (loadedText_.empty() || SkipLogin()) return;
    backupKey_ = FreeKey(kResetBackupKey, loadedText_);
    Debug().Warn("The old profile is replaced by the defaults; it is kept as \"" + backupKey_ + "\"");
    if (stored_[backupKey_] == loadedText_) return;  // kept by an earlier run
    stored_[backupKey_] = loadedText_;
    // Holds back the profile's upload until the copy is out. Otherwise the defaults could replace
    // the old profile in the store before its copy was kept. Tick lifts the hold.
    holdProfileUpload_ = true;
    WriteUserData(backupKey_, loadedText_);
}

// ---- Snapshots ----

void ZBGameAccountsManager::LoadSnapshotsFromString(const std::string& value) {
    std::string error;
    // Unreadable snapshots are only logged; the login does not depend on them.
    if (!ZBProfileDocument::ReadDocument(value, DATA_SNAPSHOTS_KEY, snapshots_, error))
        Debug().Error("The stored snapshots cannot be read: " + error);
}

// Appends without looking at the names, so the same name can stand twice;
// ReplaceSnapshotFromString is the one that looks first. The whole list is one stored value and is
// written anew for each change.
void ZBGameAccountsManager::AddSnapshotFromString(const std::string& name, const std::string& value) {
    if (!snapshots_.snapshots) snapshots_.snapshots.emplace();
    snapshots_.snapshots->emplace_back(name, value);
    WriteUserData(DATA_SNAPSHOTS_KEY, ZBProfileDocument::WriteDocument(snapshots_));
}

void ZBGameAccountsManager::ReplaceSnapshotFromString(const std::string& name, const std::string& value) {
    if (snapshots_.snapshots)
        for (ZBPlayerProgressSnapshot& snapshot : *snapshots_.snapshots)
            if (snapshot.name == name) {
                // Only the first snapshot of that name is changed.
                snapshot.savedJson = value;
                WriteUserData(DATA_SNAPSHOTS_KEY, ZBProfileDocument::WriteDocument(snapshots_));
                return;
            }
    AddSnapshotFromString(name, value);
}

bool ZBGameAccountsManager::HasSnapshot(const std::string& name) const {
    if (!snapshots_.snapshots) return false;
    for (const ZBPlayerProgressSnapshot& snapshot : *snapshots_.snapshots)
        if (snapshot.name == name) return true;
    return false;
}

bool ZBGameAccountsManager::LoadSnapshot(const ZBPlayerProgressSnapshot& snapshot, std::string& error) {
    // Goes the way of a stored profile. If the text cannot be read, the profile in play stays and
    // nothing is saved.
    if (!LoadProfileFromString(snapshot.savedJson, error)) {
        Debug().Error("The snapshot '" + snapshot.name + "' cannot be read: " + error);
        return false;
    }
    // Saved at once, without the countdown. A snapshot of a newer save version is loaded, but this
    // save is then refused.
    SaveToServer();
    return true;
}

std::vector<std::pair<uint32_t, std::string>> ZBGameAccountsManager::ProfileGenerations() const {
    std::vector<std::pair<uint32_t, std::string>> out;
    // Only the embedded store keeps generations; with any other backend the list comes back empty.
    // Generations that hold no profile are left out, since there would be nothing to restore.
    if (const auto* store = dynamic_cast<const engine::LocalBackend*>(&engine::Services::Client()))
        for (const engine::LocalBackend::Generation& generation : store->Generations())
            if (!generation.profile.empty()) out.emplace_back(generation.dataVersion, generation.lastUpdated);
    return out;
}

bool ZBGameAccountsManager::RestoreGeneration(uint32_t dataVersion, std::string& error) {
    const auto* store = dynamic_cast<const engine::LocalBackend*>(&engine::Services::Client());
    if (!store) {
        error = "only the embedded store keeps generations";
        return false;
    }
    for (const engine::LocalBackend::Generation& generation : store->Generations()) {
        // The same test as in ProfileGenerations, so a version that was not offered there is not
        // restored here.
        if (generation.dataVersion != dataVersion || generation.profile.empty()) continue;
        if (!LoadProfileFromString(generation.profile, error)) {
            error = generation.path + ": " + error;
            Debug().Error("The kept generation cannot be read: " + error);
            return false;
        }
        Debug().Warn("The profile is rolled back to the generation kept at " + generation.path);
        SaveToServer();
        return true;
    }
    error = "no generation " + std::to_string(dataVersion) + " is kept";
    return false;
}

// ---- Saving ----

void ZBGameAccountsManager::ScheduleSave(ZBPlayerProfile* profile) {
    // A pointer to a replaced profile is turned away: a save writes profile_, so the caller's
    // changes would not be in it.
    if (!profile || profile != profile_.get()) {
        Debug().Error("Save asked for a profile that is not the loaded one");
        return;
    }
    // Armed only when no countdown is running. Later changes join the save already due and cannot
    // keep pushing it back.
    if (profile->uploadTimeout <= 0.0f) profile->uploadTimeout = kSaveDelay;
}

void ZBGameAccountsManager::Tick(float deltaTime) {
    // The copy of the old profile no longer waits, so uploads may go on. One that was asked for
    // meanwhile is made now, from the profile as it stands at this moment.
    if (holdProfileUpload_ && !engine::Services::Writer().Waiting(backupKey_)) {
        holdProfileUpload_ = false;
        if (uploadHeld_) {
            uploadHeld_ = false;
            SaveToServer();
        }
    } else if (holdProfileUpload_ && !backupRefusalLogged_ && engine::Services::Writer().Refused(backupKey_)) {
        // The refusal is seen again each frame, but told once.
        backupRefusalLogged_ = true;
        Debug().Error("The profile is not uploaded: keeping the old one as \"" + backupKey_ + "\" was refused");
    }
    if (profile_ && profile_->TickUploadCountdown(deltaTime)) SaveToServer();
}

void ZBGameAccountsManager::SaveToServer() {
    if (playerId_.empty() || !profile_) return;
    // Cleared before the checks below, so a save made directly also takes the place of a scheduled
    // one, and a refused one does not stay due.
    profile_->uploadTimeout = 0.0f;
    if (!SaveRefusedMessage().empty()) {
        Debug().Error("Save refused: " + SaveRefusedMessage());
        return;
    }
    if (holdProfileUpload_) {
        // However many saves are asked for during the hold, one flag stands for them all.
        uploadHeld_ = true;
        return;
    }
    // Filled in by the first save only; later saves keep it.
    if (profile_->firstServerVersion.empty()) profile_->firstServerVersion = std::string(ZBGlobals::GetDataVersion());
    profile_->lastSaveInMilliseconds = ZBTime::NowMillis();
    profile_->UpdatePlayTime();
    if (PlenwickSdk* analytics = ZBAnalytics::Sdk()) analytics->SaveAnalitycs(false);
    // Made after the stamps above, so the text carries the new save time and play time.
    const std::string text = RetrieveStringFromProfile(false);
    Debug().Log("Sending player to server");
    WriteUserData(DATA_PROFILE_KEY, text);
}

std::string ZBGameAccountsManager::RetrieveStringFromProfile(bool prettyPrint) {
    if (!profile_) return {};
    // Runs for both forms, so the text is made from the profile as Validate leaves it.
    profile_->Validate();
    if (!prettyPrint) return ProfileToJson(*profile_);
    // The same document, parsed and written again with an indent of two spaces; saves use the
    // compact form.
    return engine::Json::parse(ProfileToJson(*profile_)).dump(2);
}

void ZBGameAccountsManager::WriteUserData(std::string_view key, const std::string& data) {
    // The profile, the snapshots, the kept copies and the connection check are all written through
    // here, so this one test stops them all when there is no real player.
    if (SkipLogin() || playerId_ == kSkipLoginPlayerId) {
        Debug().Log("Tried to send data, but player used skipLogin");
        return;
    }
    Debug().Debug("Sending user data to server");
    HookWriter();
    // Remembers the latest text for each key, so Relogin can send a refused one again.
    written_.insert_or_assign(std::string(key), data);
    engine::Services::Writer().Write(std::string(key), data);
}

// A small write made for its outcome: through the writer's callbacks it ends in OnConnectionSucced
// or, if the service cannot be reached, in OnConectionLost.
void ZBGameAccountsManager::CheckConnection() { WriteUserData(DATA_CONNECTION_CHECK_KEY, "1"); }

void ZBGameAccountsManager::HookWriter() {
    // Set once, however often a write or a login asks for it.
    if (writerHooked_) return;
    writerHooked_ = true;
    engine::Ref<ZBGameAccountsManager> self(this);
    engine::UserDataWriter& writer = engine::Services::Writer();
    writer.onSucceeded = [self] {
        if (ZBGameAccountsManager* me = self.Get()) me->OnSaveSucced();
    };
    writer.onFailed = [self](const engine::BackendError& error) {
        if (ZBGameAccountsManager* me = self.Get()) me->OnSaveFailed(error);
    };
}

void ZBGameAccountsManager::OnSaveSucced() {
    // A write that went through allows a new login again the next time the session runs out.
    reloginTried_ = false;
    lastSaveFailure.clear();
    ShowSaveFailure(false);
    OnConnectionSucced.Invoke();
}

void ZBGameAccountsManager::OnSaveFailed(const engine::BackendError& error) {
    if (error.code == engine::backend_error::kServiceUnavailable) {
        Debug().Warn("Failed connection");
        // Raised for a missing connection only; no box about a failed save is shown for it.
        OnConectionLost.Invoke();
    }
    Debug().Error("Error while writing to server\n" + error.name);
    if (error.code != engine::backend_error::kServiceUnavailable && !IsSessionError(error.code)) {
        // The store itself refused (a full disk, a read-only folder): the player must know.
        lastSaveFailure = "the game could not be saved: " + error.Report();
        lastSaveFailureReason = error.Report();
        ShowSaveFailure(true);
    }
    // One new login until a write succeeds again. Without the flag, a backend that refuses the new
    // session too would cause login after login.
    if (IsSessionError(error.code) && !reloginTried_) Relogin();
}

void ZBGameAccountsManager::ShowSaveFailure(bool show) {
    iZBStatusScreen* panel = iZBStatusScreen::Find();
    if (!panel) return;
    const std::string title = Text(kSaveFailedTitleKey);
    // Shown when no message is up, or over its own box to bring the reason up to date. The title
    // tells whose box it is.
    if (show && (!panel->IsShowingMessage() || panel->messageTitle() == title)) {
        panel->ShowMessage(title, Text(kSaveFailedTextKey, {lastSaveFailureReason}));
    } else if (!show && panel->IsShowingMessage() && panel->messageTitle() == title) {
        panel->HideMessage();
    }
}

// Preferences that cannot be written are told as a refused save is, once for each new failure;
// a box holding another message is waited for, not covered.
void ZBGameAccountsManager::TellPrefsFailure() {
    const int failures = engine::Prefs::SaveFailures();
    // The counts are compared: with 2 told and 3 counted there is something new. The -1 that Awake
    // may set differs from a real count, so a failure still standing then is told as well.
    if (failures == prefsFailuresTold_) return;
    iZBStatusScreen* panel = iZBStatusScreen::Find();
    const std::string title = Text(kPrefsFailedTitleKey);
    // Leaves the count untouched, so the next frame asks again until the other box is gone.
    if (panel && panel->IsShowingMessage() && panel->messageTitle() != title) return;
    // Marked as told even when there is no status screen to show it on.
    prefsFailuresTold_ = failures;
    const std::string reason = engine::Prefs::LastSaveFailure();
    if (panel && !reason.empty()) panel->ShowMessage(title, Text(kPrefsFailedTextKey, {reason}));
}

void ZBGameAccountsManager::Relogin() {
    reloginTried_ = true;
    Debug().Warn("The session ran out; logging in again");
    engine::Ref<ZBGameAccountsManager> self(this);
    // Kept apart from TryLogin: the login flags do not change and the stored profile is not read
    // again, so progress in memory stays in play.
    engine::Services::Client().LoginWithAndroidDeviceID(
        {GetDeviceID(), DeviceModel(), true},
        {[self](const engine::LoginResult& r) {
             ZBGameAccountsManager* me = self.Get();
             if (!me) return;
             // The values waiting belong to the player loaded in this run and must not land in
             // another one's data.
             if (r.playFabId != me->playerId_) {
                 Debug().Error("A new login gave another player; nothing is written for it");
                 return;
             }
             // The refused values go again, under the new session.
             engine::UserDataWriter& writer = engine::Services::Writer();
             for (const auto& [key, value] : me->written_)
                 if (writer.Refused(key)) writer.Write(key, value);
         },
         [](const engine::BackendError& e) { Debug().Warn("Logging in again failed: " + e.Report()); }});
}

// ---- The document ----

std::string ZBGameAccountsManager::ProfileToJson(ZBPlayerProfile& profile) {
    // Saving and the copy of the defaults both make their text here, and ProfileFromJson reads it
    // back.
    return ZBProfileDocument::WriteDocument(profile);
}

bool ZBGameAccountsManager::ProfileFromJson(std::string_view text, ZBPlayerProfile& profile, std::string& error) {
    return ZBProfileDocument::ReadDocument(text, DATA_PROFILE_KEY, profile, error);
}
