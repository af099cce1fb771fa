#pragma once

#include <cstdint>

// What a tap on a map building asks of the menu. The building has done its own part (a
// collection is already paid); the menu opens what the answer names.
enum class ZBMapTapAction : int32_t {
    None = 0,
    ShowPanel,            // the building's info panel
    Collected,            // a statue's store paid out
    AtMaximum,            // a collection met the currency's maximum: the max-gold popup
    BuildConfirm,         // the build confirmation, at the building's coin price
    LockNotice,           // the lock popup: what opens the building
    ClaimChest,           // the open-chest sequence
    OpenMinigame,         // a built bridge's minigame window
    OtherBridgeBuilding,  // another bridge is under construction: its gem offer
};

struct ZBMapTap {
    ZBMapTapAction action = ZBMapTapAction::None;
    int32_t amount = 0;  // coins collected, or the build's price
};
