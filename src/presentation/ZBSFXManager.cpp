/*
 * Plays one-shot sounds through a fixed set of audio sources parented to the manager, so a sound
 * does not depend on the object that caused it. The pool is built by the first PlayClip with a
 * clip, and a later change of poolSize has no effect on it. Players and their start numbers are
 * parallel lists, and the request counter doubles as the clock that tells which player started
 * first.
 */
#include "presentation/ZBSFXManager.h"

#include <string>

#include "core/ZBUtils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "level/ZBAppContext.h"

ZB_REGISTER_COMPONENT(ZBSFXManager);

namespace {
constexpr int32_t kMaxPool = 64;  // the mix's voice limit
}

ZBSFXManager* ZBSFXManager::GetInstance() {
    return ZBUtils::GetInstance(ZBAppContext::Current().sfxManager, "SFXManager");
}

void ZBSFXManager::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, poolSize);
    ZB_FIELD(v, playerTemplate);
}

void ZBSFXManager::Validate(engine::ValidationContext& ctx) {
    // At least one player is required because PlayClip falls back to index 0 when none is free.
    if (poolSize < 1 || poolSize > kMaxPool) {
        ctx.Reject("poolSize", "must be 1 to " + std::to_string(kMaxPool) + ", got " + std::to_string(poolSize));
        ctx.Restore("poolSize", poolSize);
    }
}

void ZBSFXManager::MakePool() {
    engine::AudioSource* model = playerTemplate.Get();
    players_.reserve(static_cast<size_t>(poolSize));
    for (int32_t i = 0; i < poolSize; ++i) {
        engine::AudioSource* player = nullptr;
        // A template sitting on the manager's own object is not copied; as with no template, plain
        // sources are created instead.
        if (model && model->gameObject() != gameObject()) {
            player = engine::Instantiate(*model, transform());
        } else {
            engine::GameObject* go = engine::GameObject::Create("SFXPlayer", transform());
            player = go->AddComponent<engine::AudioSource>();
        }
        player->playOnAwake = false;
        players_.emplace_back(player);
    }
    // 0 means never used: playsRequested is raised before a player is stamped, so real numbers
    // start at 1.
    startedAt_.assign(players_.size(), 0);
}

void ZBSFXManager::PlayClip(engine::AudioClip* clip, const engine::Vector3& position, float volume,
                            float spatialBlend) {
    if (!clip) return;
    ++playsRequested;
    if (players_.empty()) MakePool();
    // The list's size stands for "no free player found".
    size_t chosen = players_.size();
    for (size_t i = 0; i < players_.size(); ++i)
        if (const engine::AudioSource* p = players_[i].Get(); p && !p->isPlaying()) {
            chosen = i;
            break;
        }
    // The lowest start number loses its sound. With three busy players stamped 7, 5 and 6, index 1
    // is cut and stamped 8; on equal numbers the lower index is taken.
    if (chosen == players_.size()) {
        chosen = 0;
        for (size_t i = 1; i < players_.size(); ++i)
            if (startedAt_[i] < startedAt_[chosen]) chosen = i;
    }
    engine::AudioSource* player = players_[chosen].Get();
    if (!player) return;
    player->Stop();
    startedAt_[chosen] = playsRequested;
    player->transform()->SetPosition(position);
    player->spatialBlend = spatialBlend;
    player->PlayOneShot(clip, volume);
}
