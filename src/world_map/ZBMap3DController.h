#pragma once

// The world map's controller. So far only the flag the profile raises when a level unlocks,
// so the map plays its unlock sequence when it next opens.
class ZBMap3DController {
public:
    static inline bool hasPendingLevelSecuence = false;
};
