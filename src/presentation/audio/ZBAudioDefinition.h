#pragma once

#include <cstdint>

#include "engine/assets/DataAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

enum class ZBAudioRollOff : int32_t { Logarithmic = 0, Linear = 1, Custom = 2 };

// One sound: a clip and the settings its player takes. Percent fields are divided by 100
// when applied; the defaults are those a new definition gets.
class ZBAudioDefinition : public engine::DataAsset {
    ZB_TYPE(ZBAudioDefinition, engine::DataAsset)

public:
    bool Mute = false;
    bool BypassEffect = false;
    bool BypassReverb = false;
    bool PlayOnAwake = false;
    bool Loop = false;
    int32_t Priority = 128;  // 0 highest, 256 lowest
    float Volume = 33.0f;    // percent
    bool randomPitch = false;
    float Pitch = 100.0f;  // percent; the low end when randomPitch
    float pitch2 = 100.0f;
    float StereoPan = 0.0f;       // percent
    float SpatialBlend = 100.0f;  // percent; 100 is fully 3D
    float ReberbZoneMix = 100.0f;
    float DopplerLevel = 100.0f;
    float Spread = 131.0f;  // degrees
    ZBAudioRollOff RollOffType = ZBAudioRollOff::Logarithmic;
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    engine::Ref<engine::AudioClip> audioRef;

    void Fields(engine::FieldVisitor& v) override;
    // A definition without a clip plays nothing: said once at load.
    void Validate(engine::ValidationContext& ctx) override;
};
