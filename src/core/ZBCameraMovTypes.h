#pragma once

#include <cstdint>

// How the level camera moves under the player's pointer; a game mode's rule picks it.
enum class ZBCameraMovTypes : int32_t { Drag = 0 };
