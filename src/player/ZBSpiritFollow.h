#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"

// The spell effect that flies from the camera to a special pawn and vanishes on arrival.
// Presentation only: it reads the pawn's position and writes nothing of the game.
class ZBSpiritFollow : public engine::Script {
    ZB_TYPE(ZBSpiritFollow, engine::Script)
public:
    engine::Ref<ZBPawn> pawnToFollow;

    // Right after the spell manager made the effect at the camera.
    void InitFollow(ZBPawn* followPawn);
    void Update() override;

    // Positions read as vectors from the origin: the direction turns and the length blends.
    static engine::Vector3 Slerp(const engine::Vector3& a, const engine::Vector3& b, float t);
};
