#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// One path segment on the world map, shown when the item it leads to is revealed: it grows
// (uniform scale of meshPath, or stairs along its local height) or rises from below, over
// duration with an in-out-back ease. Ticked by its own Update with the frame time.
class ZBMap3DMeshPath : public engine::Script {
    ZB_TYPE(ZBMap3DMeshPath, engine::Script)
public:
    bool needToTurnOff = true;  // hiding deactivates the segment
    bool useScale = false;
    engine::Ref<engine::GameObject> meshPath;  // the part that scales; the segment itself when unset
    bool isInvisiblePath = false;              // shown at once
    bool isStairs = false;
    float startHorizontalPosition = 0.0f, finalHorizontalPosition = 0.0f;
    float startMeshScale = 0.0f, finalMeshScale = 1.0f;
    float startYPosition = -1.0f, finalYPosition = 0.0f;
    float duration = 0.5f;  // seconds
    engine::Ref<engine::GameObject> vfxPositionObject;

    void Fields(engine::FieldVisitor& v) override;

    // Shows the segment, animated; appearVFX (optional) is switched on at half time.
    void ShowMesh(engine::GameObject* appearVFX = nullptr);
    // Shown at its final pose at once.
    void ShowInstant();
    void HideMesh();
    bool IsAnimating() const { return animating_; }

protected:
    void Update() override;

private:
    void Apply(float value);
    float elapsed_ = 0.0f;
    bool animating_ = false;
    engine::Ref<engine::GameObject> vfx_;
};
