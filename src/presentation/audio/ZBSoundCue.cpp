/*
 * Picks a clip by play count and hands it to the shared ZBSFXManager at this object's position, so
 * no audio source is needed here.
 */
#include "presentation/audio/ZBSoundCue.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/serialize/Validation.h"
#include "presentation/audio/ZBSFXManager.h"

ZB_REGISTER_COMPONENT(ZBSoundCue);
ZB_REGISTER_METHOD(ZBSoundCue, Play);

void ZBSoundCue::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, clips);
    ZB_FIELD(v, volume);
    ZB_FIELD(v, spatialBlend);
}

void ZBSoundCue::Validate(engine::ValidationContext& ctx) {
    auto unit = [&](const char* field, float& value) {
        // Written as a test for the valid range, so a NaN fails it and is rejected too.
        if (value >= 0.0f && value <= 1.0f) return;
        ctx.Reject(field, "must be 0 to 1, got " + std::to_string(value));
        ctx.Restore(field, value);
    };
    unit("volume", volume);
    unit("spatialBlend", spatialBlend);
}

void ZBSoundCue::Play() {
    const int count = static_cast<int>(clips.size());
    if (count == 0) return;
    // A fixed stride through the list: varied, repeatable, and never the same clip twice running.
    int index = static_cast<int>((static_cast<uint32_t>(timesPlayed) * 7u + 3u) % static_cast<uint32_t>(count));
    // Five clips play as 3, 0, 2, 4, 1. With seven the stride always lands on 3, so the second
    // play moves on to 4.
    if (index == lastClip && count > 1) index = (index + 1) % count;
    // Counted before the null check, so an empty entry uses up its turn in silence.
    ++timesPlayed;
    lastClip = index;
    engine::AudioClip* clip = clips[static_cast<size_t>(index)].Get();
    if (!clip) return;
    if (ZBSFXManager* sfx = ZBSFXManager::GetInstance())
        sfx->PlayClip(clip, transform()->position(), volume, spatialBlend);
}
