#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Camera;
class Transform;
}  // namespace engine
struct ZBEventContext;
struct ZBEventTargetInfo;
enum class EventTargetTypes : int32_t;

// The world map's targets: its level buttons, buildings and bonus islands, the camera's rest
// position and the info panels' buttons. None outside the main menu or without a map.
engine::Transform* MapTarget(const ZBEventTargetInfo& info, const ZBEventContext& ctx);

// The kinds that resolve to a thing of the 3D world map (not a panel's button): a hand on one
// is laid on the map camera's view of it.
bool IsMapObjectTarget(EventTargetTypes type);

// The camera the map is seen through, for a hand laid on a map object; null outside the menu.
engine::Camera* MapTargetView(const ZBEventContext& ctx);

// What the map's building panels answer for the targets inside them, installed by their own
// floor from its files; an empty hook finds nothing.
struct ZBMapTargetHooks {
    // The skip button of the open statue, chest or barrier panel (Map_Statue_SkipBtn,
    // Map_Chest_SkipBtn, Map_barrier_skipBtn), or null when that panel offers none now.
    std::function<engine::Transform*(EventTargetTypes kind)> buildingSkipButton;

    static ZBMapTargetHooks& Get();
    // Each hook that is set replaces the one installed; true, for a namespace-scope initialiser.
    static bool Install(const ZBMapTargetHooks& hooks);
};
