#pragma once

#include <vector>

class ZBPresetStats;
class ZBStatsId;
class ZBUpgradeData;

// Where a pawn's upgrades come from: the player's profile, once ZBPlayerProfile::
// InstallPawnUpgradesSource points it there (null: no upgrades); tests install their own.
class iZBPawnUpgradesSource {
public:
    // The one the pawns read (ZBPawn::upgradesSource names the same pointer).
    static inline const iZBPawnUpgradesSource* installed = nullptr;

    virtual ~iZBPawnUpgradesSource() = default;
    virtual bool HasUpgradesForGivenPawn(const ZBPresetStats* preset) const = 0;
    // Every upgrade card that changes that stat of that preset, in the profile's order.
    virtual bool GetUpgradablesForPawnStatId(const ZBStatsId* stat, const ZBPresetStats* preset,
                                             std::vector<const ZBUpgradeData*>& upgrades) const = 0;
    // The saved level of the card; below 0 when it is not owned.
    virtual int GetUpgradeLevel(const ZBUpgradeData* upgrade) const = 0;
};
