#pragma once

#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"

namespace engine {
class MeshRenderer;
}
class ZBTileGroup;

// Where a HUD box can sit without hiding play: the board's cells as the camera shows them, and
// the nearest spot for a box that covers none of them. Screen pixels, y up.
namespace ZBHudClearSpot {

// The screen rectangle round each cell's top face, in the order given; cells behind the camera
// are left out.
void CellRects(const engine::Camera& cam, std::span<ZBTileGroup* const> cells, std::vector<engine::Rect>& out);

// The screen rectangle round each shown mesh (walls, gates, spawners, the goal) as the camera
// shows it, in the order given; meshes behind the camera, hidden, or covering more than a
// quarter of the screen (a floor or sea under the whole board) are left out.
void ObjectRects(const engine::Camera& cam, std::span<const engine::MeshRenderer* const> meshes,
                 std::vector<engine::Rect>& out);
// One shown mesh's rectangle from its world bounds, as ObjectRects finds it; false when it is
// left out.
bool ObjectRect(const engine::Camera::ScreenProjector& toScreen, const engine::Bounds& world, engine::Rect& out);

// The first of the sizes (in order) that fits, at the spot nearest `centre` inside `bounds`
// that overlaps none of `blocked`, tried `step` pixels apart. False when none fits anywhere.
bool Find(const engine::Vector2& centre, std::span<const engine::Vector2> sizes, const engine::Rect& bounds,
          std::span<const engine::Rect> blocked, float step, engine::Rect& out);

}  // namespace ZBHudClearSpot
