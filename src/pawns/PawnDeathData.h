#pragma once

#include <cstdint>

#include "board/BoardFwd.h"
#include "engine/core/Object.h"
#include "pawns/PawnsFwd.h"
#include "pawns/ZBDamageTypes.h"

namespace engine {
class GameObject;
}

// Which kind of marker a death leaves on the board; stored as its number.
enum class DeathCounterType : int32_t { Other = 0, DangerZone = 1, Trap = 2, Fall = 3 };

// A pawn's death as the round recount hands it to the death counters: copied by value, so
// the counters keep it after the pawn is back in its pool and reused.
struct PawnDeathData {
    engine::Ref<ZBPawn> pawn;
    ZBDamageType damageType = ZBDamageType::Normal;
    ZBDamageFrom senderClass = ZBDamageFrom::Undefined;
    engine::Ref<engine::GameObject> killerObject;
    engine::Ref<ZBTarget> killerTargetComp;
    DeathCounterType deathCounterType = DeathCounterType::Other;
    // Where it stood; a fall overwrites both with the ground found below it.
    engine::Ref<ZBGround> groundOfDeath;
    engine::Ref<ZBTileGroup> tileGroupOfDeath;
};
