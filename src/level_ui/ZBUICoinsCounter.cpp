/*
 * Shows a coins amount and plays a timed preview whenever the amount changes. Refresh compares the
 * new value with lastValue and starts the routine on a difference; the routine writes the
 * difference, then the amount, and moves lastValue along with it. Init sets the zero amount and
 * the idle particles from which the first preview starts.
 */
#include "level_ui/ZBUICoinsCounter.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/loc/Format.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Text.h"

ZB_REGISTER_COMPONENT(ZBUICoinsCounter);

namespace {

void SetShown(engine::ui::Text* label, bool shown) {
    if (label && label->gameObject()->activeSelf() != shown) label->gameObject()->SetActive(shown);
}

void Write(engine::ui::Text* label, std::string_view pattern, float value) {
    if (!label) return;
    const std::array<engine::loc::FormatArg, 1> args{value};
    label->SetText(engine::loc::FormatText(pattern, args));
}

}  // namespace

void ZBUICoinsCounter::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, txtCoins);
    ZB_FIELD(v, txtPreviewEarnCoins);
    ZB_FIELD(v, durationPreview);
    ZB_FIELD(v, iconParticle);
    ZB_FIELD(v, sparksParticle);
    ZB_FIELD(v, lightParticle);
    ZB_FIELD(v, flameParticle);
}

void ZBUICoinsCounter::Init() {
    lastValue = 0.0f;
    if (engine::ui::Text* label = txtCoins.Get()) label->SetText("0");
    SetShown(txtPreviewEarnCoins.Get(), false);
    SetParticlesIdle();
}

// The engine's particles have no velocity-over-lifetime module: idle and earn differ by the
// flame and the light's growth.
void ZBUICoinsCounter::SetParticlesIdle() {
    if (engine::ParticleSystem* icon = iconParticle.Get()) icon->Play();
    if (engine::ParticleSystem* flame = flameParticle.Get()) flame->Stop();
    if (engine::ParticleSystem* light = lightParticle.Get()) {
        light->sizeOverLifetime.enabled = false;
        light->Play();
    }
    if (engine::ParticleSystem* sparks = sparksParticle.Get()) sparks->Play();
}

void ZBUICoinsCounter::SetParticlesEarn() {
    // A flame that is already playing is left to run on rather than started again.
    if (engine::ParticleSystem* flame = flameParticle.Get(); flame && !flame->isPlaying()) flame->Play();
    if (engine::ParticleSystem* light = lightParticle.Get()) light->sizeOverLifetime.enabled = true;
}

void ZBUICoinsCounter::Refresh(float value) {
    // With 100 shown, Refresh(150) previews "+50". A Refresh(170) during that preview starts
    // nothing; repeated after the routine has ended, it previews "+20". While the counter is
    // disabled lastValue does not move either, so the difference is still there for a later call.
    if (value != lastValue) {
        // A change is previewed; a routine already running shows its own change to the end.
        if (!previewRoutine.IsRunning() && IsActiveAndEnabled())
            previewRoutine = StartRoutine(ShowPreviewCoinsRoutine(value - lastValue, value));
        return;
    }
    SetShown(txtPreviewEarnCoins.Get(), false);
    Write(txtCoins.Get(), "{0}", value);
    lastValue = value;
}

engine::Routine ZBUICoinsCounter::ShowPreviewCoinsRoutine(float difference, float value) {
    const bool earned = difference > 0.0f;
    if (earned) SetParticlesEarn();
    // A loss brings its own minus sign: going from 100 to 70 reads "-30".
    Write(txtPreviewEarnCoins.Get(), earned ? "+{0}" : "{0}", difference);
    SetShown(txtPreviewEarnCoins.Get(), true);
    co_await engine::WaitForSeconds{durationPreview / 2.0f};
    Write(txtCoins.Get(), "{0}", value);
    // Changes together with the label, halfway through. From here a Refresh with the same value
    // takes the equal path and hides the preview at once.
    lastValue = value;
    co_await engine::WaitForSeconds{durationPreview / 2.0f};
    SetShown(txtPreviewEarnCoins.Get(), false);
    // A loss never switched to the earn look, so there is nothing to switch back.
    if (earned) SetParticlesIdle();
}
