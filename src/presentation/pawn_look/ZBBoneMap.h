#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"

namespace engine {
class Transform;
}

// Every transform under a bone root with its name, depth first in child order.
struct ZBBoneMap {
    std::vector<engine::Ref<engine::Transform>> transforms;
    std::vector<std::string> names;

    void Fields(engine::FieldVisitor& v);
    void FillWithRoot(engine::Transform* rootBone);
    std::vector<engine::Transform*> Transforms() const;
};
