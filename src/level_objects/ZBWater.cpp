#include "level_objects/ZBWater.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBWater);

void ZBWater::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, topWater);
    ZB_FIELD(v, waterCollider);
}

engine::Transform* ZBWater::GetTopWaterTransform() const {
    if (engine::Transform* top = topWater.Get()) return top;
    if (engine::Collider* collider = waterCollider.Get()) return collider->transform();
    return nullptr;
}
