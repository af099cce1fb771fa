/*
 * Plays sounds at a place in the level through controllers borrowed from a pool. Each play method
 * counts the request, stops there if nothing is presented, takes a controller, switches its object
 * on and starts it. Take records the controller and its pool slot at the same index of two lists,
 * and Tick removes both entries together once the sound has ended.
 */
#include "presentation/audio/ZBSFXManager.h"

#include <string>

#include "core/ZBUtils.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Register.h"
#include "core/ZBAppContext.h"
#include "presentation/audio/ZBAudioController.h"
#include "presentation/audio/ZBAudioDefinition.h"

ZB_REGISTER_COMPONENT(ZBSFXManager);

namespace {

// A play that nothing shows hears nothing: no voice is taken or started for it.
bool Heard() { return engine::Application::Settings().presented; }

}  // namespace

ZBSFXManager* ZBSFXManager::GetInstance() { return Of(ZBAppContext::Current()); }

ZBSFXManager* ZBSFXManager::Of(ZBAppContext& app) { return ZBUtils::GetInstance(app.sfxManager, "SFXManager"); }

ZBAudioController* ZBSFXManager::Take(const engine::Vector3& position) {
    // Looked up each time: the resources' cache may be cleared while the manager lives on.
    const engine::GameObject* model = engine::Resources::LoadTemplate("AudioObject");
    const ZBAudioController* controllerTemplate = model ? model->GetComponent<ZBAudioController>() : nullptr;
    // Logged once per manager, as every later play would hit the same missing template.
    if (!controllerTemplate && !templateMissingLogged_) {
        templateMissingLogged_ = true;
        engine::Log::Error("SFXManager: the resource \"AudioObject\" has no ZBAudioController");
    }
    const auto taken = pool_.GetInstance(controllerTemplate);
    ZBAudioController* controller = taken.instance;
    if (!controller) return nullptr;
    engine::Transform* t = controller->transform();
    // The parent is set before the position, so that reparenting cannot shift the place just
    // given.
    if (t->parent() != transform()) t->SetParent(transform());
    t->SetPosition(position);
    // activeAudios and activeSlots_ must grow and shrink together: Tick frees slot i for
    // controller i.
    activeAudios.emplace_back(controller);
    activeSlots_.push_back(taken.index);
    return controller;
}

void ZBSFXManager::PlayRandomSFX(const std::vector<engine::Ref<ZBAudioDefinition>>& audios,
                                 const engine::Vector3& position) {
    if (audios.empty()) return;
    // Counted before the Heard check, so the count is the same whether or not the game is
    // presented. An empty list is not counted.
    ++playsRequested;
    if (!Heard()) return;
    ZBAudioController* controller = Take(position);
    if (!controller) return;
    controller->audios = audios;
    // Tick switches returned objects off, so a reused one has to be switched on before it plays.
    controller->gameObject()->SetActive(true);
    controller->PlayRandomSound();
}

void ZBSFXManager::PlaySFX(ZBAudioDefinition* audio, const engine::Vector3& position) {
    if (!audio) {
        // A null sound is dropped quietly unless debugWarnings is set, and is not counted as a
        // request.
        if (debugWarnings) engine::Log::Warning("the audio that you are trying to play is null", this);
        return;
    }
    ++playsRequested;
    if (!Heard()) return;
    ZBAudioController* controller = Take(position);
    if (!controller) return;
    // A pooled controller may carry its index over from an earlier use.
    controller->ResetIndex();
    controller->gameObject()->SetActive(true);
    controller->PlaySingleAudio(audio);
}

void ZBSFXManager::PlayClip(engine::AudioClip* clip, const engine::Vector3& position, float volume,
                            float spatialBlend) {
    if (!clip) return;
    ++playsRequested;
    if (!Heard()) return;
    ZBAudioController* controller = Take(position);
    if (!controller) return;
    controller->gameObject()->SetActive(true);
    engine::AudioSource* source = controller->Source();
    if (!source) return;
    // Every setting is written, even the plain ones, because a reused source keeps the values of
    // the sound it played before.
    source->clip = clip;
    source->loop = false;
    source->pitch = 1.0f;
    source->spatialBlend = spatialBlend;
    source->volume = volume;
    source->mute = false;
    source->Play();
}

void ZBSFXManager::Tick() {
    // Runs backwards so that an erase moves only entries already visited: with three entries and
    // the middle one finished, the last slides to index 1 after its own turn. The test comes
    // before the decrement, so an empty list never wraps the unsigned index.
    for (size_t i = activeAudios.size(); i-- > 0;) {
        ZBAudioController* controller = activeAudios[i].Get();
        if (controller && controller->IsPlaying()) continue;
        // Freed by slot number, so the slot comes back even when the controller itself is gone.
        pool_.FreeInstance(activeSlots_[i]);
        if (controller) controller->gameObject()->SetActive(false);
        activeAudios.erase(activeAudios.begin() + static_cast<std::ptrdiff_t>(i));
        activeSlots_.erase(activeSlots_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ZBSFXManager::ValidateArraySounds(const std::vector<engine::Ref<ZBAudioDefinition>>& sounds,
                                       const engine::Component* obj) {
    std::string path;
    // Built from the object up to its root by putting each parent in front: "Gate", then
    // "Level/Gate". A null obj leaves the path empty.
    for (const engine::Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    for (const auto& sound : sounds)
        if (!sound) engine::Log::Warning("Null reference found in sound array at " + path, obj);
}
