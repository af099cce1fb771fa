/*
 * Loads the settings of one particle look and rejects an asset without a template, while the type
 * and scale are taken unchecked.
 */
#include "presentation/effects/ZBPowerUpParticlesData.h"

#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

ZB_REGISTER_ASSET(ZBPowerUpParticlesData);

void ZBPowerUpParticlesData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, particleTemplate);
    ZB_FIELD(v, particleType);
    ZB_FIELD(v, scaleInPawn);
}

void ZBPowerUpParticlesData::Validate(engine::ValidationContext& ctx) {
    if (!particleTemplate) ctx.Reject("particleTemplate", "names no template, so the effect shows nothing");
}
