#pragma once

#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"

// Editor aid: a rows x col grid of points beside a spawner. Nothing in play reads it.
class ZBSpawnPoint : public engine::Script {
    ZB_TYPE(ZBSpawnPoint, engine::Script)
public:
    engine::Vector3 offset;
    float spaceX = 2.0f;
    float spaceZ = 2.0f;
    int rows = 0;
    int col = 0;
    int Units = 10;
    std::vector<engine::Vector3> targetPoint;
    int index = 0;

    void Fields(engine::FieldVisitor& v) override;

    // Row by row from the object's position + offset, at most Units points; index restarts.
    void Init(int units);
    // The next point, round and round; the origin when there are none.
    engine::Vector3 GetTargetPoint();
    // A sphere of radius 1 at every point.
    void DrawEditor() const;
};
