/*
 * Runs one effect cue: Play starts the sound and the particles, gets the spark images ready and
 * sets age_ to 0. Update then adds the frame time to age_ and hands PlaceSparks the elapsed share
 * of the burst, from 0 to 1. A negative age_ means that no burst runs; the end of a burst, Stop
 * and OnDisable all put it back there. The spark objects are only hidden between plays, so the
 * next play can use them again.
 */
#include "menus/ZBUIFx.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "presentation/audio/ZBAudioController.h"

ZB_REGISTER_COMPONENT(ZBUIFx);

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

void ZBUIFx::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, sound);
    ZB_FIELD(v, particles);
    ZB_FIELD(v, sparkCount);
    ZB_FIELD(v, sparkSprite);
    ZB_FIELD(v, sparkColor);
    ZB_FIELD(v, sparkSize);
    ZB_FIELD(v, sparkDistance);
    ZB_FIELD(v, sparkSeconds);
    ZB_FIELD(v, playOnEnable);
}

void ZBUIFx::OnEnable() {
    if (playOnEnable) Play();
}

bool ZBUIFx::Presented() { return engine::Application::Settings().presented; }

void ZBUIFx::Play() {
    // Checked before the counter, so a headless run leaves plays unchanged.
    if (!Presented()) return;
    ++plays;
    if (ZBAudioController* s = sound.Get()) s->PlayRandomSoundOneShoot();
    if (engine::ParticleSystem* p = particles.Get()) {
        p->gameObject()->SetActive(true);
        p->Clear();
        p->Play();
    }
    // The sound and particles have already started here; only the sparks need an active object.
    if (sparkCount <= 0 || !gameObject()->activeInHierarchy()) return;
    MakeSparks();
    age_ = 0.0f;
    PlaceSparks(0.0f);
}

void ZBUIFx::Stop() {
    if (engine::ParticleSystem* p = particles.Get()) {
        p->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        p->gameObject()->SetActive(false);
    }
    age_ = -1.0f;
    for (const engine::Ref<engine::ui::Image>& spark : sparks_)
        if (engine::ui::Image* i = spark.Get()) i->gameObject()->SetActive(false);
}

bool ZBUIFx::IsPlaying() const {
    const engine::ParticleSystem* p = particles.Get();
    // The sound is not asked, so a cue with sound alone never counts as playing.
    return age_ >= 0.0f || (p && p->gameObject()->activeInHierarchy() && p->IsAlive());
}

void ZBUIFx::OnDisable() {
    // A screen closed mid-burst shows no stale sparks when it opens again.
    age_ = -1.0f;
    for (const engine::Ref<engine::ui::Image>& spark : sparks_)
        if (engine::ui::Image* i = spark.Get()) i->gameObject()->SetActive(false);
}

void ZBUIFx::MakeSparks() {
    // An unchanged count keeps the old images. PlaceSparks rewrites their size and colour each
    // frame, but the sprite name is set only when they are built.
    if (sparks_.size() == static_cast<size_t>(sparkCount)) return;
    for (const engine::Ref<engine::ui::Image>& spark : sparks_)
        if (engine::ui::Image* i = spark.Get()) engine::Destroy(i->gameObject());
    sparks_.clear();
    for (int i = 0; i < sparkCount; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Spark" + std::to_string(i), transform());
        auto* rect = go->AddComponent<engine::ui::RectTransform>();
        rect->anchorMin = rect->anchorMax = engine::Vector2(0.5f, 0.5f);
        rect->sizeDelta = engine::Vector2(sparkSize, sparkSize);
        auto* image = go->AddComponent<engine::ui::Image>();
        image->raycastTarget = false;  // a tap goes through to the screen under it
        image->spriteName = sparkSprite;
        image->color = sparkColor;
        sparks_.emplace_back(image);
    }
}

// Out along evenly turned rays, slowing, shrinking and fading; every other spark goes half as
// far, so a burst reads as two rings rather than one.
void ZBUIFx::PlaceSparks(float share) {
    // Quadratic ease-out: at share 0.5 this is 1 - 0.25 = 0.75, so three quarters of the way is
    // covered in half the time.
    const float out = 1.0f - (1.0f - share) * (1.0f - share);
    for (size_t i = 0; i < sparks_.size(); ++i) {
        engine::ui::Image* image = sparks_[i].Get();
        if (!image) continue;
        image->gameObject()->SetActive(share < 1.0f);
        // Odd sparks turn a quarter step further: with 8 sparks the step is 45 degrees and spark 1
        // sits at 56.25.
        const float angle = 2.0f * kPi * (static_cast<float>(i) + 0.25f * static_cast<float>(i % 2)) /
                            static_cast<float>(sparks_.size());
        // With the default distance of 140, even sparks end at 140 and odd ones at 77.
        const float reach = sparkDistance * (i % 2 == 0 ? 1.0f : 0.55f) * out;
        if (engine::ui::RectTransform* rect = image->rectTransform()) {
            // Sine for x and cosine for y put spark 0 on the positive y axis.
            rect->anchoredPosition = engine::Vector2(std::sin(angle) * reach, std::cos(angle) * reach);
            const float size = sparkSize * (1.0f - 0.5f * share);
            rect->sizeDelta = engine::Vector2(size, size);
        }
        image->color = sparkColor;
        image->color.a = sparkColor.a * std::clamp(1.0f - share * share, 0.0f, 1.0f);
    }
}

void ZBUIFx::Update() {
    if (age_ < 0.0f) return;
    age_ += engine::Time::DeltaTime();
    // A duration of zero or less counts as finished, which avoids the division and ends the burst
    // on its first update.
    const float share = sparkSeconds > 0.0f ? std::min(1.0f, age_ / sparkSeconds) : 1.0f;
    PlaceSparks(share);
    // Reset only after PlaceSparks has seen share 1, since that call hides the sparks.
    if (share >= 1.0f) age_ = -1.0f;
}
