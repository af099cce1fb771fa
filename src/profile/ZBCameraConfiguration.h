#pragma once

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/serialize/Validation.h"

// A level's camera limits and input speeds, referenced by the level's data.
class ZBCameraConfiguration : public engine::DataAsset {
    ZB_TYPE(ZBCameraConfiguration, engine::DataAsset)
public:
    bool HOVER_ME = false;  // an editor hint; not read
    // Degrees of yaw (x) and pitch (y) for a drag across the whole screen width or height.
    engine::Vector2 speedRotationMouse{90.0f, 90.0f};
    engine::Vector2 speedRotationTouch{90.0f, 90.0f};
    float minPitch = 10.0f, maxPitch = 80.0f;
    float minYaw = -180.0f, maxYaw = 180.0f;
    bool invertY = true;          // not read
    float speedZoomMouse = 1.05f;  // base of the wheel's zoom factor
    float speedZoomTouch = 1.0f;   // divides the pinch ratio
    float nearFocusPoint = 15.0f, farFocusPoint = 50.0f;  // camera distance range
    float desiredZoom = 25.0f;    // not read

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, HOVER_ME);
        ZB_FIELD(v, speedRotationMouse);
        ZB_FIELD(v, speedRotationTouch);
        ZB_FIELD(v, minPitch);
        ZB_FIELD(v, maxPitch);
        ZB_FIELD(v, minYaw);
        ZB_FIELD(v, maxYaw);
        ZB_FIELD(v, invertY);
        ZB_FIELD(v, speedZoomMouse);
        ZB_FIELD(v, speedZoomTouch);
        ZB_FIELD(v, nearFocusPoint);
        ZB_FIELD(v, farFocusPoint);
        ZB_FIELD(v, desiredZoom);
    }
    // Each range must not be upside down (the rig clamps into it); a refused pair is put back.
    void Validate(engine::ValidationContext& ctx) override {
        auto range = [&ctx](const char* low, float& lo, const char* high, float& hi) {
            if (lo <= hi) return;
            ctx.Reject(low, std::string("must not be above ") + high);
            ctx.Restore(low, lo);
            ctx.Restore(high, hi);
        };
        range("minPitch", minPitch, "maxPitch", maxPitch);
        range("minYaw", minYaw, "maxYaw", maxYaw);
        range("nearFocusPoint", nearFocusPoint, "farFocusPoint", farFocusPoint);
        if (!(speedZoomMouse > 0.0f)) {
            ctx.Reject("speedZoomMouse", "must be above 0");
            ctx.Restore("speedZoomMouse", speedZoomMouse);
        }
    }
};
