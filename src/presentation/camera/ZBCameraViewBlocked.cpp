/*
 * Fades objects that stand between the level camera and the centre of the targets, and restores
 * them once they are out of the way. The controller casts a ray at intervals and compares the hits
 * with those of the previous check, calling Fade on newcomers and Reset on those that left. Each
 * fadeable object then runs its own state machine, from Original through Fading to Faded and back
 * through Reseting, changing alpha through property blocks while a template material replaces the
 * original.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "presentation/camera/ZBCameraController.h"
#include "presentation/camera/ZBCameraViewBlockedController.h"
#include "presentation/camera/ZBFadeableObject.h"

ZB_REGISTER_COMPONENT(ZBCameraViewBlockedController);
ZB_REGISTER_COMPONENT(ZBFadeableObject);

namespace {

template <class T> bool Holds(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}

}  // namespace

void ZBCameraViewBlockedController::Init(ZBCameraController* camera) {
    _cameraController = camera;
    timer = 0.0f;
    // With both values at zero the first Tick checks at once, without waiting for the interval.
    nextCheckCameraTime = 0.0f;
}

void ZBCameraViewBlockedController::Tick(float deltaTime) {
    if (!_cameraController) return;
    if (timer >= nextCheckCameraTime) {
        CheckCameraView();
        timer = 0.0f;
        nextCheckCameraTime = updateCheckDelta;
    }
    // Time is added after the test, so with an interval of 0.5 and ticks of 0.25 a check falls on
    // every second tick.
    timer += deltaTime;
}

void ZBCameraViewBlockedController::CheckCameraView() {
    // Without a camera or target the list stays empty, so the loop at the end resets whatever was
    // blocking before.
    objBlockingView.clear();
    engine::Camera* cam = _cameraController ? _cameraController->GetCamera() : nullptr;
    if (cam && _cameraController->HasAnyTarget()) {
        const engine::Vector3 c = cam->transform()->position();
        const engine::Vector3 v = _cameraController->centerOfMass - c;
        const float length = v.magnitude();
        // Guards the division below when the camera sits exactly on the centre.
        if (length > 0.0f) {
            const engine::Vector3 d = v / length;
            // The ray starts behind the camera and is lengthened by the same offset, so its end
            // does not move: offset 2 and length 30 give a ray of 32 that still ends at the
            // centre, unless raycastMaxDistance cuts it short.
            const int n = engine::Physics::RaycastNonAlloc(c - d * raycastOffsetOrigin, d, raycastHits.data(), kHits,
                                                           raycastOffsetOrigin + std::min(length, raycastMaxDistance),
                                                           raycastLayer, queryTriggerInteraction);
            for (int i = 0; i < n; ++i)
                if (engine::Collider* hit = raycastHits[static_cast<size_t>(i)].collider)
                    if (ZBFadeableObject* fadeable = hit->GetComponent<ZBFadeableObject>())
                        objBlockingView.emplace_back(fadeable);
            // An object hit through several colliders is listed more than once; the repeated Fade
            // returns early because the state is already Fading.
            if (n > 0)
                for (const engine::Ref<ZBFadeableObject>& ref : objBlockingView)
                    if (ZBFadeableObject* o = ref.Get(); o && !Holds(cachedObjBlockingView, o)) o->Fade(fadeToAlpha, fadeDuration);
        }
    }
    // Inactive objects are passed over because their own OnEnable puts the materials back.
    for (const engine::Ref<ZBFadeableObject>& ref : cachedObjBlockingView)
        if (ZBFadeableObject* o = ref.Get(); o && !Holds(objBlockingView, o) && o->gameObject()->activeInHierarchy())
            o->Reset(resetDuration);
    // Must come after both loops, which compare against the previous check.
    cachedObjBlockingView = objBlockingView;
}

// --- Fadeable objects ------------------------------------------------------------------------

void ZBFadeableObject::Awake() {
    originalMaterials.clear();
    originalAlphas.clear();
    propBlocks.clear();
    for (const engine::Ref<engine::Renderer>& ref : _renderers) {
        const engine::Renderer* r = ref.Get();
        engine::Material* m = r ? r->sharedMaterial() : nullptr;
        // An entry is added even for a missing renderer or material, because the three lists share
        // their index with _renderers.
        originalMaterials.emplace_back(m);
        engine::MaterialPropertyBlock block;
        float alpha = 1.0f;
        if (m && m->properties.Has(engine::Material::BaseColorId())) {
            block.properties.SetColor(engine::Material::BaseColorId(), m->color());
            alpha = m->color().a;
        }
        // The block carries the object's own texture, so it still applies once the template
        // material is swapped in.
        if (m && m->properties.Has("_BaseMap")) block.properties.SetTexture("_BaseMap", m->properties.GetTexture("_BaseMap"));
        propBlocks.push_back(block);
        originalAlphas.push_back(alpha);
    }
    matState = MaterialState::Original;
}

void ZBFadeableObject::OnEnable() {
    if (matState != MaterialState::Original) {
        PutBackMaterials();
        matState = MaterialState::Original;
    }
    timer = 0.0f;
}

void ZBFadeableObject::PutBackMaterials() {
    for (size_t i = 0; i < _renderers.size() && i < originalMaterials.size(); ++i)
        if (engine::Renderer* r = _renderers[i].Get()) r->SetSharedMaterial(originalMaterials[i].Get());
}

float ZBFadeableObject::AlphaOf(size_t i) const {
    return i < propBlocks.size() ? propBlocks[i].properties.GetColor(engine::Material::BaseColorId()).a : 1.0f;
}

void ZBFadeableObject::SetAlpha(size_t i, float alpha) {
    if (i >= propBlocks.size()) return;
    engine::Color c = propBlocks[i].properties.GetColor(engine::Material::BaseColorId());
    c.a = alpha;
    propBlocks[i].properties.SetColor(engine::Material::BaseColorId(), c);
    if (engine::Renderer* r = _renderers[i].Get()) r->SetPropertyBlock(propBlocks[i]);
}

void ZBFadeableObject::Fade(float toAlpha, float duration) {
    // A fade can start from Original or interrupt a reset; repeated calls do not restart the
    // timer.
    if (_renderers.empty() || matState == MaterialState::Faded || matState == MaterialState::Fading) return;
    for (size_t i = 0; i < _renderers.size(); ++i) {
        engine::Renderer* r = _renderers[i].Get();
        if (!r) continue;
        r->SetSharedMaterial(templateFadeMaterial.Get());
        const engine::Material* m = i < originalMaterials.size() ? originalMaterials[i].Get() : nullptr;
        if (m && m->properties.Has(engine::Material::BaseColorId()) && i < propBlocks.size()) {
            engine::Color c = m->color();
            c.a = originalAlphas[i];
            propBlocks[i].properties.SetColor(engine::Material::BaseColorId(), c);
        }
        if (i < propBlocks.size()) r->SetPropertyBlock(propBlocks[i]);
    }
    matState = MaterialState::Fading;
    timer = 0.0f;
    fadeToAlpha = toAlpha;
    durationState = duration;
}

void ZBFadeableObject::Reset(float duration) {
    if (_renderers.empty() || matState == MaterialState::Original || matState == MaterialState::Reseting) return;
    startingAlphaValues.assign(_renderers.size(), 1.0f);
    // Starting from the present alpha lets a reset interrupt a fade without a jump: caught at 0.6
    // with an original of 1, it passes 0.8 halfway.
    for (size_t i = 0; i < _renderers.size(); ++i) startingAlphaValues[i] = AlphaOf(i);
    matState = MaterialState::Reseting;
    timer = 0.0f;
    durationState = duration;
}

void ZBFadeableObject::Update() { Step(engine::Time::DeltaTime()); }

void ZBFadeableObject::Step(float deltaTime) {
    if (matState != MaterialState::Fading && matState != MaterialState::Reseting) return;
    // A zero duration gives t = 1, which avoids the division and reaches the end value in the
    // first step.
    const float t = durationState > 0.0f ? timer / durationState : 1.0f;
    bool changed = false;
    if (timer <= durationState) {
        for (size_t i = 0; i < _renderers.size() && i < originalAlphas.size(); ++i) {
            // Renderers already at or below the target are left alone, so a fade never raises
            // alpha. From 1 to 0.2 over 0.5 seconds, a timer of 0.25 gives 0.6.
            if (matState == MaterialState::Fading && AlphaOf(i) > fadeToAlpha) {
                SetAlpha(i, engine::Mathf::Lerp(originalAlphas[i], fadeToAlpha, t));
                changed = true;
            } else if (matState == MaterialState::Reseting && AlphaOf(i) < originalAlphas[i]) {
                SetAlpha(i, engine::Mathf::Lerp(startingAlphaValues[i], originalAlphas[i], t));
                changed = true;
            }
        }
    }
    // Nothing changed means that the time is up or that every alpha has arrived, so the state is
    // closed here, in a step after the last change.
    if (!changed) {
        // Frames seldom land on the duration itself: end on the faded alpha, not short of it.
        if (matState == MaterialState::Fading)
            for (size_t i = 0; i < _renderers.size(); ++i)
                if (AlphaOf(i) > fadeToAlpha) SetAlpha(i, fadeToAlpha);
        if (matState == MaterialState::Reseting) {
            // The original materials return only at the end, since the alpha blend runs on the
            // template.
            PutBackMaterials();
            matState = MaterialState::Original;
        } else {
            matState = MaterialState::Faded;
        }
    }
    // Advancing last makes the first step run at t = 0 for a positive duration.
    timer += deltaTime;
}
