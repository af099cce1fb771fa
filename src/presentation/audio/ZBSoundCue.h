#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// A sound that data plays from an event list (an explosion's onExplode, a life's hit or death):
// one clip of its list at its object's place, through the pooled players, so it is heard even
// when its object goes away at once. It picks clips by its own count, never from a generator.
class ZBSoundCue : public engine::Script {
    ZB_TYPE(ZBSoundCue, engine::Script)
public:
    std::vector<engine::Ref<engine::AudioClip>> clips;
    float volume = 1.0f;        // 0 to 1
    float spatialBlend = 0.0f;  // 0 to 1, as the audio source's

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // Plays one clip, not the last one played when there is another.
    void Play();

    int timesPlayed = 0;
    int lastClip = -1;
};
