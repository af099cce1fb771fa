#pragma once

#include <cstdint>
#include <string_view>

// The run hash's descriptions the game pushes, each with its indent, fixed at build time: a push
// by one of these is a store, where a push by text looks its key up in the chain. Every chain
// knows them under the same indices, and a push by the same text and indent gives the same block.
// A key's text and indent are its block's hash: an entry here never changes what is recorded.
struct HashKey {
    uint32_t index = 0;
};

namespace hash_keys {

struct Entry {
    std::string_view text;
    int32_t indent = 0;
};

inline constexpr Entry kTable[] = {
    // A step's record (ZBPlayReport::PushStep).
    {"step", 0}, {"state", 1}, {"rng", 1}, {"atGoal", 1}, {"dead", 1}, {"pawn", 1}, {"x", 2}, {"y", 2},
    {"z", 2}, {"dead", 2}, {"rx", 2}, {"ry", 2}, {"rz", 2}, {"rw", 2}, {"hazard", 1}, {"body", 1},
    {"snowBall", 1}, {"block", 1}, {"ground", 1}, {"enemy", 1}, {"linearTrap", 1}, {"movementHazard", 1},
    {"harpy", 1}, {"trap", 1}, {"area", 1}, {"counted", 2}, {"played", 2}, {"coolDown", 2},
    {"reactive", 1}, {"camp", 1}, {"room", 2}, {"grounds", 1}, {"digest", 2}, {"shark", 1},
    {"eating", 2}, {"sequence", 2}, {"rigidbody", 1}, {"puzzle", 1}, {"projectiles", 1},
    // A command the step applied (ZBCommand::Fold).
    {"command", 1}, {"press", 2}, {"pawn", 2}, {"slot", 2}, {"object", 2}, {"pushed", 2}, {"choose", 2},
    {"kind", 2}, {"boon", 2}, {"alsoStruck", 2},
    // The step's events (ZBStepEvents::Fold).
    {"pawnHits", 1}, {"amount", 2}, {"sounds", 1}, {"voice", 2}, {"shakes", 1}, {"cameraFocuses", 1},
    {"looks", 1}, {"look", 2}, {"scorePopups", 1}, {"score", 2}, {"quests", 1}, {"analytics", 1},
    {"reselects", 1}, {"pawnType", 2}, {"hitPauses", 1}, {"cardPresses", 1}, {"medals", 1}, {"medal", 2},
    // The enemies' own records.
    {"ghost", 2}, {"frozen", 2}, {"visible", 2}, {"x", 3}, {"y", 3}, {"z", 3}, {"spook", 2},
    {"spookInstant", 2},
};

inline constexpr uint32_t kCount = static_cast<uint32_t>(sizeof kTable / sizeof kTable[0]);

// The key of a text and indent in the table; one that is not there does not compile.
consteval HashKey Of(std::string_view text, int32_t indent) {
    for (uint32_t i = 0; i < kCount; ++i)
        if (kTable[i].text == text && kTable[i].indent == indent) return HashKey{i};
    throw "not a known hash key: add it to hash_keys::kTable";
}

// Each text and indent once, so a text push finds one key.
consteval bool Unique() {
    for (uint32_t i = 0; i < kCount; ++i)
        for (uint32_t j = i + 1; j < kCount; ++j)
            if (kTable[i].text == kTable[j].text && kTable[i].indent == kTable[j].indent) return false;
    return true;
}
static_assert(Unique(), "a hash key is listed twice");

}  // namespace hash_keys
