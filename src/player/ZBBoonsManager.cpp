#include "player/ZBBoonsManager.h"

#include <algorithm>

#include "engine/serialize/Register.h"

#include "level/ZBGameManager.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"

ZB_REGISTER_COMPONENT(ZBBoonsManager);

void ZBBoonsManager::Init(ZBGameManager* gm) {
    gameManager_ = gm;
    visibilityHints = true;
    amountHints = 0;
    // The round's end and StartRun read the level's record without creating it: it is made here.
    const ScriptableLevelData* level = gm ? gm->currentLevelData.Get() : nullptr;
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    if (level && profile) profile->GetLevelProgress(level->levelId, true);
    // No hint points (a stand-in), so none is revealed whatever the record saved.
    currentHint = 0;
    levelIdx = -1;
}

void ZBBoonsManager::DesactiveBoon(BoonsType type) {
    if (auto it = std::find(boonInQueue.begin(), boonInQueue.end(), type); it != boonInQueue.end()) boonInQueue.erase(it);
}

void ZBBoonsManager::Restart() {
    justUsedBoon = false;
    justUsedBoonFlag = false;
}

void ZBBoonsManager::Tick(float /*deltaTime*/) {
    if (justUsedBoonFlag) {
        if (justUsedBoon) {
            justUsedBoon = false;
            justUsedBoonFlag = false;
        } else {
            justUsedBoon = true;
        }
    }
    // Hint points and queued thunderbolts and reinforcements tick here once they exist.
}

bool ZBBoonsManager::CanUseBoon(BoonsType type) const {
    switch (type) {
        case BoonsType::thunderbolt:
        case BoonsType::reinforcements: return true;
        // Needs a hint boon in the inventory, which the stand-in profile does not hold.
        case BoonsType::hint: return false;
        default: return false;
    }
}
