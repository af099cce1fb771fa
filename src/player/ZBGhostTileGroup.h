#pragma once

#include "board/BoardFwd.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

// A pooled stand-in shown in place of a tile group hidden during play. Hiding and showing
// the group re-bakes its neighbouring groups so their faces follow.
class ZBGhostTileGroup : public engine::Script {
    ZB_TYPE(ZBGhostTileGroup, engine::Script)
public:
    int ghostIdx = -1;  // slot in the player manager's pool; -1 while free
    engine::Ref<ZBTileGroup> originalTileGroup;

    void Fields(engine::FieldVisitor& v) override;

    void Init(int inIdx, ZBTileGroup* tileGroup);
    void ActivateGhost();
    void RestoreTileGroup();
};
