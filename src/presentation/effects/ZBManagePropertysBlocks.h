#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBDetectionArea;

// Turns the danger-tile markers of a cannon's detection area to the cannon's heading, through
// the markers' shader values (the marker art is drawn for one heading).
class ZBManagePropertysBlocks : public engine::Script {
    ZB_TYPE(ZBManagePropertysBlocks, engine::Script)
public:
    engine::Ref<ZBDetectionArea> detectionArea;
    engine::Transform* trx = nullptr;
    engine::MaterialPropertyBlock mpbTileDanger;
    float rotateAxisY = 0.0f;  // degrees

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, detectionArea); }

    // After the area has placed its markers.
    void Init();
};
