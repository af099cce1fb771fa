// The local backend's player files: reading, writing and the kept generations (the requests are
// LocalBackend.cpp). Apart because the JSON and filesystem templates are most of its compile.
#include "engine/services/LocalBackend.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/LocalBackendError.h"

namespace engine {
namespace {

using local_backend::MakeError;

using json = nlohmann::json;
namespace fs = std::filesystem;

}  // namespace

std::string LocalBackend::PlayerPath(const std::string& playerId) const {
    return (fs::path(folder_) / "players" / (playerId + ".json")).string();
}

// There are three outcomes. No file returns true with exists false and player untouched; a file
// that fails a check returns false with exists true and error filled; a good file returns true and
// replaces player whole.
bool LocalBackend::Load(const std::string& playerId, Player& player, bool& exists, BackendError& error) const {
    const std::string path = PlayerPath(playerId);
    std::error_code ec;
    exists = fs::exists(path, ec);
    if (!exists) return true;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value, which the check below turns
    // into an error; an empty file ends up there too.
    const json doc = json::parse(text.str(), nullptr, false);
    auto broken = [&](const std::string& what) {
        error = MakeError(backend_error::kSaveFileUnreadable, "SaveFileUnreadable", path + ": " + what);
        return false;
    };
    if (!in || doc.is_discarded() || !doc.is_object()) return broken("not a player record");
    // PlayFabId may be missing, and it is not compared with playerId; only a wrong type is
    // refused.
    if (auto id = doc.find("PlayFabId"); id != doc.end() && !id->is_string())
        return broken("PlayFabId: expected a string");
    auto version = doc.find("DataVersion");
    // Only whole numbers from zero up pass: 3 is accepted, -1 and 3.0 are not.
    if (version == doc.end() || !version->is_number_unsigned()) return broken("DataVersion: expected a number");
    auto data = doc.find("Data");
    if (data == doc.end() || !data->is_object()) return broken("Data: expected an object");
    // Filled apart from player, so a bad record halfway through leaves the caller's copy as it
    // was.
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
            // A missing LastUpdated or Permission is allowed and keeps the UserDataRecord default.
            if (field == record.end()) continue;
            if (!field->is_string()) return broken("Data." + it.key() + "." + name + ": expected a string");
            *into = field->get<std::string>();
        }
        loaded.data.emplace(it.key(), std::move(out));
    }
    player = std::move(loaded);
    return true;
}

// Writes the whole player, not just the changed keys, in the form Load accepts; error is set only
// on failure.
bool LocalBackend::Store(const std::string& playerId, const Player& player, BackendError& error) const {
    // Starts as an object because a default json is null: a player without data would otherwise be
    // written with a null Data, which Load refuses.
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

// Copies the current file byte for byte under the name of player_.dataVersion, so it has to run
// while that is still the version on disk and before Store replaces the file. A failure is only
// logged; the caller gets no result.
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
    // The list is newest first and includes the copy just made, so everything from index 5 on is
    // surplus: of 12, 11, 10, 9, 8 and 7, version 7 goes.
    std::vector<Generation> kept = Generations();
    for (size_t i = kKeptGenerations; i < kept.size(); ++i) fs::remove(kept[i].path, ec);
}

std::vector<LocalBackend::Generation> LocalBackend::Generations() const {
    std::vector<Generation> out;
    // Without an id the path would be the generations folder itself, which holds the folders of
    // all players.
    if (playerId_.empty()) return out;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(GenerationsFolder(), ec)) {
        // Nine digits at most keep the number within uint32_t, 999999999 being below 4294967295,
        // and digits alone keep stoul from throwing.
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".json" || stem.empty() || stem.size() > 9 ||
            stem.find_first_not_of("0123456789") != std::string::npos)
            continue;
        Generation generation;
        generation.dataVersion = static_cast<uint32_t>(std::stoul(stem));
        generation.path = entry.path().string();
        out.push_back(std::move(generation));
    }
    // Sorted as numbers, since as text 9 would come ahead of 10.
    std::sort(out.begin(), out.end(),
              [](const Generation& a, const Generation& b) { return a.dataVersion > b.dataVersion; });
    for (Generation& generation : out) {
        std::ifstream in(generation.path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A copy that cannot be parsed or has no profile stays in the list with its version and
        // path but empty strings, and still counts towards the kept five.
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

}  // namespace engine
