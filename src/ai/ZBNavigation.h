#pragma once

#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"

class ZBNavigation;

// One sample of the walkable-ground grid.
struct ZBNavPoint {
    engine::Vector3 position;  // the ground found; zero without ground
    engine::Vector3 slope;     // kept with the data; nothing writes it
    bool hits = false;

    void Fields(engine::FieldVisitor& v);
};

// The sampled grid of a ZBNavigation box: sizeX columns along x, sizeY rows along z, row by row.
class ZBNavigationData : public engine::DataAsset {
    ZB_TYPE(ZBNavigationData, engine::DataAsset)
public:
    float cellSize = 0.0f;
    int sizeX = 0;
    int sizeY = 0;
    std::vector<ZBNavPoint> pointsData;

    void Fields(engine::FieldVisitor& v) override;

    // Overwrites the whole grid from the navigation's box, one downward segment per point.
    void Bake(const ZBNavigation& nav);
    // Column x wraps within the row.
    int CoordsToIdx(int x, int y) const;
    void DrawDebug() const;
};

// Designer tool: samples the walkable ground of a box centred on its object.
class ZBNavigation : public engine::Script {
    ZB_TYPE(ZBNavigation, engine::Script)
public:
    // The last one created.
    static inline engine::Ref<ZBNavigation> instance;

    engine::Ref<ZBNavigationData> navData;
    engine::Vector3 bounds;  // half extents of the sampled box
    float sampleDist = 1.0f;
    // Inspector switch: set, it runs the bake and clears itself (OnValidate).
    bool bake = false;

    void Fields(engine::FieldVisitor& v) override;

    void Bake();
    // What the editor calls after a value changed.
    void OnValidate();
    // The box and the data's points.
    void DrawSelected() const;

protected:
    void Awake() override;
};
