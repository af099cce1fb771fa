#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine
struct MeshParts;

// Drives "_DissolveAmount" (0 whole, 1 gone) on the materials of a set of renderers: a delayed
// dissolve advanced every frame, or a routine another routine can wait for. Writes go to the
// renderers' own material instances, never to the shared assets.
class DissolveVFX : public engine::Script {
    ZB_TYPE(DissolveVFX, engine::Script)
public:
    static constexpr std::string_view PROPERTY_DISSOLVE_AMOUNT = "_DissolveAmount";

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    float durationDissolve = 1.5f;  // seconds from 0 to 1
    float invDurationDissolve = 1.0f / 1.5f;
    bool dissolving = false;
    float dissolveTime = 0.0f;  // seconds; negative while waiting
    std::vector<engine::Material*> materialsList;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    void SetDuration(float seconds);
    void SetMaterialsDissolveValue(float value);
    void Reset();
    void DissolveAfter(float wait);
    void CallDissolve() { DissolveAfter(0.0f); }
    // Ends on the frame after the value passed 1.
    engine::Routine Dissolve();
    // The delayed dissolve's frame step (the engine's Update calls it with the frame time).
    void Advance(float deltaTime);

    // The renderers' own material instances into materialsList.
    void CollectMaterials();

protected:
    void Update() override;
};

// The dying pawn's two dissolves: after a wait the skeleton shows and the skin dissolves, and
// after a second wait the skeleton dissolves too.
class DissolveBodyAndSkeletonFX {
public:
    float waitBeforeSkinDissolve = 2.0f;
    float durationSkinDissolve = 2.0f;
    engine::Ref<DissolveVFX> skinDissolveFX;
    float waitBeforeSkeletonDissolve = 2.0f;
    float durationSkeletonDissolve = 2.0f;
    engine::Ref<DissolveVFX> skeletonDissolveFX;  // optional

    void Fields(engine::FieldVisitor& v);

    void Initialize(const MeshParts& skin, const MeshParts& skeleton, engine::Object* parent);
    engine::Routine DissolveBody(const MeshParts& skeleton, bool dissolveSkeleton, bool showSkeleton);
    float GetFXsDuration() const;
    float GetFXsDurationWithoutSkeleton() const { return waitBeforeSkinDissolve + durationSkinDissolve; }
};
