#include "pawns/ZBPawn.h"

#include "engine/core/GameObject.h"

ZB_REGISTER_COMPONENT(ZBPawn);

bool ZBPawn::IsActiveAndAlive() const { return !dead && gameObject() && gameObject()->activeInHierarchy(); }
