/*
 * Reveals a list of coins one at a time on the level's step clock. Awake fills an empty list from
 * the children, Init and Restart hide the coins and rewind the cursor, and once ActiveCoins opens
 * the gate, FixedTick adds up step time and shows the next coin when the delay is exceeded.
 */
#include "level_objects/ZBCoinTrails.h"

#include <vector>

#include "core/ZBStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "level_objects/ZBCollectibleInGameCoin.h"
#include "pawns/ZBTarget.h"

ZB_REGISTER_COMPONENT(ZBCoinTrails);
ZB_REGISTER_METHOD(ZBCoinTrails, ActiveCoins);

namespace {

engine::GameObject* CoinObject(const engine::Ref<ZBTarget>& coin) {
    const ZBTarget* target = coin.Get();
    const ZBCollectibleInGameCoin* collectible = target ? target->gameCoin.Get() : nullptr;
    return collectible ? collectible->gameObject() : nullptr;
}

}  // namespace

void ZBCoinTrails::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, isActive);
    ZB_FIELD(v, delayActiveCoins);
    ZB_FIELD(v, coins);
    ZB_FIELD(v, coinsInit);
}

void ZBCoinTrails::Awake() {
    // A trail written without its list (or built in code) takes its children's coins.
    if (coins.empty()) GatherCoins();
}

// Replaces the whole list, so a repeated call leaves no duplicates.
void ZBCoinTrails::GatherCoins() {
    std::vector<ZBTarget*> found;
    GetComponentsInChildren(found, true);
    coins.assign(found.begin(), found.end());
}

void ZBCoinTrails::Init() {
    coinsInit = true;
    Restart();
}

void ZBCoinTrails::Restart() {
    isActive = false;
    currDelayTime = 0.0f;
    idxCoin = 0;
    for (const auto& coin : coins)
        if (engine::GameObject* go = CoinObject(coin)) go->SetActive(false);
}

void ZBCoinTrails::FixedTick(ZBStep& step) {
    if (!isActive || idxCoin >= static_cast<int>(coins.size())) return;
    currDelayTime += step.deltaTime;
    // The delay must be exceeded, not just reached: with a delay of 1.0 and steps of 0.25, the
    // coin shows on the fifth step. The first coin waits as well.
    if (currDelayTime <= delayActiveCoins) return;
    currDelayTime = 0.0f;
    if (engine::GameObject* go = CoinObject(coins[static_cast<size_t>(idxCoin)])) go->SetActive(true);
    // An entry with no coin object still uses up its turn, leaving a gap in the rhythm.
    idxCoin += 1;
}
