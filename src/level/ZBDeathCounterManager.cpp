#include "level/ZBDeathCounterManager.h"

#include "board/ZBGround.h"
#include "board/ZBTileGroup.h"

ZB_REGISTER_COMPONENT(ZBDeathCounterManager);

void ZBDeathCounterManager::CreateCounter(ZBTileGroup* tileGroup, ZBGround* ground, DeathCounterType type,
                                          const engine::Vector3& direction) {
    requests.push_back({tileGroup, ground, type, direction});
}
