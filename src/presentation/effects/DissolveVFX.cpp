/*
 * Fades renderers out by raising one material property from 0 to 1, and chains two such fades for
 * a dying body. A fade runs either through DissolveAfter, which Update then advances, or through
 * the Dissolve routine, which keeps its own value and leaves the dissolving flag alone. Both write
 * through materialsList, so the materials have to be collected before a value is set.
 */
#include "presentation/effects/DissolveVFX.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "engine/time/Time.h"
#include "presentation/pawn_look/CharacterMeshParts.h"

ZB_REGISTER_COMPONENT(DissolveVFX);

void DissolveVFX::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, _renderers);
    ZB_FIELD(v, durationDissolve);
}

void DissolveVFX::Validate(engine::ValidationContext& ctx) {
    // The negated comparison also rejects NaN, which a plain "<= 0" test would let through.
    if (!(durationDissolve > 0.0f)) {
        ctx.Reject("durationDissolve", "expected a duration above 0 seconds");
        ctx.Restore("durationDissolve", durationDissolve);
    }
    // The inverse is not serialized, so it is derived again from the duration here; 2 seconds
    // gives 0.5 per second.
    invDurationDissolve = 1.0f / durationDissolve;
}

void DissolveVFX::SetDuration(float seconds) {
    durationDissolve = seconds;
    invDurationDissolve = 1.0f / seconds;
}

void DissolveVFX::SetMaterialsDissolveValue(float value) {
    // The name is turned into an id once and shared by all instances, as this runs every frame of
    // a fade.
    static const int id = engine::MaterialProperties::PropertyToID(PROPERTY_DISSOLVE_AMOUNT);
    for (engine::Material* m : materialsList)
        if (m) m->properties.SetFloat(id, value);
}

void DissolveVFX::Reset() {
    SetMaterialsDissolveValue(0.0f);
    dissolving = false;
}

void DissolveVFX::CollectMaterials() {
    // The list holds plain pointers that do not keep the materials alive, so each start of a fade
    // rebuilds it from the renderers.
    materialsList.clear();
    for (const engine::Ref<engine::Renderer>& ref : _renderers)
        if (engine::Renderer* r = ref.Get())
            for (engine::Material* m : r->materials()) materialsList.push_back(m);
}

void DissolveVFX::DissolveAfter(float wait) {
    dissolving = true;
    // Time starts below zero to count the wait: with a wait of 2 and a duration of 1.5, the value
    // stays clamped at 0 for 2 seconds and reaches 1 after 3.5.
    dissolveTime = -wait;
    CollectMaterials();
}

void DissolveVFX::Advance(float deltaTime) {
    if (!dissolving) return;
    dissolveTime += deltaTime;
    float value = dissolveTime * invDurationDissolve;
    // A zero duration makes the inverse infinite, and zero time multiplied by it is NaN, which
    // counts as fully dissolved. Clamping gives exactly 1, so the equality test below can end the
    // fade.
    value = std::isnan(value) ? 1.0f : engine::Mathf::Clamp01(value);
    SetMaterialsDissolveValue(value);
    if (value == 1.0f) dissolving = false;
}

void DissolveVFX::Update() { Advance(engine::Time::DeltaTime()); }

// Collects the renderers' materials first: without it the two-phase body dissolve would write
// to nothing, and the body would never fade.
engine::Routine DissolveVFX::Dissolve() {
    CollectMaterials();
    float value = 0.0f;
    // The value is tested before each step, so the last write may pass 1: steps of 0.3 write 0.3,
    // 0.6, 0.9 and 1.2.
    while (value <= 1.0f) {
        value += engine::Time::DeltaTime() * invDurationDissolve;
        SetMaterialsDissolveValue(value);
        co_await engine::NextFrame{};
    }
}

void DissolveBodyAndSkeletonFX::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, waitBeforeSkinDissolve);
    ZB_FIELD(v, durationSkinDissolve);
    ZB_FIELD(v, skinDissolveFX);
    ZB_FIELD(v, waitBeforeSkeletonDissolve);
    ZB_FIELD(v, durationSkeletonDissolve);
    ZB_FIELD(v, skeletonDissolveFX);
}

namespace {
void Prepare(DissolveVFX& fx, float duration, const MeshParts& parts) {
    fx.SetDuration(duration);
    fx._renderers = parts.completeBody;
    // Reset writes through materialsList, so the new renderers must be set and collected first, or
    // the previous body's materials would get the 0.
    fx.CollectMaterials();
    fx.Reset();
}
}  // namespace

void DissolveBodyAndSkeletonFX::Initialize(const MeshParts& skin, const MeshParts& skeleton, engine::Object* /*parent*/) {
    if (DissolveVFX* fx = skinDissolveFX.Get()) Prepare(*fx, durationSkinDissolve, skin);
    if (DissolveVFX* fx = skeletonDissolveFX.Get()) Prepare(*fx, durationSkeletonDissolve, skeleton);
}

engine::Routine DissolveBodyAndSkeletonFX::DissolveBody(const MeshParts& skeleton, bool dissolveSkeleton,
                                                        bool showSkeleton) {
    co_await engine::WaitForSeconds{waitBeforeSkinDissolve};
    // The skeleton is switched before the skin starts to fade, so it is already there when the
    // skin becomes see-through.
    skeleton.SetActive(showSkeleton);
    if (DissolveVFX* fx = skinDissolveFX.Get()) co_await fx->Dissolve();
    if (!dissolveSkeleton) co_return;
    DissolveVFX* bones = skeletonDissolveFX.Get();
    if (!bones) co_return;
    co_await engine::WaitForSeconds{waitBeforeSkeletonDissolve};
    // The reference is read again because the component may have been destroyed during the wait.
    if ((bones = skeletonDissolveFX.Get())) co_await bones->Dissolve();
}

float DissolveBodyAndSkeletonFX::GetFXsDuration() const {
    float total = waitBeforeSkinDissolve + durationSkinDissolve;
    // The skeleton's share counts whenever its effect is linked, whatever DissolveBody is told:
    // the default times give 4 seconds without it and 8 with it.
    if (skeletonDissolveFX) total += waitBeforeSkeletonDissolve + durationSkeletonDissolve;
    return total;
}
