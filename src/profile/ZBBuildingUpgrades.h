#pragma once

#include <cstdint>
#include <vector>

#include "profile/ProfileFwd.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

struct ZBUpgradeProgress;

// The map's upgrade buildings and free gift as the profile keeps them. A building exists once
// its own upgrade card has an entry at level 0 or above; its level-ups cost coins and may wait
// on the device clock; its item upgrades cost shards. Every change is one transaction on the
// current profile whose commit saves the holdings and the timer stamps together, so a refused
// commit changes nothing and a retry does it once.
namespace ZBBuildingUpgrades {

enum class Refusal {
    None,
    NoProfile,
    Locked,          // the building does not exist yet
    AtMax,           // no next level
    Running,         // a wait runs already
    Pending,         // a finished wait waits for its claim
    NotRunning,      // nothing to finish or claim
    NotEnoughCoins,
    NotEnoughShards,
    NotEnoughGems,
};

// What a building's (or an item's) upgrade shows, read from the profile at one instant.
struct Status {
    bool exists = false;  // an entry at level 0 or above
    int level = -1;
    int levelCount = 0;
    bool running = false;
    bool pending = false;
    int targetLevel = -1;
    int64_t waitMillis = 0;  // the running wait's length
    int64_t leftMillis = 0;  // within [0, waitMillis]
    int nextCoins = -1;      // -1 at the last level
    int nextShards = 0;
    int shards = 0;

    bool AtMax() const { return level + 1 >= levelCount; }
};

Status Read(const ZBPlayerProfile& profile, const ZBUpgradeData& card, int64_t nowMillis);
// The wait left, never below zero; a clock set back before the start reads the whole wait.
int64_t LeftMillis(const ZBUpgradeProgress& entry, int64_t nowMillis);

// The building appears at level 0 (nothing when it exists). Saves.
bool Reveal(const ZBUpgradeData& buildingCard);

// The building's own level-up: takes the next level's coins and applies the level, or starts
// its wait from now, in one commit.
Refusal StartWithCoins(const ZBUpgradeData& buildingCard, int64_t nowMillis);
// An item upgrade of a building: its shards, through the profile's card level-up.
Refusal StartWithShards(const ZBUpgradeData& itemCard);

// Gems to end a wait now: the card's skip cost of the target level, in proportion to the wait
// left, rounded up, at least 1; 0 when nothing runs.
int32_t GemsToFinish(const ZBUpgradeData& card, const ZBUpgradeProgress& entry, int64_t nowMillis);
// Takes the gems and gives the target level, in one commit. The price is the one the player
// confirmed: a wait that ended meanwhile is refused (NotRunning) and costs nothing.
Refusal FinishWithGems(const ZBUpgradeData& card, int32_t gems, int64_t nowMillis);
// A wait that has run out, on a card whose level waits for the player: marks it pending, or
// applies its level. Returns true when it ended one.
bool EndIfDue(const ZBUpgradeData& card, int64_t nowMillis);
// The pending level becomes the level.
Refusal Claim(const ZBUpgradeData& card);

}  // namespace ZBBuildingUpgrades

// The free gift: a chest every interval, counted from the inventory's last claim stamp.
namespace ZBFreeGift {

constexpr int64_t kIntervalMillis = 14'400'000;  // 4 hours

struct Status {
    bool canClaim = false;
    float percentProgress = 0.0f;  // 0..1
    int64_t leftMillis = 0;        // within [0, kIntervalMillis]
};

// A stamp of 0 (never claimed) counts as claimed now: the first gift waits one interval. A
// clock set back before the stamp reads the whole interval.
Status Read(const ZBPlayerProfile& profile, int64_t nowMillis);
// Starts the first interval on a profile that never claimed. Saves when it changes the stamp.
void StartClock(ZBPlayerProfile& profile, int64_t nowMillis);
// Gives the rolled rewards and moves the stamp to now in one commit; refused while not due.
bool Claim(const ZBStorePurchaseDefinition& chest, const std::vector<ZBChestReward>& rewards, int64_t nowMillis);

}  // namespace ZBFreeGift
