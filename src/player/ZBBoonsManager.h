#pragma once

#include <cstdint>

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

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, totalPawnsReinforcements); }

    void Init(ZBGameManager* gm);
    void Restart();
    void Tick(float deltaTime);
    bool CanUseBoon(BoonsType type) const;

private:
    ZBGameManager* gameManager_ = nullptr;  // the level root owns this manager and outlives it
};
