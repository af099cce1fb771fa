/*
 * Places a link's two local end points in the world and hands its settings to field visitors.
 */
#include "engine/nav/NavMeshLink.h"

#include "engine/core/Transform.h"
#include "engine/serialize/FieldVisitor.h"

namespace engine {

// Turned first, then moved: with the object yawed 180 degrees, the default start lies 2.5 along
// positive world z from it.
Vector3 NavMeshLink::WorldStartPoint() const { return transform()->position() + transform()->rotation() * startPoint; }
Vector3 NavMeshLink::WorldEndPoint() const { return transform()->position() + transform()->rotation() * endPoint; }

void NavMeshLink::Fields(FieldVisitor& v) {
    ZB_FIELD(v, startPoint);
    ZB_FIELD(v, endPoint);
    ZB_FIELD(v, width);
    ZB_FIELD(v, bidirectional);
    ZB_FIELD(v, area);
    ZB_FIELD(v, agentTypeID);
    ZB_FIELD(v, costModifier);
}

ZB_REGISTER_COMPONENT(NavMeshLink);

}  // namespace engine
