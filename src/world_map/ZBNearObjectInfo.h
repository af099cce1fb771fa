#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "world_map/ZBMap3DItem.h"

// A map item as the camera's aim sees it. Kind None with distance -1: nothing was found.
struct NearObjectInfo {
    engine::Vector3 position;  // world
    engine::Ref<ZBMap3DItem> component;
    NearObjectType type = NearObjectType::None;
    float distance = 0.0f;  // canvas units from the aim point
};
