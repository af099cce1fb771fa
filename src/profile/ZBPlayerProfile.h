#pragma once

#include <string_view>
#include <vector>

#include "engine/serialize/FieldVisitor.h"
#include "profile/ProfileFwd.h"
#include "profile/ZBPlayerLevelProgression.h"
#include "profile/ZBQuestInventory.h"

// The player's saved data: one object for the whole run, held by the accounts manager and
// uploaded as JSON under the backend's user data key "profile".
class ZBPlayerProfile {
public:
    std::vector<ZBPlayerLevelProgression> levelsProgress;
    ZBQuestInventory questInventory;
    int currentAccountLevel = 1;

    // Run time only, never saved.
    int pendingNormalStars = 0;  // stars won at the last level completion, for the map to show

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, levelsProgress);
        ZB_FIELD(v, questInventory);
        ZB_FIELD(v, currentAccountLevel);
    }

    // The current profile, or null (with an error) before the player's data is loaded.
    static ZBPlayerProfile* Get();

    // The level's record; with create, a missing one is added. The pointer is valid until
    // the next record is added. An empty id is no level: null, with an error.
    ZBPlayerLevelProgression* GetLevelProgress(std::string_view levelId, bool create);

    // Records a won round: best efficiency, completion and its time, and the stars, which
    // only ever rise (a rise is left in pendingNormalStars). Paying stars out as currency,
    // unlocking the next level and refreshing the map's chests wait for the inventory and the
    // level list's unlock conditions.
    void CompleteNormalLevel(const ScriptableLevelData& level, int starsWon, bool isSecondPool, float efficiency);

    // The upload happens one second later, in the accounts manager's tick; saves asked for
    // in the meantime go out together.
    void Save();
};
