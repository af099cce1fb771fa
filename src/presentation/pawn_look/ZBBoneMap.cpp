/*
 * Flattens a bone tree into two parallel lists, so that index i in one names the transform at
 * index i in the other.
 */
#include "presentation/pawn_look/ZBBoneMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void ZBBoneMap::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, transforms);
    ZB_FIELD(v, names);
}

namespace {
void Walk(engine::Transform* t, ZBBoneMap& map) {
    map.transforms.emplace_back(t);
    map.names.push_back(t->gameObject()->name);
    for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), map);
}
}  // namespace

void ZBBoneMap::FillWithRoot(engine::Transform* rootBone) {
    transforms.clear();
    names.clear();
    if (rootBone) Walk(rootBone, *this);
}

// A reference that no longer resolves stays in the result as null, so the indices still match
// names.
std::vector<engine::Transform*> ZBBoneMap::Transforms() const {
    std::vector<engine::Transform*> out;
    out.reserve(transforms.size());
    for (const engine::Ref<engine::Transform>& t : transforms) out.push_back(t.Get());
    return out;
}
