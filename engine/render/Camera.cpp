/*
 * Turns a camera's transform, field of view and the screen size into rays, pixels and matrices,
 * and picks which camera and which post-process volume count. Both kinds of component add
 * themselves to a global list on construction and leave it on destruction. The camera list is
 * filtered and sorted into a cached second list, rebuilt when the hierarchy version moves on, and
 * the main camera is chosen from that. The pixel-to-ray and point-to-pixel mappings share the same
 * half extents, so they undo each other.
 */
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/serialize/Validation.h"

namespace engine {

// 0 or 180 degrees makes the pixel-to-ray mapping divide by zero or by infinity.
void Camera::Validate(ValidationContext& ctx) {
    // Written as a negated range so that NaN, which fails both compares, is rejected as well.
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
        ctx.Reject("fieldOfView", "must be between 0 and 180 degrees, got " + FieldNumber(fieldOfView));
        ctx.Restore("fieldOfView", fieldOfView);
    }
}

ZB_REGISTER_COMPONENT(Camera);
ZB_REGISTER_COMPONENT(PostProcessVolume);

namespace {

struct Registry {
    std::vector<Camera*> made;  // every camera alive, in creation order
    std::vector<Camera*> live;
    uint32_t gathered = 0;  // the hierarchy version live was sorted at; 0: stale
};

Registry& Cameras() {
    static auto* registry = new Registry();  // never freed: cameras may outlive statics
    return *registry;
}

// Needs a camera with a game object; main only passes cameras from Live, which leaves out those
// without one.
bool MarkedMain(const Camera* c) {
    const GameObject* go = c->gameObject();
    return go->CompareTag("MainCamera") || go->name == "MainCamera";
}

// Half extents of the image plane at unit depth.
void HalfExtents(float fieldOfView, float& halfW, float& halfH) {
    // The field of view is vertical and the width follows from the aspect. At 60 degrees on a 1920
    // by 1080 screen, halfH is tan 30 = 0.577 and halfW is about 1.026.
    halfH = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    halfW = halfH * Camera::aspect();
}

}  // namespace

