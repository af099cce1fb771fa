#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"

namespace engine {

class RenderTexture;

// A perspective camera looking along its transform's forward. Headless nothing is drawn;
// what matters is the mapping between screen pixels and the world, so that a tap at a
// pixel hits what a player would hit. Pixels: (0, 0) is the bottom-left corner of
// Screen::width() x Screen::height(). The transform's scale is ignored.
class Camera : public Behaviour {
    ZB_TYPE(Camera, Behaviour)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int32_t cullingMask = -1;
    Color backgroundColor = Color(0.35f, 0.55f, 0.75f, 1.0f);
    // Where Render draws; null: the screen. Set by code, not data; not owned.
    RenderTexture* targetTexture = nullptr;

    void Fields(FieldVisitor& v) override {
        ZB_FIELD(v, fieldOfView);
        ZB_FIELD(v, nearClipPlane);
        ZB_FIELD(v, farClipPlane);
        ZB_FIELD(v, cullingMask);
        ZB_FIELD(v, backgroundColor);
    }
    Camera();
    ~Camera() override;
    void Validate(ValidationContext& ctx) override;

    // The first enabled camera on an active object tagged or named "MainCamera" (active
    // scene first, then the persistent scene), else the first enabled camera, else null.
    static Camera* main();
    // The cameras on active objects of the live scenes, in the order a walk of the scenes
    // finds them. Enabled or not.
    static const std::vector<Camera*>& Live();

    // From the point of the near plane under the pixel, away from the camera.
    Ray ScreenPointToRay(const Vector2& screenPx) const;
    // x, y in pixels; z the depth along the camera's forward in world units (negative
    // behind the camera). The inverse of ScreenPointToRay: a point at depth z on the ray
    // through a pixel maps back to that pixel.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // WorldToScreenPoint for many points at once: the pose, the lens and the screen are read when
    // it is made, so it answers for the camera as it was then.
    class ScreenProjector {
    public:
        explicit ScreenProjector(const Camera& camera);
        Vector3 operator()(const Vector3& world) const;

    private:
        Quaternion inverseRotation_;
        Vector3 position_;
        float w_ = 1.0f, h_ = 1.0f, halfW_ = 0.0f, halfH_ = 0.0f;
    };

    // Draws what it sees now (Graphics::RenderCamera).
    void Render();
    // World to an OpenGL camera space looking down -z: the mirror of the transform's inverse
    // (scale ignored, as for the rays).
    Matrix4x4 worldToCameraMatrix() const;
    // Camera space to clip space, OpenGL depth -1..1, for an image of that width over height.
    Matrix4x4 projectionMatrix(float aspect) const;

    // Width over height of the screen; 1 when the screen has no size.
    static float aspect();
};

}  // namespace engine
