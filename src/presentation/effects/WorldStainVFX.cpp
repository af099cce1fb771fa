/*
 * Keeps chosen parts of a stain turned to the main camera and drops other parts onto nearby
 * ground. StartStep caches the camera and the parts' resting local angles, and Tick mixes those
 * angles with camera-facing ones each frame, so it has nothing to work on until StartStep has run.
 * Init runs StartStep itself, then mirrors and snaps parts from the stain's current world pose, so
 * the stain must be placed before the call.
 */
#include "presentation/effects/WorldStainVFX.h"

#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "engine/time/Time.h"

ZB_REGISTER_COMPONENT(WorldStainVFX);

void WorldStainVFX::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, StopAction);
    ZB_FIELD(v, objectsToLookCamera);
    ZB_FIELD(v, axisObjectsRotation);
    ZB_FIELD(v, fixingObjectWithFloor);
}

void WorldStainVFX::Validate(engine::ValidationContext& ctx) {
    // The two lists are matched by index. Tick reads a missing entry as no axis following, which
    // holds that part at its starting angles.
    if (axisObjectsRotation.size() != objectsToLookCamera.size())
        ctx.Reject("axisObjectsRotation", "needs one entry per camera-facing part (objectsToLookCamera)");
}

void WorldStainVFX::StartStep() {
    if (!_particle) _particle = GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* p = _particle.Get()) p->main.stopAction = StopAction;
    amountObjects = static_cast<int>(objectsToLookCamera.size());
    if (engine::Camera* cam = engine::Camera::main()) mainCameraTransform = cam->transform();
    // Sized to the part list and zero-filled first, so a null part still takes a slot and later
    // indices stay aligned.
    initialLocalRotation.assign(objectsToLookCamera.size(), engine::Vector3::zero);
    for (size_t i = 0; i < objectsToLookCamera.size(); ++i)
        if (const engine::Transform* t = objectsToLookCamera[i].Get()) initialLocalRotation[i] = t->localEulerAngles();
}

void WorldStainVFX::Update() { Tick(engine::Time::DeltaTime()); }

void WorldStainVFX::Tick(float /*deltaTime*/) {
    const engine::Transform* cam = mainCameraTransform.Get();
    if (!cam) return;
    const size_t n = std::min(objectsToLookCamera.size(), initialLocalRotation.size());
    for (size_t i = 0; i < n; ++i) {
        engine::Transform* part = objectsToLookCamera[i].Get();
        if (!part) continue;
        part->LookAt(cam->position(), engine::Vector3::up);
        // LookAt has turned all three axes, so the unflagged ones are put back here. With start
        // (90, 0, 0), a camera-facing result of (20, 135, 0) and y alone flagged, the part ends at
        // (90, 135, 0).
        const engine::Vector3 e = part->localEulerAngles();
        const StainAxisFlags keep = i < axisObjectsRotation.size() ? axisObjectsRotation[i] : StainAxisFlags{};
        const engine::Vector3& start = initialLocalRotation[i];
        part->SetLocalEulerAngles(engine::Vector3(keep.x ? e.x : start.x, keep.y ? e.y : start.y, keep.z ? e.z : start.z));
    }
}

void WorldStainVFX::Init(float offsetY) {
    StartStep();
    // Stains without camera-facing parts are placed whole by the manager: nothing to snap.
    if (objectsToLookCamera.empty()) return;
    // Both cases write the scale, so a reused instance that now points up loses the flip from its
    // last use.
    for (const engine::Ref<engine::Transform>& ref : objectsToLookCamera)
        if (engine::Transform* part = ref.Get())
            part->SetLocalScale(part->up().y < 0.0f ? engine::Vector3(1.0f, -1.0f, 1.0f) : engine::Vector3::one);

    const engine::Vector3 home = transform()->position();
    for (const engine::Ref<engine::Transform>& ref : fixingObjectWithFloor) {
        engine::Transform* part = ref.Get();
        if (!part) continue;
        // The reach is the part's distance from its parent: a local position of (3, 0, 4) searches
        // 5 units around it.
        const float radius = part->localPosition().magnitude();
        const engine::Vector3 at = part->position();
        int found = 0;
        {
            engine::ScopedManualSync noSync;
            found = engine::Physics::OverlapSphereNonAlloc(at + engine::Vector3::up * offsetY, radius, col.data(),
                                                           kMaxGroundColliders, ZBLayer::GroundsMask,
                                                           engine::QueryTriggerInteraction::Ignore);
        }
        if (found <= 0) continue;
        // Probing from 2 units above the stain's height, in the part's own column, makes a lower
        // box answer with its top face. Among the answers the one nearest the stain wins, not the
        // one nearest the part: with the stain at the origin and a part at x = 1, tops at heights
        // 0 and 1.5 give squared distances 1 and 3.25, so the lower is taken.
        const engine::Vector3 probe(at.x, home.y + 2.0f, at.z);
        engine::Vector3 best;
        float bestSqr = 0.0f;
        bool any = false;
        for (int i = 0; i < found; ++i) {
            if (!col[static_cast<size_t>(i)]) continue;
            const engine::Vector3 p = col[static_cast<size_t>(i)]->bounds().ClosestPoint(probe);
            const float d = (p - home).sqrMagnitude();
            if (!any || d < bestSqr) {
                any = true;
                best = p;
                bestSqr = d;
            }
        }
        if (any) part->SetPosition(best + engine::Vector3::up * offsetY);
    }
}
