/*
 * Sets an object on the waves of its water every frame. Update converts the position to the
 * water's top frame, adds the wave height to the rest height and turns the chosen axis onto the
 * surface normal. The rest height is recorded by Start and again by SetWater when the water
 * changes.
 */
#include "level_objects/ZBBuoyancy.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "level_objects/ZBWater.h"

ZB_REGISTER_COMPONENT(ZBBuoyancy);

using engine::Vector3;

void ZBBuoyancy::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, upAxis);
    ZB_FIELD(v, invertedUpAxis);
    ZB_FIELD(v, size);
    ZB_FIELD(v, amplitude);
    ZB_FIELD(v, currentWater);
}

void ZBBuoyancy::Start() { _originalPosition = transform()->position(); }

void ZBBuoyancy::SetWater(ZBWater* water) {
    // Entering the same water again keeps the rest height; taking it anew would build the current
    // wave offset into it.
    if (!water || water == currentWater.Get()) return;
    currentWater = water;
    _originalPosition = transform()->position();
}

float ZBBuoyancy::Height(const ZBWater& water, const Vector3& q) const {
    if (water.waveMode == ZBWater::ZBWaveMode::Grid) return water.Wave(q, 0.0f) * water.Wave(q, 1.57f) * amplitude;
    return water.Wave(q, 0.0f) * amplitude;
}

Vector3 ZBBuoyancy::Normal(const ZBWater& water, const Vector3& q) const {
    // Two samples, along z and along x, span the surface. Their order decides the sign: on a flat
    // surface (0, 0, 1) cross (1, 0, 0) gives (0, 1, 0), which points up.
    Vector3 f = q + Vector3(0.0f, 0.0f, size);
    f.y = Height(water, f);
    Vector3 r = q + Vector3(size, 0.0f, 0.0f);
    r.y = Height(water, r);
    // q keeps its own height, so the tilt grows with the distance from the sampled surface.
    const Vector3 n = Vector3::Cross(f - q, r - q).normalized();
    const engine::Transform* top = water.GetTopWaterTransform();
    return top ? top->TransformDirection(n) : n;
}

void ZBBuoyancy::Update() {
    const ZBWater* water = currentWater.Get();
    const engine::Transform* top = water ? water->GetTopWaterTransform() : nullptr;
    if (!top) return;
    engine::Transform* t = transform();
    const Vector3 p = t->position();
    const Vector3 q = top->InverseTransformPoint(p);
    // Adding to the rest height and not to p.y keeps the offsets from piling up over the frames.
    t->SetPosition(Vector3(p.x, Height(*water, q) + _originalPosition.y, p.z));
    const Vector3 n = Normal(*water, q);
    Vector3 a = upAxis == Axis::X ? t->right() : upAxis == Axis::Z ? t->forward() : t->up();
    if (invertedUpAxis) a = -a;
    t->SetRotation(engine::Quaternion::FromToRotation(a, n) * t->rotation());
}
