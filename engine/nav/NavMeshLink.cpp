#include "engine/nav/NavMeshLink.h"

#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"

namespace engine {

Vector3 NavMeshLink::WorldStartPoint() const { return transform()->position() + transform()->rotation() * startPoint; }
Vector3 NavMeshLink::WorldEndPoint() const { return transform()->position() + transform()->rotation() * endPoint; }

void NavMeshLink::Fields(FieldVisitor& v) {
    v.Field("startPoint", startPoint);
    v.Field("endPoint", endPoint);
    v.Field("width", width);
    v.Field("bidirectional", bidirectional);
    v.Field("area", area);
    v.Field("agentTypeID", agentTypeID);
    v.Field("costModifier", costModifier);
}

ZB_REGISTER_COMPONENT(NavMeshLink);

}  // namespace engine
