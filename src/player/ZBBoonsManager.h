#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "level/LevelFwd.h"
#include "player/BoonsType.h"


// The player's one-off powers in a level. A stand-in (docs/STAND-INS.md): it makes sure the
// level's progress record exists and keeps the used-boon pulse.
class ZBBoonsManager : public engine::Script {
    ZB_TYPE(ZBBoonsManager, engine::Script)
public:
    int amountHints = 0;
    int currentHint = 0;  // revealed hint points
    int levelIdx = -1;    // -1: not a main level
    bool visibilityHints = true;
    int totalPawnsReinforcements = 1;
    bool justUsedBoon = false;      // true during the one tick after a boon was spent
    bool justUsedBoonFlag = false;  // set in the tick a boon was spent
    BoonsType lastUsedBoonType = BoonsType::hint;
    bool waitToEndBoon = false;
    std::vector<BoonsType> boonInQueue;  // boons waiting for their tap, oldest first

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, totalPawnsReinforcements); }

    void Init(ZBGameManager* gm);
    void Restart();
    void Tick(float deltaTime);
    bool CanUseBoon(BoonsType type) const;
    // Stand-in: a boon is only queued and taken off again; nothing is highlighted or applied.
    void ActiveBoon(BoonsType type) { boonInQueue.push_back(type); }
    void DesactiveBoon(BoonsType type);
    void CleanBoons() { boonInQueue.clear(); }
    void ChangeVisibility() { visibilityHints = !visibilityHints; }

private:
    ZBGameManager* gameManager_ = nullptr;  // the level root owns this manager and outlives it
};
