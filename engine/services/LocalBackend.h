#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/services/AtomicFile.h"
#include "engine/services/BackendClient.h"

namespace engine {

// The backend served in process when none is configured: each player is one JSON file,
// `<folder>/players/<PlayFabId>.json` holding its DataVersion and user data, written
// atomically (AtomicFile.h). A device id maps to its player id by a stable hash, so the
// plain id is never stored. Files are read and written on the call; answers still wait for
// the next Poll, as a remote backend's would.
//
// A player file that cannot be read (broken JSON, or any field of the wrong type) is reported
// (SaveFileUnreadable, final, naming the file)
// and never overwritten: the login fails instead of starting the player afresh.
class LocalBackend final : public BackendClient {
public:
    explicit LocalBackend(std::string folder);

    void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                  BackendCallbacks<LoginResult> callbacks) override;
    void GetUserData(const GetUserDataRequest& request, BackendCallbacks<GetUserDataResult> callbacks) override;
    void GetPlayerProfile(const GetPlayerProfileRequest& request,
                          BackendCallbacks<GetPlayerProfileResult> callbacks) override;
    void UpdateUserData(const UpdateUserDataRequest& request,
                        BackendCallbacks<UpdateUserDataResult> callbacks) override;

    void Poll() override;
    int Pending() const override { return static_cast<int>(answers_.size()); }
    bool LoggedIn() const override { return !playerId_.empty(); }

    const std::string& Folder() const { return folder_; }
    std::string PlayerPath(const std::string& playerId) const;
    // Fault injection for the writes (tests).
    void SetWriteHook(WriteStepHook hook) { hook_ = std::move(hook); }

    // The last good generations of the logged-in player's file: before a write changes the
    // "profile" value, the file as it was is kept in `<folder>/generations/<id>/`
    // as `<DataVersion>.json`, the newest kKeptGenerations of them. Newest first.
    static constexpr int kKeptGenerations = 5;
    struct Generation {
        uint32_t dataVersion = 0;
        std::string lastUpdated;  // of its "profile" value
        std::string profile;      // the "profile" value
        std::string path;
    };
    std::vector<Generation> Generations() const;

    // The player id a device id logs in as.
    static std::string PlayerIdFor(const std::string& deviceId);

private:
    struct Player {
        uint32_t dataVersion = 0;
        std::map<std::string, UserDataRecord> data;
    };
    // Reads the player's file into player; false with error when it exists but is unreadable.
    bool Load(const std::string& playerId, Player& player, bool& exists, BackendError& error) const;
    bool Store(const std::string& playerId, const Player& player, BackendError& error) const;
    void KeepGeneration();
    std::string GenerationsFolder() const;
    bool CheckPlayer(const std::string& playFabId, BackendError& error) const;

    std::string folder_;
    std::string playerId_;  // the logged-in player
    Player player_;
    WriteStepHook hook_;
    std::vector<std::function<void()>> answers_;
};

}  // namespace engine