float Camera::aspect() {
    const int w = Screen::width();
    const int h = Screen::height();
    return w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

namespace {
std::vector<PostProcessVolume*>& Volumes() {
    static auto* volumes = new std::vector<PostProcessVolume*>();  // never freed, as the cameras'
    return *volumes;
}
}  // namespace

PostProcessVolume::PostProcessVolume() { Volumes().push_back(this); }

PostProcessVolume::~PostProcessVolume() {
    std::vector<PostProcessVolume*>& v = Volumes();
    v.erase(std::find(v.begin(), v.end(), this));
}

// Scans afresh on each call, so changes to weight or enabled count at once. Null when no volume
// qualifies.
const PostProcessVolume* PostProcessVolume::Heaviest() {
    const PostProcessVolume* best = nullptr;
    for (const PostProcessVolume* v : Volumes()) {
        // Zero, negative and NaN weights are all skipped. An equal weight does not replace the
        // best so far, so of 0.5, 0.8 and 0.8 the 0.8 created first wins.
        if (!v->enabled() || !(v->weight > 0.0f) || (best && v->weight <= best->weight)) continue;
        const GameObject* go = v->gameObject();
        if (!go || !go->activeInHierarchy()) continue;
        const Scene* scene = go->scene();
        if (scene == &SceneManager::ActiveScene() || scene == &SceneManager::PersistentScene()) best = v;
    }
    return best;
}

Camera::Camera() {
    Registry& r = Cameras();
    r.made.push_back(this);
    r.gathered = 0;
}

Camera::~Camera() {
    Registry& r = Cameras();
    r.made.erase(std::find(r.made.begin(), r.made.end(), this));
    // The destroyed camera may still be in live; marking the list stale makes Live rebuild it
    // before handing it out again. Don't keep the returned list across a camera's destruction.
    r.gathered = 0;
}

// Returns the shared list itself, which a later call may refill. Disabled cameras are included, so
// callers test enabled themselves.
const std::vector<Camera*>& Camera::Live() {
    // Sorted again when the hierarchy changed, from the few cameras rather than a walk of
    // every object: the hierarchy changes on most frames of play.
    Registry& r = Cameras();
    if (r.gathered != GameObject::HierarchyVersion()) {
        r.live.clear();
        for (Camera* c : r.made) {
            const GameObject* go = c->gameObject();
            if (!go || !go->activeInHierarchy()) continue;
            const Scene* scene = go->scene();
            if (scene == &SceneManager::ActiveScene() || scene == &SceneManager::PersistentScene()) r.live.push_back(c);
        }
        // Stable, so cameras that compare as equal stay in creation order.
        std::stable_sort(r.live.begin(), r.live.end(),
                         [](const Camera* a, const Camera* b) { return LiveList::Before(*a, *b); });
        r.gathered = GameObject::HierarchyVersion();
    }
    return r.live;
}

// A marked camera wins over unmarked ones that come before it; otherwise the first enabled one is
// used. Null when none is enabled.
Camera* Camera::main() {
    // Enabled, tag and name are read afresh on each call.
    Camera* first = nullptr;
    for (Camera* c : Live()) {
        if (!c->enabled()) continue;
        if (MarkedMain(c)) return c;
        if (!first) first = c;
    }
    return first;
}

// Pixel (0, 0) maps to the corner at -1, -1 and the full width and height to 1, 1. On a 1920 by
// 1080 screen at 60 degrees, pixel (1920, 540) gives the local direction (1.026, 0, 1).
Ray Camera::ScreenPointToRay(const Vector2& screenPx) const {
    const float w = static_cast<float>(Screen::width() > 0 ? Screen::width() : 1);
    const float h = static_cast<float>(Screen::height() > 0 ? Screen::height() : 1);
    float halfW = 0.0f, halfH = 0.0f;
    HalfExtents(fieldOfView, halfW, halfH);
    const float nx = screenPx.x / w * 2.0f - 1.0f;
    const float ny = screenPx.y / h * 2.0f - 1.0f;
    const Vector3 local(nx * halfW, ny * halfH, 1.0f);  // on the plane at unit depth
    const Quaternion rot = transform()->rotation();
    // Starts the ray on the near plane, not at the camera, so it cannot hit what lies too close to
    // be drawn.
    const Vector3 origin = transform()->position() + rot * (local * nearClipPlane);
    return Ray(origin, rot * local);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ScreenProjector(*this)(world); }

// Takes a snapshot of the camera and screen size, so many points can be projected without
// inverting the rotation each time. Make a new one after the camera moves or the screen is
// resized.
Camera::ScreenProjector::ScreenProjector(const Camera& camera)
    : inverseRotation_(Quaternion::Inverse(camera.transform()->rotation())),
      position_(camera.transform()->position()),
      w_(static_cast<float>(Screen::width() > 0 ? Screen::width() : 1)),
      h_(static_cast<float>(Screen::height() > 0 ? Screen::height() : 1)) {
    HalfExtents(camera.fieldOfView, halfW_, halfH_);
}

Vector3 Camera::ScreenProjector::operator()(const Vector3& world) const {
    const Vector3 local = inverseRotation_ * (world - position_);
    // Returned as z: the distance along the view direction, negative behind the camera. Points
    // behind still get a pixel, mirrored through the centre, so check z before using x and y.
    const float depth = local.z;
    // A point on the camera plane has no pixel; keep it finite rather than divide by zero.
    const float d = depth != 0.0f ? depth : 1e-6f;
    // Depth times halfW is half the visible width at that depth. With halfW 1.026, a point 5.13 to
    // the right at depth 10 gives nx 0.5, which is pixel 1440 of 1920.
    const float nx = local.x / (d * halfW_);
    const float ny = local.y / (d * halfH_);
    return Vector3((nx + 1.0f) * 0.5f * w_, (ny + 1.0f) * 0.5f * h_, depth);
}

void Camera::Render() { Graphics::RenderCamera(*this); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Matrix4x4 worldToLocal =
        Matrix4x4::Rotate(Quaternion::Inverse(transform()->rotation())) * Matrix4x4::Translate(-transform()->position());
    // Flips z so that the camera looks down its negative axis, as in OpenGL: a point 10 units
    // ahead comes out at z -10, unlike the positive depth of ScreenProjector.
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * worldToLocal;
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    // Uses the caller's aspect, not the screen's, so it also fits a target of another shape; zero,
    // negative or NaN falls back to square.
    return Matrix4x4::Perspective(fieldOfView, aspect > 0.0f ? aspect : 1.0f, nearClipPlane, farClipPlane);
}

}  // namespace engine
