#pragma once

#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/UiEvent.h"

// The free-gift building of the world map: whether its gift can be claimed and how far the
// next one is. The map drives these fields; the collect widget reads them.
class ZBFreeGiftsStore : public engine::Script {
    ZB_TYPE(ZBFreeGiftsStore, engine::Script)
public:
    bool canClaim = false;
    float percentProgress = 0.0f;  // 0..1 towards the next gift
    float secondsLeft = 0.0f;
    // Raised by every claim, before the chest is given.
    engine::ui::UiEvent<> onGiftClaimed;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, canClaim);
        ZB_FIELD(v, percentProgress);
        ZB_FIELD(v, secondsLeft);
    }

    void ClaimGift();
};
