#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBPlayerProfile.h"

// Logs the device in to the backend, loads or creates the player's profile and uploads it
// when asked to save. One persistent instance, made from the resource "ZBGameAccountsManager".
class ZBGameAccountsManager : public engine::Script {
    ZB_TYPE(ZBGameAccountsManager, engine::Script)
public:
    static constexpr std::string_view kResourceName = "ZBGameAccountsManager";
    static constexpr std::string_view kProfileKey = "profile";
    static constexpr std::string_view kConnectionTestKey = "connectionCheck";
    // Where a stored profile that cannot be read is kept aside; a second, different one gets
    // "profileUnreadable1" and so on, so no kept copy is ever written over.
    static constexpr std::string_view kUnreadableProfileKey = "profileUnreadable";
    // Device preference holding the device id enciphered with lastDevicePass.
    static constexpr std::string_view kLastDeviceIdPref = "last_device_id";
    // Where a stored device id that cannot be deciphered is kept before it is replaced.
    static constexpr std::string_view kUnreadableDeviceIdPref = "last_device_id_unreadable";
    // Headless runs and tests have no device of their own; $ZB_DEVICE_ID overrides this.
    static constexpr std::string_view kDefaultDeviceId = "headless-device";
    static constexpr float kSaveDelay = 1.0f;   // seconds of frame time
    static constexpr float kRetryDelay = 1.0f;  // real seconds between login attempts
    static constexpr std::string_view kOfflineTitle = "OFFLINE";
    static constexpr std::string_view kOfflineText =
        "You need to have internet connection to load and save your\tgame progress.";
    static constexpr std::string_view kUnreadableTitle = "SAVED GAME UNREADABLE";

    // Pass phrase of the stored device id: the same in every installation, or ids stored
    // by earlier versions can no longer be read. Set in the resource's template.
    std::string lastDevicePass = "QW_MARBLEPOND";

    ZBGameAccountsManager();
    ~ZBGameAccountsManager() override;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, lastDevicePass); }

    static ZBGameAccountsManager* Get();
    // Null, with an error, while no profile is loaded.
    static ZBPlayerProfile* GetCurrentPlayerProfile();

    // Ends once a profile exists: logs in when none is loaded, reads the stored profile or
    // starts from the defaults, and while the backend cannot be reached shows the "OFFLINE"
    // box and tries again every second. A stored profile that cannot be read is kept aside
    // and never saved over; the player is told, and plays on from the defaults unsaved.
    engine::Routine EnsurePlayerData();

    // Counts a scheduled save down and uploads the profile when it is due.
    void Tick(float deltaTime);

    // Writes a test value to the backend; false when it cannot be reached.
    bool CheckConnection();

    void ScheduleSave(const ZBPlayerProfile* profile);
    bool IsSavePending() const { return savePending_; }
    bool HasProfile() const { return profile_ != nullptr; }
    const std::string& playerId() const { return playerId_; }
    bool IsStoredProfileUnreadable() const { return !unreadableReason_.empty(); }
    // What the player is told: why the stored profile cannot be read and where it was kept.
    const std::string& UnreadableProfileMessage() const { return unreadableMessage_; }

    // $ZB_DEVICE_ID, else kDefaultDeviceId.
    static std::string DeviceId();
    // The id the login sends: the one stored in the preferences, deciphered, so the first id
    // of an installation is kept for good; on a first start DeviceId(), stored enciphered.
    // A stored id that cannot be deciphered is kept aside, logged, and replaced by DeviceId().
    std::string GetDeviceID();

    // The profile document (see ZBProfileDocument).
    static std::string ProfileToJson(ZBPlayerProfile& profile);
    // False, with the reason naming the key, when the text is not a profile; `profile` is then
    // left as it was. Older saves' key names are read into today's fields.
    static bool ProfileFromJson(std::string_view text, ZBPlayerProfile& profile, std::string& error);

private:
    // One attempt; false when the backend could not be reached.
    bool TryLoadPlayerData();
    void KeepUnreadableProfile(const std::string& stored, const std::string& reason);
    void Upload();


    std::unique_ptr<ZBPlayerProfile> profile_;
    std::string playerId_;
    bool savePending_ = false;
    float saveCountdown_ = 0.0f;
    // Set when the stored profile could not be read: it is never uploaded over, so it can
    // still be recovered by hand.
    std::string unreadableReason_;
    std::string unreadableMessage_;
};
