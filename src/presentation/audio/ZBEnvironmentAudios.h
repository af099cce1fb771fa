/*
 * Declares the asset that maps kinds of ground to lists of sound definitions, with a shared
 * accessor and a lookup that plays from the matching list.
 */
#pragma once

#include <vector>

#include "board/ZBGround.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

#include "presentation/audio/ZBAudioDefinition.h"

// The sounds of each kind of ground (the resource "ZBEnvironmentAudios"), played through the
// pooled effects player where a pawn steps.
class ZBEnvironmentAudios : public engine::DataAsset {
    ZB_TYPE(ZBEnvironmentAudios, engine::DataAsset)
public:
    struct EnvironmentAudios {
        // A record whose type is left unset answers requests for NONE.
        GroundSoundType groundSoundType = GroundSoundType::NONE;
        std::vector<engine::Ref<ZBAudioDefinition>> audios;
        void Fields(engine::FieldVisitor& v) {
            ZB_FIELD(v, groundSoundType);
            ZB_FIELD(v, audios);
        }
    };

    std::vector<EnvironmentAudios> environmentAudios;

    // Can be null, so callers check the result before playing.
    static ZBEnvironmentAudios* Get();

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, environmentAudios); }
    void Validate(engine::ValidationContext& ctx) override;

    // Logs a warning and plays nothing when no record has the type.
    void PlayAudioByGroundType(GroundSoundType groundSoundType, const engine::Vector3& sourcePosition) const;
};

// Returns string literals, so the caller frees nothing; unlisted values give "UNKNOWN".
const char* GroundSoundTypeName(GroundSoundType type);
