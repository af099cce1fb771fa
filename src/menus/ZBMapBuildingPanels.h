#pragma once

#include <cstdint>
#include <string>

#include "profile/ProfileFwd.h"
#include "profile/map/ZBMapBuildings.h"

class ZBMap3DLevel;
struct ZBConditionsGroup;

// What a map building's floating info panel shows, read from the profile at one instant. The
// panel component turns it into texts; a panel drawn from it never writes the profile.
struct ZBMapPanelView {
    enum class Kind : int32_t { Level, Barrier, Statue, Chest, Bridge };
    // The chest panel's own four states.
    enum class ChestState : int32_t { Locked = 0, ShowTimer = 1, CanClaim = 2, Claimed = 3 };

    Kind kind = Kind::Level;
    ZBBuildingPhase phase = ZBBuildingPhase::Locked;
    bool lockSection = false;    // why it is closed, or the price to build
    bool timerSection = false;   // a wait with its bar
    bool builtSection = false;   // a statue's store, a bridge's bolts
    bool buildSection = false;   // a statue's build in progress
    bool skipButton = false;     // gems to end the wait
    bool claimButton = false;    // a chest to take
    bool upgradeButton = false;  // a statue's next level
    bool collectButton = false;
    bool playButton = false;     // a level's Play
    int32_t lockLevel = -1;      // the level its condition names (for "unlock at level {0}"), -1 when none
    int64_t secondsLeft = 0;
    float fill = 0.0f;           // the timer's, or the store's
    int32_t skipPrice = 0;       // gems
    int32_t buildPrice = 0;      // coins: a statue's next level, a bridge's build
    int32_t stored = 0;
    int32_t storage = 0;
    int32_t bolts = 0;           // a bridge's minigame
    ChestState chestState = ChestState::Locked;
    // A level's panel: stars won, and spell cards (1 empty card when none is required).
    int32_t stars = 0;
    int32_t levelNumber = 0;
    int32_t spellCards = 0;
    int32_t lockedCards = 0;
};

// The panels' reading of each building. Static: each takes the profile and the clock's now.
class ZBMapBuildingPanels {
public:
    static ZBMapPanelView Level(ZBPlayerProfile& profile, const ScriptableLevelData& level);
    static ZBMapPanelView Barrier(ZBPlayerProfile& profile, const ScriptableBarrierData& barrier, int64_t now);
    static ZBMapPanelView Statue(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now);
    static ZBMapPanelView Chest(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest, int64_t now);
    static ZBMapPanelView Bridge(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge, int64_t now);

    // The first condition that names a level: its level's idx, or -1.
    static int32_t LockLevel(const ZBConditionsGroup& group);
};
