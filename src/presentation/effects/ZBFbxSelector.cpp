/*
 * Shows a randomly chosen model with a random material, bobs it up and down, and on request fades
 * it out while its transform drifts and scales. Init draws the values that Tick then reads; each
 * Tick bobs, advances a running fade and pushes the alpha to the renderer. The clouds variant
 * brings its own Init, Bob and ApplyAlpha to treat the whole list of models together. The draws
 * share the effects stream, so changing their number or order changes what later effects get.
 */
#include "presentation/effects/ZBFbxSelector.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "presentation/effects/ZBEffectsRandom.h"

ZB_REGISTER_COMPONENT(ZBFbxSelector);
ZB_REGISTER_COMPONENT(ZBFbxSelectorCloudsMap);

namespace {
float Draw(float a, float b) { return ZBEffectsRandom::Stream().Range(a, b); }
// An empty list gives -1, which Shown and the material checks treat as no choice. The count is an
// exclusive bound, so three entries give 0 to 2.
int DrawIndex(size_t count) { return count == 0 ? -1 : ZBEffectsRandom::Stream().Range(0, static_cast<int>(count)); }
}  // namespace

void ZBFbxSelector::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, listObjects);
    ZB_FIELD(v, listMaterials);
    ZB_FIELD(v, listRenderers);
    ZB_FIELD(v, scaleMax);
    ZB_FIELD(v, scaleMin);
    ZB_FIELD(v, minValue);
    ZB_FIELD(v, maxValue);
    ZB_FIELD(v, frequencyAnim);
    ZB_FIELD(v, minSpeed);
    ZB_FIELD(v, maxSpeed);
    ZB_FIELD(v, disappear);
    ZB_FIELD(v, directionToDisappearPos);
    ZB_FIELD(v, directionToDisappearNeg);
    ZB_FIELD(v, speedToMoveDirection);
    ZB_FIELD(v, curveAlpha);
    ZB_FIELD(v, timeDisappearMin);
    ZB_FIELD(v, timeDisappearMax);
    ZB_FIELD(v, useCurveToScale);
    ZB_FIELD(v, curveScaleX);
    ZB_FIELD(v, curveScaleY);
    ZB_FIELD(v, curveScaleZ);
    ZB_FIELD(v, speedScale);
    ZB_FIELD(v, AMPLITUDE);
}

// Rejects nothing; the renderer list is derived from the models, so whatever was stored in it is
// replaced.
void ZBFbxSelector::Validate(engine::ValidationContext& /*ctx*/) { FillRenderers(); }

void ZBFbxSelector::FillRenderers() {
    listRenderers.clear();
    for (const engine::Ref<engine::Transform>& model : listObjects) {
        // A missing model or renderer still adds a null entry, because randomIdxObj indexes both
        // lists. Inactive children are searched too, as Init hides the models.
        engine::Renderer* r = model ? model->gameObject()->GetComponentInChildren<engine::Renderer>(true) : nullptr;
        listRenderers.emplace_back(r);
    }
}

engine::Transform* ZBFbxSelector::Shown() const {
    if (randomIdxObj < 0 || randomIdxObj >= static_cast<int>(listObjects.size())) return nullptr;
    return listObjects[static_cast<size_t>(randomIdxObj)].Get();
}

void ZBFbxSelector::Init() {
    if (listRenderers.size() != listObjects.size()) FillRenderers();
    // Hiding each model first means a repeated Init also removes the one chosen before. Each model
    // present uses up one draw, chosen or not.
    for (const engine::Ref<engine::Transform>& ref : listObjects)
        if (engine::Transform* model = ref.Get()) {
            model->SetLocalPosition(engine::Vector3::zero);
            const float s = Draw(scaleMin, scaleMax);
            model->SetLocalScale(engine::Vector3(s, s, s));
            model->gameObject()->SetActive(false);
        }
    randomIdxObj = DrawIndex(listObjects.size());
    randomIdxMat = DrawIndex(listMaterials.size());
    if (engine::Transform* shown = Shown()) {
        shown->gameObject()->SetActive(true);
        engine::Renderer* r = listRenderers[static_cast<size_t>(randomIdxObj)].Get();
        if (r && randomIdxMat >= 0) r->SetSharedMaterial(listMaterials[static_cast<size_t>(randomIdxMat)].Get());
        // This is zero after the reset in the loop above, so the bob moves around the parent's
        // origin.
        startPositionFbx = shown->localPosition();
    }
    randomMaxAmplitude = Draw(minValue, maxValue);
    randomSpeed = Draw(minSpeed, maxSpeed);
    const float d = Draw(timeDisappearMin, timeDisappearMax);
    // Stored as a rate: a draw of 4 becomes 0.25. A draw of zero stays 0, which Disappearing takes
    // as a sign to use its time undivided.
    randomSpeedDisappear = d != 0.0f ? 1.0f / d : 0.0f;
    mpbFbx = engine::MaterialPropertyBlock{};
    parentPosition = initialPosition = transform()->position();
}

// Undoes what a fade did to the alpha and to this transform. The drawn model, material and speeds
// stay, so the same look comes back.
void ZBFbxSelector::Restart() {
    alpha = 1.0f;
    transform()->SetPosition(initialPosition);
    transform()->SetLocalScale(engine::Vector3::one);
}

void ZBFbxSelector::Update() { Tick(engine::Time::TimeSinceStart(), engine::Time::DeltaTime()); }

