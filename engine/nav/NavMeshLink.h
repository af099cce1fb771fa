#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

// A jump, ladder or gap the mesh cannot see: joins the mesh near its start point to the
// mesh near its end point. Read when a mesh of its agent type is built; moving or
// toggling it afterwards needs a rebuild.
class NavMeshLink final : public Behaviour {
    ZB_TYPE(NavMeshLink, Behaviour)
public:
    // Relative to the transform's position and rotation; its scale is not applied.
    Vector3 startPoint = Vector3(0, 0, -2.5f);
    Vector3 endPoint = Vector3(0, 0, 2.5f);
    float width = 0.0f;  // widens how far off the mesh the ends may lie
    bool bidirectional = true;
    int area = 0;  // 0 to 15
    int agentTypeID = 0;
    float costModifier = -1.0f;  // cost per metre of crossing; negative uses the area's cost

    Vector3 WorldStartPoint() const;
    Vector3 WorldEndPoint() const;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
