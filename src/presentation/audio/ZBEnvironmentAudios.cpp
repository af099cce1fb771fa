/*
 * Finds the sounds listed for a kind of ground and has the effects player play one at a given
 * place. Get keeps a handle to the one shared asset, and PlayAudioByGroundType searches its
 * records in order.
 */
#include "presentation/audio/ZBEnvironmentAudios.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "presentation/audio/ZBAudioDefinition.h"
#include "presentation/audio/ZBSFXManager.h"

ZB_REGISTER_ASSET(ZBEnvironmentAudios);

const char* GroundSoundTypeName(GroundSoundType type) {
    switch (type) {
        case GroundSoundType::NONE: return "NONE";
        case GroundSoundType::GRASS: return "GRASS";
        case GroundSoundType::WOOD: return "WOOD";
        case GroundSoundType::ROCK: return "ROCK";
    }
    // Reached by a number outside the enum, such as a cast one. With no default case, a compiler
    // can warn when a new ground type is left out.
    return "UNKNOWN";
}

ZBEnvironmentAudios* ZBEnvironmentAudios::Get() {
    // A handle, so an unloaded asset is read again rather than used after it went.
    static engine::Ref<ZBEnvironmentAudios> instance;
    // An empty handle is tried again on the next call, so a failed load is not final.
    if (!instance) instance = engine::Resources::Load<ZBEnvironmentAudios>("ZBEnvironmentAudios");
    return instance.Get();
}

void ZBEnvironmentAudios::Validate(engine::ValidationContext& ctx) {
    for (size_t i = 0; i < environmentAudios.size(); ++i)
        if (environmentAudios[i].audios.empty())
            ctx.Reject("environmentAudios[" + std::to_string(i) + "].audios",
                       "lists no sounds, so that ground is silent");
}

void ZBEnvironmentAudios::PlayAudioByGroundType(GroundSoundType groundSoundType,
                                                const engine::Vector3& sourcePosition) const {
    for (const EnvironmentAudios& record : environmentAudios) {
        if (record.groundSoundType != groundSoundType) continue;
        if (ZBSFXManager* sfx = ZBSFXManager::GetInstance()) sfx->PlayRandomSFX(record.audios, sourcePosition);
        // The first matching record wins, and a later one of the same type is not reached.
        // Returning here even without an effects player keeps the warning for types that have no
        // record.
        return;
    }
    engine::Log::Warning(std::string("Environment audios for type [") + GroundSoundTypeName(groundSoundType) +
                         "] not found");
}
