#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Transform;
}

// The body's root bones and the root's rest pose.
class CharacterBonesParts : public engine::Script {
    ZB_TYPE(CharacterBonesParts, engine::Script)
public:
    engine::Ref<engine::Transform> _root;
    engine::Ref<engine::Transform> _root2;
    engine::Ref<engine::Transform> _spine;  // the back bone
    engine::Vector3 resetRootPosition;
    engine::Vector3 resetRootRotation;  // Euler degrees

    void Fields(engine::FieldVisitor& v) override;
    void ResetBody();
    // _root's world x and z with _root2's world y.
    engine::Vector3 GetRootPosWithYAdjustment() const;
};
