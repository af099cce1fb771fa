/*
 * Keeps accounts and per-player key-value data in one in-memory state shared by the static calls.
 * Login maps a device id to a player id and opens that player's data, so it has to come before
 * reads and writes for that player. Login, reads and writes check for offline first, before they
 * look at their arguments.
 */
#include "engine/services/Backend.h"

#include <map>

namespace engine {
namespace {

struct BackendState {
    bool offline = false;
    int nextPlayer = 1;
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> playerByDevice;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> userData;
};

BackendState& State() {
    static BackendState state;
    return state;
}

}  // namespace

Backend::LoginResult Backend::Login(std::string_view deviceId) {
    BackendState& s = State();
    if (s.offline) return {Status::Offline, {}};
    if (deviceId.empty()) return {Status::InvalidArgument, {}};
    auto it = s.playerByDevice.find(deviceId);
    if (it == s.playerByDevice.end()) {
        // Ids count up from player-1; a known device skips this branch and uses up no number.
        std::string playerId = "player-" + std::to_string(s.nextPlayer++);
        it = s.playerByDevice.emplace(std::string(deviceId), playerId).first;
        // Indexing creates an empty map, so a read before the first write gives Missing rather
        // than UnknownPlayer.
        s.userData[playerId];
    }
    return {Status::Ok, it->second};
}

Backend::Status Backend::GetUserData(std::string_view playerId, std::string_view key, std::string& value) {
    BackendState& s = State();
    if (s.offline) return Status::Offline;
    auto player = s.userData.find(playerId);
    if (player == s.userData.end()) return Status::UnknownPlayer;
    // SetUserData refuses an empty key, so looking one up here ends in Missing.
    auto entry = player->second.find(key);
    if (entry == player->second.end()) return Status::Missing;
    value = entry->second;
    return Status::Ok;
}

Backend::Status Backend::SetUserData(std::string_view playerId, std::string_view key, std::string_view value) {
    BackendState& s = State();
    if (s.offline) return Status::Offline;
    if (key.empty()) return Status::InvalidArgument;
    auto player = s.userData.find(playerId);
    if (player == s.userData.end()) return Status::UnknownPlayer;
    player->second.insert_or_assign(std::string(key), std::string(value));
    return Status::Ok;
}

void Backend::SetOffline(bool offline) { State().offline = offline; }
bool Backend::IsOffline() { return State().offline; }
// The numbering restarts as well: the next new device gets player-1, even if another device had
// that id before.
void Backend::Reset() { State() = BackendState{}; }

std::string_view ToString(Backend::Status status) {
    switch (status) {
        case Backend::Status::Ok: return "ok";
        case Backend::Status::Missing: return "missing";
        case Backend::Status::Offline: return "offline";
        case Backend::Status::UnknownPlayer: return "unknown player";
        case Backend::Status::InvalidArgument: return "invalid argument";
    }
    return "unknown";
}

}  // namespace engine
