/*
 * Shows thought icons over a pawn, on request or after a random delay. Init builds the list of
 * kinds that may be drawn and starts the delay; TickRandomThought counts it down and passes a
 * drawn kind to ShowThought, which picks an icon and starts bubble and animation. No separate flag
 * records that a thought is showing: the active state of the bubble's object is the only sign, and
 * it holds the timer back. Init has to run before random thoughts or turning towards the camera
 * can work.
 */
#include "presentation/ZBThoughtsController.h"

#include <algorithm>
#include <string>

#include "core/ZBDebug.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"

ZB_REGISTER_COMPONENT(ZBThoughtsController);

void ZBThoughtsController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, baseParticle);
    ZB_FIELD(v, thoughtSpriteRenderer);
    ZB_FIELD(v, thoughtAnimPlayerCompnent);
    ZB_FIELD(v, thoughtsDefinition);
    ZB_FIELD(v, blackListThoughts);
    ZB_FIELD(v, routineRandomThought);
    ZB_FIELD(v, rangeTimeRandomThought);
}

void ZBThoughtsController::Validate(engine::ValidationContext& ctx) {
    // Equal ends are accepted and give a fixed delay: (5, 5) passes, (10, 5) and (-1, 5) are
    // rejected.
    if (rangeTimeRandomThought.x < 0.0f || rangeTimeRandomThought.y < rangeTimeRandomThought.x) {
        ctx.Reject("rangeTimeRandomThought",
                   "must be a range of seconds from a minimum not below 0 to a maximum not below it, got (" +
                       std::to_string(rangeTimeRandomThought.x) + ", " + std::to_string(rangeTimeRandomThought.y) +
                       ")");
        ctx.Restore("rangeTimeRandomThought", rangeTimeRandomThought);
    }
}

void ZBThoughtsController::Init() {
    _camReference = engine::Camera::main();
    if (engine::ParticleSystem* bubble = baseParticle.Get()) bubble->gameObject()->SetActive(false);
    availableThoughts.clear();
    if (const ZBThoughtsDefinition* definition = thoughtsDefinition.Get()) {
        for (const ZBThoughtData& entry : definition->thoughtsData) {
            if (IsThoughtTypeBlacklisted(entry.type)) continue;
            // Each kind is listed once however many icon variants it has, so variants do not raise
            // its odds. Entries Run, Food, Run with Food blacklisted leave just Run.
            if (std::find(availableThoughts.begin(), availableThoughts.end(), entry.type) != availableThoughts.end())
                continue;
            availableThoughts.push_back(entry.type);
        }
    }
    RestartTimerRandomThought();
}

void ZBThoughtsController::TickRandomThought(float deltaTime) {
    // The delay stands still while a thought shows, so it measures the quiet time between
    // thoughts.
    if (!routineRandomThought || IsPlayingThought()) return;
    // The check comes before the addition, so the thought appears on the tick after the delay is
    // reached: with a delay of 5 and ticks of 1 second, the sixth tick shows it.
    if (timerRandomThought >= nextTimeRandomThought) {
        ShowRandomThought();
        RestartTimerRandomThought();
    } else {
        timerRandomThought += deltaTime;
    }
}

void ZBThoughtsController::ShowRandomThought() {
    const int count = static_cast<int>(availableThoughts.size());
    // Without kinds there is no valid index to draw; the caller still restarts its timer and tries
    // again after the next delay.
    if (count == 0) return;
    ShowThought(availableThoughts[static_cast<size_t>(ZBThoughtsDefinition::Random().Range(0, count))]);
}

void ZBThoughtsController::ShowThought(ZBThoughtType type) {
    const ZBThoughtData* data = GetThoughtDataFor(type);
    // Leaving before anything is touched keeps a thought already showing intact when the new one
    // has no icon.
    if (!data || data->sprite.empty()) return;
    engine::ParticleSystem* bubble = baseParticle.Get();
    if (IsPlayingThought()) {
        static const ZBDebug debug = ZBDebug::New<ZBThoughtsController>();
        debug.Warn("Overriding play thought", this);
        // The bubble cannot be null here, since IsPlayingThought is false without one. Clearing
        // also removes particles already emitted, so the old bubble does not linger under the new
        // icon.
        bubble->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    }
    if (engine::BillboardRenderer* icon = thoughtSpriteRenderer.Get()) icon->texture = data->sprite;
    if (bubble) {
        bubble->gameObject()->SetActive(true);
        bubble->Play();
    }
    engine::AnimationPlayer* player = thoughtAnimPlayerCompnent.Get();
    if (player && !player->clips.empty()) {
        // Set back to the start by hand, so a thought that overrides another replays the animation
        // from its first frame.
        if (engine::AnimationState* state = player->Play(player->clips.front())) {
            state->SetTime(0.0f);
            state->speed = 1.0f;
        }
    }
}

void ZBThoughtsController::RestartTimerRandomThought() {
    timerRandomThought = 0.0f;
    nextTimeRandomThought = ZBThoughtsDefinition::Random().Range(rangeTimeRandomThought.x, rangeTimeRandomThought.y);
}

bool ZBThoughtsController::IsPlayingThought() const {
    const engine::ParticleSystem* bubble = baseParticle.Get();
    return bubble && bubble->gameObject()->activeSelf();
}

bool ZBThoughtsController::IsThoughtTypeBlacklisted(ZBThoughtType type) const {
    return std::find(blackListThoughts.begin(), blackListThoughts.end(), type) != blackListThoughts.end();
}

const ZBThoughtData* ZBThoughtsController::GetThoughtDataFor(ZBThoughtType type) const {
    // Checked here as well as in Init, because ShowThought can be called directly with a kind that
    // never went through availableThoughts.
    if (IsThoughtTypeBlacklisted(type)) return nullptr;
    const ZBThoughtsDefinition* definition = thoughtsDefinition.Get();
    return definition ? definition->GetThoughtDataFor(type) : nullptr;
}

void ZBThoughtsController::LateUpdate() {
    const engine::Camera* camera = _camReference.Get();
    engine::BillboardRenderer* icon = thoughtSpriteRenderer.Get();
    // The camera is the one Init found; if it is gone, the icon simply keeps its last rotation.
    if (!camera || !icon || !IsPlayingThought()) return;
    icon->transform()->LookAt(camera->transform()->position());
}
