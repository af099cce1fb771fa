/*
 * Lists the fields of both transition types for a visitor and checks the clip names they hold
 * against ClipLibrary. The names stay plain strings, so Resolve and IsValid look them up afresh on
 * each call.
 */
#include "engine/anim/ClipTransition.h"

#include "engine/anim/AnimationClip.h"
#include "engine/serialize/FieldVisitor.h"

namespace engine {

void ClipTransition::Fields(FieldVisitor& v) {
    ZB_FIELD(v, clip);
    ZB_FIELD(v, fadeDuration);
    ZB_FIELD(v, fadeMode);
    ZB_FIELD(v, speed);
    ZB_FIELD(v, normalizedStartTime);
    ZB_FIELD(v, events);
}

const AnimationClip* ClipTransition::Resolve() const { return clip.empty() ? nullptr : ClipLibrary::Find(clip); }

bool ClipTransition::IsValid() const { return !clip.empty() && ClipLibrary::Exists(clip); }

void MixerTransition::Fields(FieldVisitor& v) {
    ZB_FIELD(v, clips);
    ZB_FIELD(v, thresholds);
    ZB_FIELD(v, defaultParameter);
    ZB_FIELD(v, extrapolateSpeed);
    ZB_FIELD(v, loop);
    ZB_FIELD(v, fadeDuration);
    ZB_FIELD(v, fadeMode);
    ZB_FIELD(v, speed);
    ZB_FIELD(v, normalizedStartTime);
    ZB_FIELD(v, events);
}

// One clip that exists is enough; empty and unknown names are passed over, and an empty list gives
// false.
bool MixerTransition::IsValid() const {
    for (const std::string& c : clips)
        if (!c.empty() && ClipLibrary::Exists(c)) return true;
    return false;
}

}  // namespace engine
