/*
 * Shows the shield mesh that matches its remaining health and plays a pooled effect when it
 * breaks. Init stores the full health that ShieldGraphicsRefresh divides by, so it has to run
 * first.
 */
#include "pawns/ZBShieldGraphics.h"

#include "core/ZBGeneralPoolManager.h"
#include "core/ZBTransformsPool.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "pawns/ZBLifeController.h"

ZB_REGISTER_COMPONENT(ZBShieldGraphics);

void ZBShieldDataGraphics::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, idGraphics);
    ZB_FIELD(v, thresholdMin);
    ZB_FIELD(v, thresholdMax);
    ZB_FIELD(v, meshSelected);
    ZB_FIELD(v, renderer);
}

void ZBShieldGraphics::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, lifeController);
    ZB_FIELD(v, dataGraphics);
    ZB_FIELD(v, destroyVFX);
    ZB_FIELD(v, life);
}

void ZBShieldGraphics::Validate(engine::ValidationContext& ctx) {
    if (dataGraphics.empty()) ctx.Reject("dataGraphics", "needs at least one stage");
}

namespace {
// A stage without a mesh is allowed and shows nothing.
void Show(const ZBShieldDataGraphics& stage, bool shown) {
    if (engine::GameObject* mesh = stage.meshSelected.Get()) mesh->SetActive(shown);
}
}  // namespace

void ZBShieldGraphics::Init(float fullLife) {
    life = fullLife;
    for (size_t i = 0; i < dataGraphics.size(); ++i) Show(dataGraphics[i], i == 0);
}

void ZBShieldGraphics::ShieldGraphicsRefresh(float currentLife, ZBGeneralPoolManager* pools) {
    if (currentLife > 0.0f) {
        // A shield of no full health shows as whole rather than dividing by zero.
        const float fraction = life > 0.0f ? currentLife / life : 1.0f;
        // Both ends are included, so a fraction on a shared edge shows both stages, and one in a
        // gap shows none. With life 200 and 50 left the fraction is 0.25, which shows a stage from
        // 0 to 0.3.
        for (const ZBShieldDataGraphics& stage : dataGraphics)
            Show(stage, stage.thresholdMin <= fraction && fraction <= stage.thresholdMax);
        return;
    }
    if (destroyVFX) {
        if (pools) {
            ZBTransformsPool& pool = pools->GetOrCreate(kDestroyPool);
            // The first template set stays, so later shields using this pool get that same effect.
            if (!pool.poolTemplate) pool.poolTemplate = destroyVFX;
            // Without a free instance the shield breaks with no effect, but its meshes are still
            // hidden below.
            if (engine::Transform* effect = pool.GetFreeInstance()) {
                effect->SetPosition(transform()->position());
                effect->gameObject()->SetActive(true);
            }
        }
    }
    for (const ZBShieldDataGraphics& stage : dataGraphics) Show(stage, false);
}
