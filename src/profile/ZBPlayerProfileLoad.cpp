/*
 * Takes a freshly loaded profile to the state the game plays with: unusable entries go, old save
 * versions move forward, and the map's lists are filled before the pawns read from it.
 * OnLoginSucced runs these steps in a fixed order. Its version step can swap in the default
 * profile and return early, in which case the later steps are not run on this object.
 */
#include <algorithm>

#include "core/ZBDebug.h"
#include "core/ZBBuildDetails.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerDefaults.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"

namespace {

ZBDebug Debug() { return ZBDebug::New("ZBPlayerProfile"); }

}  // namespace

void ZBPlayerProfile::Validate() {
    if (!questInventory) questInventory.emplace();
    // Counts down so that an erase shifts only entries already checked: of three, erasing index 1
    // moves the old index 2 there, and the loop goes on at 0.
    for (size_t i = upgrades.size(); i-- > 0;) {
        if (upgrades[i].IsValid()) continue;
        Debug().Error("Removing invalid upgrade");
        upgrades.erase(upgrades.begin() + static_cast<std::ptrdiff_t>(i));
    }
    inventory.Validate();
}

void ZBPlayerProfile::MigrateFrom0To1() {
    Debug().Log("Found old data, migrating from 0 to 1");
    saveVersion = 1;
}

void ZBPlayerProfile::RefreshUpgrades() {
    std::erase_if(upgrades, [](const ZBUpgradeProgress& entry) { return !entry.IsValid(); });
}

void ZBPlayerProfile::OnLoginSucced() {
    Validate();
    inventory.Validate();
    ZBPlayerDefaults::ApplyDefaultsToProfile(*this);
    RefreshLevelsProgress();
    const int32_t build = ZBBuildDetails::GetBuildVersionNumber();

    // A version of 0 or less becomes 1 here and so enters the next step in the same call.
    if (saveVersion <= 0) MigrateFrom0To1();
    if (saveVersion == 1) {
        hardReset = true;
        for (const ZBPlayerLevelProgression& level : levelsProgress) {
            if (!level.completed || level.unlockedInMenu) continue;
            // Progress the map never showed: the player starts again from the defaults.
            hardReset = false;
            saveVersion = kCurrentSaveVersion;
            ZBGameAccountsManager* accounts = ZBGameAccountsManager::Get();
            if (!accounts) return;
            accounts->KeepDocumentBeforeReset();
            accounts->LoadDefaultProfile();  // this profile is replaced and no longer used
            if (ZBPlayerProfile* current = ZBGameAccountsManager::GetCurrentPlayerProfile();
                current && current != this) {
                current->hardReset = true;
                current->saveVersion = kCurrentSaveVersion;
            }
            return;
        }
        saveVersion = kCurrentSaveVersion;
    }

    // Keeps the highest build seen; a load by an older build does not lower it.
    buildVersion = std::max(buildVersion, build);
    RefreshUpgrades();
    ValidateUpgrades();
    EnsureChestInMapProgressExistance();
    EnsureStatueInMapProgressExistance();
    EnsureBonus3DInMapProgressExistance();
    EnsureBarrierInMapProgressExistance();
    // Needs the chest entries built above, because it walks them to set newChest.
    RefreshChestInMapProgress();
    StartPlayTimer();
    EnsureAccountLevelDataExistance();
    // From here on the pawns take their stats from this profile's cards.
    InstallPawnUpgradesSource(this);
}
