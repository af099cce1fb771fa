#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The persistent pooled sound-effect player, made from the resource "SFXManager": a sound that
// must outlive its object (a bomber's blast, a shield breaking with its bearer) is played by one
// of its players, placed where the sound happens.
class ZBSFXManager : public engine::Script {
    ZB_TYPE(ZBSFXManager, engine::Script)
public:
    static ZBSFXManager* GetInstance();

    // The pool's size and the player it copies (a child source carrying the mixer group).
    int32_t poolSize = 8;
    engine::Ref<engine::AudioSource> playerTemplate;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // Plays the clip once at the position on a free player, else on the one that started
    // longest ago. Nothing for a missing clip.
    void PlayClip(engine::AudioClip* clip, const engine::Vector3& position, float volume, float spatialBlend);

    // Players are free again once silent; nothing to hand back.
    void Tick() {}

    const std::vector<engine::Ref<engine::AudioSource>>& Players() const { return players_; }
    int playsRequested = 0;

private:
    void MakePool();

    std::vector<engine::Ref<engine::AudioSource>> players_;
    std::vector<int> startedAt_;  // each player's play number, to cut the oldest when none is free
};
