#pragma once

#include <vector>

#include "board/BoardFwd.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine::tween {
class TweenComponent;
}

// The plank bridge a builder lays over a gap; its animated pieces are the planks.
class ZBBridgeFullTile : public engine::Script {
    ZB_TYPE(ZBBridgeFullTile, engine::Script)
public:
    std::vector<engine::Ref<engine::tween::TweenComponent>> animations;
    engine::Ref<ZBTileGroup> groundOnWasBuilded;  // authored; read by nothing

    void Fields(engine::FieldVisitor& v) override;

    // Every plank animation from its start.
    void Restart();
    // The mean of the planks' world positions; false when it has none.
    bool GetCenter(engine::Vector3& center) const;

protected:
    void OnEnable() override { Restart(); }
};

// A marker over a zone a builder can build on; its flag is authored data no behaviour reads.
class ZBBuildableZone : public engine::Script {
    ZB_TYPE(ZBBuildableZone, engine::Script)
public:
    bool blockZoneOnBuilderInactive = false;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, blockZoneOnBuilderInactive); }
};
