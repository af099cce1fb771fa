#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class RectTransform;
}

// The overlay moves its elements between parents and spaces. A canvas update takes a move of
// an element's Transform into its anchored position as a delta from where it last placed it,
// which is wrong across a change of parent; these place an element so that the update keeps
// it exactly there.

// The pivot at a point of the parent's space (the Transform's local position).
void ZBPlaceLocal(engine::Transform& t, const engine::Vector3& local);
// The pivot at a world point.
void ZBPlaceWorld(engine::Transform& t, const engine::Vector3& world);
// The anchored position, as set, whatever code did to the Transform before.
void ZBSetAnchored(engine::ui::RectTransform& rt, const engine::Vector2& anchored);
