#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/TypeName.h"

class ZBWater;

// Decor that bobs and tilts on the waves its water's material draws, computed here from the
// water's wave settings. Looks only: nothing of the simulation reads it.
class ZBBuoyancy : public engine::Script {
    ZB_TYPE(ZBBuoyancy, engine::Script)
public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

    Axis upAxis = Axis::Y;
    bool invertedUpAxis = false;
    float size = 1.0f;  // sampling distance of the surface normal
    float amplitude = 1.0f;
    engine::Ref<ZBWater> currentWater;
    engine::Vector3 _originalPosition;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // Adopts a new water and takes the position at that moment as the rest position.
    void SetWater(ZBWater* water);
    void OnEnteredWater(ZBWater* water) { SetWater(water); }

    // The surface height and world normal under q, a point in the water's top frame.
    float Height(const ZBWater& water, const engine::Vector3& q) const;
    engine::Vector3 Normal(const ZBWater& water, const engine::Vector3& q) const;
};
