#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "profile/ProfileFwd.h"
#include "profile/economy/RealLifeTimerClient.h"

class ZBPlayerProfile;
struct ZBUpgradeProgress;

// The main menu's clock for timed card levels: one real-time timer per running wait, rebuilt
// from the saved start times when the menu starts, so a wait that ended while the game was
// closed ends on the first tick. Levels never tick it; their waits go on on the device clock.
class ZBUpgradesTimersController : public engine::Script {
    ZB_TYPE(ZBUpgradesTimersController, engine::Script)
public:
    // Kept parallel, entry for entry.
    std::vector<const ZBUpgradeData*> timedUpgradesDataInProgress;
    std::vector<RealLifeTimerClient> timersPerUpgrades;
    ZBPlayerProfile* currPlayer = nullptr;

    // The main menu's controller while one is enabled, else null.
    static ZBUpgradesTimersController* Current();

    // Takes the profile (the current one when none is given) and a timer per running wait,
    // then ticks once.
    void Init(ZBPlayerProfile* profile = nullptr);
    void AddNewTimer(const ZBUpgradeProgress& newUpgrProgress);
    // Ends every wait that is due, in order, and drops its timer.
    void TickTimers();
    void Tick() { TickTimers(); }
    RealLifeTimerClient* TryGetTimerForUpgrade(const ZBUpgradeData* upgrade);
    // A gem skip or a scripted action: ends the card's wait now.
    void ForceToEndTimedUpgrade(const ZBUpgradeData* upgrade, bool forceEndPendingUpgrade);

    void OnEnable() override;
    void OnDisable() override;
    // No menu controller drives it yet, so it ticks itself each frame.
    void Update() override { TickTimers(); }
};
