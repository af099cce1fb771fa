#pragma once

#include "pawns/PawnsFwd.h"

// Told of every pawn a spawner releases, after the pawn is placed and initialised. The pawn
// manager adds itself to every team-0 spawner.
class iSpawnerCallbackReceiver {
public:
    virtual ~iSpawnerCallbackReceiver() = default;
    virtual void OnSpawnedPawn(ZBPawn* pawn) = 0;
};
