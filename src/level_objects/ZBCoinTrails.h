#pragma once

#include <vector>

#include "core/CoreFwd.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// A row of coins kept hidden until the trail is switched on (by the level's event lists), then
// shown one at a time, delayActiveCoins apart.
class ZBCoinTrails : public engine::Script {
    ZB_TYPE(ZBCoinTrails, engine::Script)
public:
    bool isActive = false;
    float delayActiveCoins = 1.0f;             // seconds between two coins
    std::vector<engine::Ref<ZBTarget>> coins;  // in child order; each links its collectible as gameCoin
    bool coinsInit = false;
    float currDelayTime = 0.0f;
    int idxCoin = 0;

    void Fields(engine::FieldVisitor& v) override;

    void Init();
    void Restart();
    void FixedTick(ZBStep& step);
    void ActiveCoins() { isActive = true; }
    // Editor hook (the game has no editor): until Init has run, the list follows the children.
    void OnValidate() {
        if (!coinsInit) GatherCoins();
    }

protected:
    void Awake() override;

private:
    void GatherCoins();
};
