#pragma once

namespace engine {
class Transform;
}
struct ZBEventTargetInfo;

// The map buildings a scripted step can point at: a statue or a chest by its definition, a
// bonus bridge by its place in the profile's list. None outside the main menu or without a map.
engine::Transform* MapBuildingTarget(const ZBEventTargetInfo& info);
