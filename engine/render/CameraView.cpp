#include "engine/render/CameraView.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The cameras as the last frame ended. Refilled every frame; a camera destroyed since reads
// as null, so a new one at its address is not taken for it.
std::vector<std::pair<Ref<Camera>, CameraView>>& ShownViews() {
    static std::vector<std::pair<Ref<Camera>, CameraView>> views;
    return views;
}

void Extents(const CameraView& v, float& w, float& h, float& halfW, float& halfH) {
    w = static_cast<float>(Screen::width() > 0 ? Screen::width() : 1);
    h = static_cast<float>(Screen::height() > 0 ? Screen::height() : 1);
    halfH = Mathf::Tan(v.fieldOfView * 0.5f * Mathf::Deg2Rad);
    halfW = halfH * Camera::aspect();
}

}  // namespace

CameraView CameraView::Of(const Camera& camera) {
    CameraView v;
    v.position = camera.transform()->position();
    v.rotation = camera.transform()->rotation();
    v.fieldOfView = camera.fieldOfView;
    v.nearClipPlane = camera.nearClipPlane;
    return v;
}

CameraView CameraView::Shown(const Camera& camera) {
    for (const auto& [cam, view] : ShownViews())
        if (cam.Get() == &camera) return view;
    return Of(camera);
}

void CameraView::RememberShown() {
    auto& views = ShownViews();
    views.clear();
    for (Camera* c : Camera::Live())
        if (c->enabled()) views.emplace_back(Ref<Camera>(c), Of(*c));
}

void CameraView::ForgetShown() { ShownViews().clear(); }

Ray CameraView::ScreenPointToRay(const Vector2& screenPx) const {
    float w = 0.0f, h = 0.0f, halfW = 0.0f, halfH = 0.0f;
    Extents(*this, w, h, halfW, halfH);
    const float nx = screenPx.x / w * 2.0f - 1.0f;
    const float ny = screenPx.y / h * 2.0f - 1.0f;
    const Vector3 local(nx * halfW, ny * halfH, 1.0f);  // on the plane at unit depth
    const Vector3 origin = position + rotation * (local * nearClipPlane);
    return Ray(origin, rotation * local);
}

Vector3 CameraView::WorldToScreenPoint(const Vector3& world) const { return Projector(*this)(world, position); }

CameraView::Projector::Projector(const CameraView& view) : toView_(Quaternion::Inverse(view.rotation)) {
    Extents(view, w_, h_, halfW_, halfH_);
}

Vector3 CameraView::Projector::operator()(const Vector3& world, const Vector3& viewPosition) const {
    const Vector3 local = toView_ * (world - viewPosition);
    const float depth = local.z;
    // A point on the camera plane has no pixel; keep it finite rather than divide by zero.
    const float d = depth != 0.0f ? depth : 1e-6f;
    return Vector3((local.x / (d * halfW_) + 1.0f) * 0.5f * w_, (local.y / (d * halfH_) + 1.0f) * 0.5f * h_, depth);
}

}  // namespace engine
