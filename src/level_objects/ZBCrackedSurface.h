#pragma once

#include "board/BoardFwd.h"
#include "level_objects/LevelObjectsFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/PawnsFwd.h"
#include "core/ZBStepLevel.h"

namespace engine {
class Transform;
}

// A cracked floor laid over a gap block, or a cracked wall. Every round start closes the gap
// under a floor so pawns walk over it; an explosion opens it again and hides the cracked art.
class ZBCrackedSurface : public engine::Script {
    ZB_TYPE(ZBCrackedSurface, engine::Script)
public:
    bool isWall = false;  // a wall has no gap block
    engine::Ref<ZBTileGroup> gapTile;
    engine::Ref<ZBTarget> target;  // taken from the object when unset
    engine::Ref<engine::Transform> graphicParent;

    void Fields(engine::FieldVisitor& v) override;
    ZBStepLevel* stepLevel = nullptr;  // the level root's step calls, handed over by the registry
    ZBBoardLevel* board = nullptr;     // the board of its level, handed over by the registry

    // Every round start (the registry's Restart).
    void Init();
    // From the surface's own target, while that target is alive.
    void Explode(ZBTarget* sender);
};
