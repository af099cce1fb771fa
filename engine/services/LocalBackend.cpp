/*
 * Answers the backend calls from a player record kept on this machine, with one logged-in player
 * held in memory. Each call does its work at once but only queues its answer; Poll delivers the
 * queue, so callers never get a callback from inside their own call. Login must succeed before the
 * data and profile calls do. Changes are stored first and taken into memory afterwards, so a
 * failed store leaves the player in memory as it was.
 */
#include "engine/services/LocalBackend.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/services/LocalBackendError.h"

namespace engine {
namespace {

using local_backend::MakeError;

// UTC in whole seconds, such as 2001-02-03T04:05:06Z: 20 characters and the terminator, which fit
// the buffer.
std::string NowIso() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The closure owns its callbacks and result, so an update made before the next Poll does not alter
// an answer already queued.
template <typename Result>
std::function<void()> Answer(BackendCallbacks<Result> callbacks, Result result) {
    return [callbacks = std::move(callbacks), result = std::move(result)] {
        if (callbacks.onSuccess) callbacks.onSuccess(result);
    };
}

template <typename Result>
std::function<void()> Fail(BackendCallbacks<Result> callbacks, BackendError error) {
    return [callbacks = std::move(callbacks), error = std::move(error)] {
        if (callbacks.onError) callbacks.onError(error);
    };
}

}  // namespace

LocalBackend::LocalBackend(std::string folder) : folder_(std::move(folder)) {}

// Load and Store are keyed by this id, so changing the calculation would give the same device a
// different player and leave its stored data unfound.
std::string LocalBackend::PlayerIdFor(const std::string& deviceId) {
    // FNV-1a, 64 bits: stable across builds and runs, unlike std::hash.
    uint64_t hash = 1469598103934665603ull;
    // Read as unsigned so that bytes above 127 hash the same whether or not plain char is signed.
    for (unsigned char c : deviceId) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // 16 hex digits, zero-padded, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(hash));
    return text;
}

// An empty id stands for the logged-in player. The error is written only when the result is false.
bool LocalBackend::CheckPlayer(const std::string& playFabId, BackendError& error) const {
    if (playerId_.empty()) {
        error = MakeError(backend_error::kNotAuthenticated, "NotAuthenticated", "no login yet");
        return false;
    }
    if (!playFabId.empty() && playFabId != playerId_) {
        error = MakeError(backend_error::kAccountNotFound, "AccountNotFound", "only the logged-in player is kept here");
        return false;
    }
    return true;
}

// The in-memory player changes only after every check, load and store has succeeded, so a failed
// login leaves an earlier one in force.
void LocalBackend::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                            BackendCallbacks<LoginResult> callbacks) {
    if (request.androidDeviceId.empty()) {
        answers_.push_back(Fail(std::move(callbacks),
                                MakeError(backend_error::kInvalidParams, "InvalidParams", "AndroidDeviceId is empty")));
        return;
    }
    const std::string id = PlayerIdFor(request.androidDeviceId);
    Player player;
    bool exists = false;
    BackendError error;
    // A failed load is kept apart from a missing player: treating it as missing would let the
    // Store below write an empty player over the existing data.
    if (!Load(id, player, exists, error)) {
        Log::Error("Local save store: " + error.message + " (kept as it is; not loading or overwriting it)");
        answers_.push_back(Fail(std::move(callbacks), std::move(error)));
        return;
    }
    if (!exists && !request.createAccount) {
        answers_.push_back(Fail(std::move(callbacks),
                                MakeError(backend_error::kAccountNotFound, "AccountNotFound", "no such player")));
        return;
    }
    // A new player is stored right away; if that fails, the login fails too.
    if (!exists && !Store(id, player, error)) {
        Log::Error("Local save store: " + error.message);
        answers_.push_back(Fail(std::move(callbacks), std::move(error)));
        return;
    }
    playerId_ = id;
    player_ = std::move(player);
    answers_.push_back(Answer(std::move(callbacks), LoginResult{id, "local-" + id, !exists}));
}

void LocalBackend::GetUserData(const GetUserDataRequest& request, BackendCallbacks<GetUserDataResult> callbacks) {
    BackendError error;
    if (!CheckPlayer(request.playFabId, error)) {
        answers_.push_back(Fail(std::move(callbacks), std::move(error)));
        return;
    }
    answers_.push_back(Answer(std::move(callbacks), GetUserDataResult{player_.data, player_.dataVersion}));
}

void LocalBackend::GetPlayerProfile(const GetPlayerProfileRequest& request,
                                    BackendCallbacks<GetPlayerProfileResult> callbacks) {
    BackendError error;
    if (!CheckPlayer(request.playFabId, error)) {
        answers_.push_back(Fail(std::move(callbacks), std::move(error)));
        return;
    }
    // No locations here: the game then keeps the country it had.
    answers_.push_back(Answer(std::move(callbacks), GetPlayerProfileResult{playerId_, {}}));
}

// All or nothing: the changes go into a copy, so a bad key halfway through leaves neither memory
// nor the store with part of the update.
void LocalBackend::UpdateUserData(const UpdateUserDataRequest& request,
                                  BackendCallbacks<UpdateUserDataResult> callbacks) {
    BackendError error;
    if (!CheckPlayer("", error)) {
        answers_.push_back(Fail(std::move(callbacks), std::move(error)));
        return;
    }
    Player next = player_;
    const std::string now = NowIso();
    for (const auto& [key, value] : request.data) {
        // The empty test comes first because front and back need at least one character.
        if (key.empty() || key.front() == '!' || key.front() == ' ' || key.back() == ' ') {
            answers_.push_back(Fail(std::move(callbacks), MakeError(backend_error::kInvalidParams, "InvalidParams",
                                                                    "bad key '" + key + "'")));
            return;
        }
        // A key without a value is a deletion; deleting a key that is absent does nothing.
        if (!value)
            next.data.erase(key);
        else
            next.data.insert_or_assign(key, UserDataRecord{*value, now, "Private"});
    }
    // Rises once per accepted call, not per key: three keys at version 4 give version 5.
    ++next.dataVersion;
    // Compares the old and new profile and calls KeepGeneration before the store when the old one
    // would be changed or removed. Writing the first profile, or the same value again, does not
    // trigger it.
    const auto was = player_.data.find("profile");
    const auto will = next.data.find("profile");
    if (was != player_.data.end() && (will == next.data.end() || will->second.value != was->second.value))
        KeepGeneration();
    if (!Store(playerId_, next, error)) {
        Log::Error("Local save store: " + error.message);
        answers_.push_back(Fail(std::move(callbacks), std::move(error)));
        return;
    }
    player_ = std::move(next);
    answers_.push_back(Answer(std::move(callbacks), UpdateUserDataResult{player_.dataVersion}));
}

void LocalBackend::Poll() {
    // Callbacks may call again; their answers wait for the next Poll.
    std::vector<std::function<void()>> due;
    // Leaves answers_ empty before the first callback runs, so a callback that queues an answer
    // cannot reallocate the vector being walked.
    due.swap(answers_);
    for (auto& answer : due) answer();
}

}  // namespace engine

