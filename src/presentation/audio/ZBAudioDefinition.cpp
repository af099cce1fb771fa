/*
 * Registers the sound definition as an asset type, hands its fields to the serializer's visitor,
 * and rejects a definition whose clip reference is empty.
 */
#include "presentation/audio/ZBAudioDefinition.h"

#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

ZB_REGISTER_ASSET(ZBAudioDefinition);

void ZBAudioDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, Mute);
    ZB_FIELD(v, BypassEffect);
    ZB_FIELD(v, BypassReverb);
    ZB_FIELD(v, PlayOnAwake);
    ZB_FIELD(v, Loop);
    ZB_FIELD(v, Priority);
    ZB_FIELD(v, Volume);
    ZB_FIELD(v, randomPitch);
    ZB_FIELD(v, Pitch);
    ZB_FIELD(v, pitch2);
    ZB_FIELD(v, StereoPan);
    ZB_FIELD(v, SpatialBlend);
    ZB_FIELD(v, ReberbZoneMix);
    ZB_FIELD(v, DopplerLevel);
    ZB_FIELD(v, Spread);
    ZB_FIELD(v, RollOffType);
    ZB_FIELD(v, MinDistance);
    ZB_FIELD(v, MaxDistance);
    ZB_FIELD(v, audioRef);
}

void ZBAudioDefinition::Validate(engine::ValidationContext& ctx) {
    // The clip is the one field checked here; volume, pitch and distances pass with whatever
    // numbers they hold.
    if (!audioRef) ctx.Reject("audioRef", "names no clip, so the sound plays nothing");
}
