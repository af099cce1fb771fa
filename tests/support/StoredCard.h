#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace zbtest {

// One card's level and shards and the purse, as a saved profile document holds them (-9 where
// the document has none).
struct StoredCard {
    int level = -9, shards = -9, coins = -9, gems = -9;
    bool operator==(const StoredCard&) const = default;

    static StoredCard Of(const std::string& profileJson, const std::string& card) {
        StoredCard held;
        const nlohmann::json profile = nlohmann::json::parse(profileJson);
        for (const nlohmann::json& entry : profile["upgrades"])
            if (entry["upgradeData"] == card) {
                held.level = entry["currentLevel"];
                held.shards = entry["shards"];
            }
        for (const nlohmann::json& c : profile["inventory"]["currencies"]) {
            if (c["type"] == "Coins") held.coins = c["amount"];
            if (c["type"] == "Gems") held.gems = c["amount"];
        }
        return held;
    }
};

}  // namespace zbtest
