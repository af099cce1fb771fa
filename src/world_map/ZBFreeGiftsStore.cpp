#include "world_map/ZBFreeGiftsStore.h"

#include "engine/core/Log.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBFreeGiftsStore);

void ZBFreeGiftsStore::ClaimGift() {
    onGiftClaimed.Invoke();
    // No store grants chests yet, so the building never holds one to give.
    engine::Log::Warning("[ZBFreeGiftsStore] no chest assigned to the free gift", this);
}
