#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

// Where a camera stood and how it saw, frozen: the pixel-to-world mapping of one frame, the
// same as Camera's for that pose.
struct CameraView {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;

    // Its pose and lens now.
    static CameraView Of(const Camera& camera);
    // The view the last finished frame ended with, the one the player was shown (headless,
    // the one a window would have shown); the view now for a camera no frame has shown yet.
    // A tap resolves against it, so a camera that moves between the drawing and the tap does
    // not move the tap.
    static CameraView Shown(const Camera& camera);
    // Every enabled camera's view is kept as shown; the end of each frame calls it.
    static void RememberShown();
    static void ForgetShown();

    Ray ScreenPointToRay(const Vector2& screenPx) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    // WorldToScreenPoint of a view's lens and turn, bit for bit, with the screen and the lens
    // read once: for many points, or for one view tried at several places.
    class Projector {
    public:
        explicit Projector(const CameraView& view);
        Vector3 operator()(const Vector3& world, const Vector3& viewPosition) const;

    private:
        Quaternion toView_;
        float w_ = 1.0f, h_ = 1.0f, halfW_ = 1.0f, halfH_ = 1.0f;
    };
};

}  // namespace engine
