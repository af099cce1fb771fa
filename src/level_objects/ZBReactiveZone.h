#pragma once

#include <array>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/LayerMask.h"
#include "engine/serialize/EventList.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// A designer's box that raises one list when something enters it and another when it empties.
// The level checks it once a fixed step: what it raises changes the round, so it must replay
// the same at any frame rate.
class ZBReactiveZone : public engine::Script {
    ZB_TYPE(ZBReactiveZone, engine::Script)
public:
    static constexpr int kMaxColliders = 8;  // any one overlap is enough

    engine::LayerMask layerMask = -1;
    engine::Ref<engine::Transform> triggerZone;  // its local scale is the box's full size
    engine::EventList OnActiveZone;
    engine::EventList OnDesactiveZone;
    bool active = false;  // occupied at the last check

    void Fields(engine::FieldVisitor& v) override;

    // One check: raises a list only when occupancy flips.
    void CheckZone();
    void DrawDebug() const;

private:
    std::array<engine::Collider*, kMaxColliders> hits_{};
};