void ZBFbxSelector::Tick(float now, float deltaTime) {
    // One minus cosine, halved, stays between 0 and 1, so the model never sinks below its start:
    // with amplitude 2 the rise is 0 at phase 0, 1 at a quarter turn and 2 at a half turn. It is
    // computed from absolute time, so no error builds up between frames.
    Bob(randomMaxAmplitude * (1.0f - std::cos(now * randomSpeed * frequencyAnim)) / 2.0f);
    // Runs before ApplyAlpha so that the new alpha, including the final 0, is shown in the same
    // frame.
    if (disappear) Disappearing(deltaTime);
    ApplyAlpha();
}

void ZBFbxSelector::Bob(float rise) {
    if (engine::Transform* shown = Shown()) shown->SetLocalPosition(startPositionFbx + engine::Vector3::up * rise);
}

void ZBFbxSelector::ApplyAlpha() {
    mpbFbx.properties.SetFloat("_Alpha", alpha);
    // The property block changes this renderer alone; writing to the shared material would fade
    // other objects that use it.
    if (randomIdxObj >= 0 && randomIdxObj < static_cast<int>(listRenderers.size()))
        if (engine::Renderer* r = listRenderers[static_cast<size_t>(randomIdxObj)].Get()) r->SetPropertyBlock(mpbFbx);
}

void ZBFbxSelector::Disappearing(float deltaTime) {
    time += deltaTime;
    // randomSpeedDisappear is 1 / the drawn duration, so this is time x duration as the fade's clock.
    const float at = randomSpeedDisappear != 0.0f ? time / randomSpeedDisappear : time;
    alpha = curveAlpha.Evaluate(at);
    engine::Transform* t = transform();
    const engine::Vector3 here = t->position();
    // The goal is rebuilt from the current position each frame, so the two vectors act as headings
    // rather than destinations. A step covers deltaTime times the speed, but no more than the
    // vector's length. An x of exactly 0 takes the negative side.
    const engine::Vector3 goal = here + (here.x > 0.0f ? directionToDisappearPos : directionToDisappearNeg);
    t->SetPosition(engine::Vector3::MoveTowards(here, goal, deltaTime * speedToMoveDirection));
    if (useCurveToScale) {
        // A larger speedScale slows the curves: after 1 second a value of 2 reads them at 0.5.
        // Zero falls back to the plain time.
        const float s = speedScale != 0.0f ? time / speedScale : time;
        t->SetLocalScale(engine::Vector3(curveScaleX.Evaluate(s), curveScaleY.Evaluate(s), curveScaleZ.Evaluate(s)));
    }
    // The curve need not reach zero: at 0.1 or less the fade snaps to fully clear, and its clock
    // is rewound for the next one. Position and scale stay as they are until Restart.
    if (alpha <= 0.1f) {
        alpha = 0.0f;
        time = 0.0f;
        disappear = false;
    }
}

// --- Clouds -----------------------------------------------------------------------------------

void ZBFbxSelectorCloudsMap::Init() {
    if (listRenderers.size() != listObjects.size()) FillRenderers();
    startPositionFbxs.clear();
    for (const engine::Ref<engine::Transform>& ref : listObjects) {
        engine::Transform* model = ref.Get();
        // Unlike the base Init, models keep their placed positions and are not hidden. A null
        // model still gets an entry, so the indices match listObjects in Bob.
        startPositionFbxs.push_back(model ? model->localPosition() : engine::Vector3::zero);
        if (!model) continue;
        const float s = Draw(scaleMin, scaleMax);
        model->SetLocalScale(engine::Vector3(s, s, s));
    }
    randomIdxObj = DrawIndex(listObjects.size());
    randomIdxMat = DrawIndex(listMaterials.size());
    // The chosen model is switched on and given the drawn material; the others keep their own
    // material and active state.
    if (engine::Transform* shown = Shown()) {
        shown->gameObject()->SetActive(true);
        engine::Renderer* r = listRenderers[static_cast<size_t>(randomIdxObj)].Get();
        if (r && randomIdxMat >= 0) r->SetSharedMaterial(listMaterials[static_cast<size_t>(randomIdxMat)].Get());
    }
    randomMaxAmplitude = Draw(minValue, maxValue);
    randomSpeed = Draw(minSpeed, maxSpeed);
    const float d = Draw(timeDisappearMin, timeDisappearMax);
    randomSpeedDisappear = d != 0.0f ? 1.0f / d : 0.0f;
    mpbFbx = engine::MaterialPropertyBlock{};
    parentPosition = initialPosition = transform()->position();
}

void ZBFbxSelectorCloudsMap::Bob(float rise) {
    // The same rise is added to each model's own start, so the clouds move in step and keep their
    // layout.
    for (size_t i = 0; i < listObjects.size() && i < startPositionFbxs.size(); ++i)
        if (engine::Transform* model = listObjects[i].Get())
            model->SetLocalPosition(startPositionFbxs[i] + engine::Vector3::up * rise);
}

void ZBFbxSelectorCloudsMap::ApplyAlpha() {
    mpbFbx.properties.SetFloat("_Alpha", alpha);
    // One block serves all the renderers, so the clouds fade together whichever model was drawn.
    for (const engine::Ref<engine::Renderer>& ref : listRenderers)
        if (engine::Renderer* r = ref.Get()) r->SetPropertyBlock(mpbFbx);
}
