// The tile queries that reach the tile group and the ground.
#include "board/ZBGround.h"
#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"

ZBTileGroup* ZBTile::ParentGroup() {
    if (!parentGroup) parentGroup = GetComponentInParent<ZBTileGroup>(true);
    return parentGroup.Get();
}

ZBGround* ZBTile::GetGround() {
    if (actualGround) return actualGround.Get();
    engine::GameObject* groundObject = nullptr;
    if (ZBTileGroup* group = ParentGroup())
        groundObject = group->ground.Get();
    else
        groundObject = ground.Get();
    // An empty result is searched again next time: the ground may be built later.
    if (groundObject) actualGround = groundObject->GetComponentInChildren<ZBGround>(true);
    return actualGround.Get();
}
