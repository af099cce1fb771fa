#include "level/ZBDeathCounterItem.h"

ZB_REGISTER_COMPONENT(ZBDeathCounterItem);

void ZBDeathCounterItem::Init() {
    // Its marker comes with the level's death counters.
}

void ZBDeathCounterItem::Tick() {
    // Its marker comes with the level's death counters.
}
