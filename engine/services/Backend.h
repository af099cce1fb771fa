#pragma once

#include <string>
#include <string_view>

namespace engine {

// Stands in for the game's backend service (accounts and per-player user data), which is
// not reachable from this machine: everything lives in memory for the run and answers at
// once. Tests switch it offline to see how callers cope with a lost connection.
class Backend {
public:
    enum class Status {
        Ok,
        Missing,        // the player has no value under that key
        Offline,        // no connection: nothing was read or written
        UnknownPlayer,  // no login gave this player id
        InvalidArgument,
    };

    struct LoginResult {
        Status status = Status::Offline;
        std::string playerId;  // empty unless status is Ok
    };

    // The same device id always logs in as the same player; a new one makes a new player.
    static LoginResult Login(std::string_view deviceId);
    static Status GetUserData(std::string_view playerId, std::string_view key, std::string& value);
    static Status SetUserData(std::string_view playerId, std::string_view key, std::string_view value);

    // While offline every call fails with Status::Offline and changes nothing.
    static void SetOffline(bool offline);
    static bool IsOffline();

    // Forgets every player and goes back online (tests).
    static void Reset();
};

std::string_view ToString(Backend::Status status);

}  // namespace engine
