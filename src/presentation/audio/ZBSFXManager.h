#pragma once

#include <vector>

#include "core/ZBPool.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBAppContext;

namespace engine {
class AudioClip;
class Component;
}  // namespace engine
class ZBAudioController;
class ZBAudioDefinition;

// The pooled positional sound-effect player, made from the resource "SFXManager": a sound
// that needs no owner object (a blast, a step, a shield breaking with its bearer) is played
// by a controller taken from its pool (copies of the resource "AudioObject") and placed where
// the sound happens. Finished controllers go back to the pool in Tick, once a frame in a level.
class ZBSFXManager : public engine::Script {
    ZB_TYPE(ZBSFXManager, engine::Script)
public:
    static ZBSFXManager* GetInstance();
    static ZBSFXManager* Of(ZBAppContext& app);

    bool debugWarnings = false;
    // Handed out and not yet given back, in the order they were taken.
    std::vector<engine::Ref<ZBAudioController>> activeAudios;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, debugWarnings); }

    // One of the sounds, avoiding the pooled controller's last clip; the list is shared.
    void PlayRandomSFX(const std::vector<engine::Ref<ZBAudioDefinition>>& audios, const engine::Vector3& position);
    void PlaySFX(ZBAudioDefinition* audio, const engine::Vector3& position);
    // A bare clip at a volume and spatial blend (0 to 1), for sounds that have no definition.
    void PlayClip(engine::AudioClip* clip, const engine::Vector3& position, float volume, float spatialBlend);

    // Gives every silent controller back to the pool, from the last handed out to the first.
    void Tick();

    // Logs each null entry of the list with its owner's path.
    static void ValidateArraySounds(const std::vector<engine::Ref<ZBAudioDefinition>>& sounds,
                                    const engine::Component* obj);

    const ZBPool<ZBAudioController>& Pool() const { return pool_; }
    int playsRequested = 0;

private:
    ZBAudioController* Take(const engine::Vector3& position);

    ZBPool<ZBAudioController> pool_;
    std::vector<int> activeSlots_;  // the pool slot of each entry of activeAudios
    bool templateMissingLogged_ = false;
};
