/*
 * Puts the root bone back to its stored local pose and reports a body position built from two root
 * bones, with fallbacks when one is absent.
 */
#include "presentation/pawn_look/CharacterBonesParts.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(CharacterBonesParts);

void CharacterBonesParts::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _root);
    ZB_FIELD(v, _root2);
    ZB_FIELD(v, _spine);
    ZB_FIELD(v, resetRootPosition);
    ZB_FIELD(v, resetRootRotation);
}

void CharacterBonesParts::ResetBody() {
    engine::Transform* root = _root.Get();
    if (!root) return;
    root->SetLocalPosition(resetRootPosition);
    root->SetLocalRotation(engine::Quaternion::Euler(resetRootRotation));
}

engine::Vector3 CharacterBonesParts::GetRootPosWithYAdjustment() const {
    const engine::Transform* root = _root.Get();
    const engine::Transform* root2 = _root2.Get();
    if (!root) return root2 ? root2->position() : transform()->position();
    engine::Vector3 p = root->position();
    // With _root at (2, 1, 5) and _root2 at (3, 0.4, 6) the result is (2, 0.4, 5). Without _root2
    // the height of _root stays.
    if (root2) p.y = root2->position().y;
    return p;
}
