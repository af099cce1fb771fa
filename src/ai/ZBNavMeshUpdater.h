#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class NavMeshSurface;
}

// Stored as numbers; the editor sets it and nothing reads it.
enum class NavMeshType : int32_t { Basic = 0, Builder = 1, None = 99999 };

// Designer tool: rebuilds a navigation surface on request.
class ZBNavMeshUpdater : public engine::Script {
    ZB_TYPE(ZBNavMeshUpdater, engine::Script)
public:
    engine::Ref<engine::NavMeshSurface> navMesh;
    NavMeshType navType = NavMeshType::Basic;

    void Fields(engine::FieldVisitor& v) override;

    void UpdateNavMesh();
    // What the editor calls after a value changed: the surface of this object when none is set.
    void OnValidate();
};
