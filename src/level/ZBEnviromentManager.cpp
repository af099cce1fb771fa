#include "level/ZBEnviromentManager.h"

ZB_REGISTER_COMPONENT(ZBEnviromentManager);
ZB_REGISTER_METHOD(ZBEnviromentManager, OnQuickRoundEnded);

engine::Vector3 ZBEnviromentManager::worldCenter() const {
    const engine::Transform* point = refWorldPoint.Get();
    return point ? point->position() : engine::Vector3::zero;
}
