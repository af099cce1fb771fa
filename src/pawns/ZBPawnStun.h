#pragma once

#include "core/CoreFwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class GameObject;
}

// A pawn's stun: held where its body is drawn while its focus comes back and a bar fills.
class ZBPawnStun : public engine::Script {
    ZB_TYPE(ZBPawnStun, engine::Script)
public:
    float stunBase = 2.0f;  // seconds of focus; carries over and grows from one stun to the next
    engine::Ref<engine::GameObject> slider;  // the stun bar
    float sliderFill = 0.0f;  // the bar's fill, 0..1
    float currStumTime = 0.0f;
    float focusRegenPerSecond = 1.0f;
    float maxFocus = 10.0f;
    bool inStun = false;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBPawn* owner);
    void ApplyStun(float stunAmount, ZBPawn* pawn);
    void FixedTick(ZBPawn& pawn, ZBStep& step);
    bool IsStunned() const { return inStun; }
};
