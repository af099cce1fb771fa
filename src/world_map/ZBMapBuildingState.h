#pragma once

#include <cstdint>

// How a map building's store stands; the map chooses it, the looks present it.
enum class StoreStatus : int32_t {
    active = 0,
    desactive = 1,
    footPrint = 2,
    waitingByAppearStore = 3,
    storeIsVisible = 4,
    doingAppearAnim = 5,
};

// What a map building shows the player: not there yet, a wait running (an upgrade being
// built, the next gift coming), nothing waiting, or something to collect.
enum class ZBMapBuildingState : int32_t { Locked = 0, Building = 1, Ready = 2, Claim = 3 };
