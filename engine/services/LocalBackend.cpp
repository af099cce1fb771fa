#include "engine/services/LocalBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

BackendError MakeError(int code, const char* name, std::string message, bool retryable = false) {
    BackendError error;
    error.code = code;
    error.name = name;
    error.message = std::move(message);
    error.retryable = retryable;
    return error;
}

std::string NowIso() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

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

std::string LocalBackend::PlayerIdFor(const std::string& deviceId) {
    // FNV-1a, 64 bits: stable across builds and runs, unlike std::hash.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : deviceId) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(hash));
    return text;
}

std::string LocalBackend::PlayerPath(const std::string& playerId) const {
    return (fs::path(folder_) / "players" / (playerId + ".json")).string();
}

bool LocalBackend::Load(const std::string& playerId, Player& player, bool& exists, BackendError& error) const {
    const std::string path = PlayerPath(playerId);
    std::error_code ec;
    exists = fs::exists(path, ec);
    if (!exists) return true;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const json doc = json::parse(text.str(), nullptr, false);
    auto broken = [&](const std::string& what) {
        error = MakeError(backend_error::kSaveFileUnreadable, "SaveFileUnreadable", path + ": " + what);
        return false;
    };
    if (!in || doc.is_discarded() || !doc.is_object()) return broken("not a player record");
    if (auto id = doc.find("PlayFabId"); id != doc.end() && !id->is_string())
        return broken("PlayFabId: expected a string");
    auto version = doc.find("DataVersion");
    if (version == doc.end() || !version->is_number_unsigned()) return broken("DataVersion: expected a number");
    auto data = doc.find("Data");
    if (data == doc.end() || !data->is_object()) return broken("Data: expected an object");
    Player loaded;
    loaded.dataVersion = static_cast<uint32_t>(version->get<uint64_t>());
    for (auto it = data->begin(); it != data->end(); ++it) {
        const json& record = it.value();
        auto value = record.is_object() ? record.find("Value") : record.end();
        if (!record.is_object() || value == record.end() || !value->is_string())
            return broken("Data." + it.key() + ".Value: expected a string");
        UserDataRecord out;
        out.value = value->get<std::string>();
        // Every field is checked: a number or null here would otherwise throw on the read.
        for (auto [name, into] :
             {std::pair{"LastUpdated", &out.lastUpdated}, std::pair{"Permission", &out.permission}}) {
            auto field = record.find(name);
            if (field == record.end()) continue;
            if (!field->is_string()) return broken("Data." + it.key() + "." + name + ": expected a string");
            *into = field->get<std::string>();
        }
        loaded.data.emplace(it.key(), std::move(out));
    }
    player = std::move(loaded);
    return true;
}

bool LocalBackend::Store(const std::string& playerId, const Player& player, BackendError& error) const {
    json data = json::object();
    for (const auto& [key, record] : player.data)
        data[key] = {{"Value", record.value}, {"LastUpdated", record.lastUpdated}, {"Permission", record.permission}};
    const json doc = {{"PlayFabId", playerId}, {"DataVersion", player.dataVersion}, {"Data", std::move(data)}};
    std::error_code ec;
    const fs::path players = fs::path(PlayerPath(playerId)).parent_path();
    fs::create_directories(players, ec);
    std::string why;
    if (ec) {
        why = "cannot create the folder " + players.string() + ": " + ec.message();
    } else if (WriteFileAtomically(PlayerPath(playerId), doc.dump(), why, hook_)) {
        return true;
    }
    // A full disk or a lost folder may clear: worth trying again.
    error = MakeError(backend_error::kSaveFileUnwritable, "SaveFileUnwritable", why, true);
    return false;
}

std::string LocalBackend::GenerationsFolder() const {
    // Beside players/, so that folder holds the player files alone.
    return (fs::path(folder_) / "generations" / playerId_).string();
}

void LocalBackend::KeepGeneration() {
    // The file on disk read whole or was written by us: a good generation.
    const fs::path folder = GenerationsFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::ifstream in(PlayerPath(playerId_), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    if (ec || !in ||
        !WriteFileAtomically((folder / (std::to_string(player_.dataVersion) + ".json")).string(), text.str(), why)) {
        Log::Warning("Local save store: the previous generation could not be kept: " +
                     (ec ? folder.string() + ": " + ec.message() : why));
        return;
    }
    std::vector<Generation> kept = Generations();
    for (size_t i = kKeptGenerations; i < kept.size(); ++i) fs::remove(kept[i].path, ec);
}

std::vector<LocalBackend::Generation> LocalBackend::Generations() const {
    std::vector<Generation> out;
    if (playerId_.empty()) return out;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(GenerationsFolder(), ec)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".json" || stem.empty() || stem.size() > 9 ||
            stem.find_first_not_of("0123456789") != std::string::npos)
            continue;
        Generation generation;
        generation.dataVersion = static_cast<uint32_t>(std::stoul(stem));
        generation.path = entry.path().string();
        out.push_back(std::move(generation));
    }
    std::sort(out.begin(), out.end(),
              [](const Generation& a, const Generation& b) { return a.dataVersion > b.dataVersion; });
    for (Generation& generation : out) {
        std::ifstream in(generation.path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const json doc = json::parse(text.str(), nullptr, false);
        if (!doc.is_object() || !doc.contains("Data") || !doc["Data"].is_object()) continue;
        const json& data = doc["Data"];
        auto profile = data.find("profile");
        if (profile == data.end() || !profile->is_object()) continue;
        if (auto value = profile->find("Value"); value != profile->end() && value->is_string())
            generation.profile = value->get<std::string>();
        if (auto when = profile->find("LastUpdated"); when != profile->end() && when->is_string())
            generation.lastUpdated = when->get<std::string>();
    }
    return out;
}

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
        if (key.empty() || key.front() == '!' || key.front() == ' ' || key.back() == ' ') {
            answers_.push_back(Fail(std::move(callbacks), MakeError(backend_error::kInvalidParams, "InvalidParams",
                                                                    "bad key '" + key + "'")));
            return;
        }
        if (!value)
            next.data.erase(key);
        else
            next.data.insert_or_assign(key, UserDataRecord{*value, now, "Private"});
    }
    ++next.dataVersion;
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
    due.swap(answers_);
    for (auto& answer : due) answer();
}

}  // namespace engine
