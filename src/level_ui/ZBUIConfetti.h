#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// Falling confetti: each child bit drops, sways and spins, and comes back in at the top once
// it has left the bottom. On unscaled time, so a slowed game does not freeze the celebration.
class ZBUIConfetti : public engine::Script {
    ZB_TYPE(ZBUIConfetti, engine::Script)
public:
    float fallSpeed = 420.0f;  // canvas units a second, varied per bit
    float sway = 40.0f;        // canvas units either side
    float spinSpeed = 220.0f;  // degrees a second, varied per bit

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

    // Moves every bit by that much time; Update calls it with the frame's unscaled time.
    void Advance(float seconds);

private:
    struct Bit {
        engine::Vector2 start;
        float phase = 0.0f;
        float speed = 1.0f;
    };
    std::vector<Bit> bits_;
    float clock_ = 0.0f;
};
