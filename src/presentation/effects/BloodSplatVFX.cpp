/*
 * Plays a list of flipbook sheets in order each time the component is enabled. OnEnable reads the
 * materials once, puts the sheets back to their hidden first state and starts PlaySplats, which
 * waits for each sheet's frames. The fade of a sheet runs as a routine of its own, so the next
 * sheet starts while the last one is still fading. The routines keep references into splats, so
 * the list must not be resized while they run.
 */
#include "presentation/effects/BloodSplatVFX.h"

#include <algorithm>

#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "presentation/effects/ZBEffectsRandom.h"

ZB_REGISTER_COMPONENT(BloodSplatVFX);

namespace {
// A sheet on the splat's own object is switched by its renderer: hiding the object would stop
// the splat itself.
void ShowSheet(engine::Renderer* r, const engine::GameObject* self, bool shown) {
    if (!r) return;
    if (r->gameObject() == self)
        r->SetEnabled(shown);
    else
        r->gameObject()->SetActive(shown);
}
}  // namespace

int32_t SplatData::LastFrame() const {
    // With 4 by 4 cells the last frame is 15; an override of 7 gives 7, while -1 or 20 falls back
    // to 15.
    const int32_t frames = numCols * numRows;
    return overrideMaxFrame >= 0 && overrideMaxFrame < frames ? overrideMaxFrame : frames - 1;
}

void BloodSplatVFX::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, parent);
    ZB_FIELD(v, splats);
    ZB_FIELD(v, disableWhenFinish);
}

void BloodSplatVFX::OnEnable() {
    if (!initialized) Initialize();
    Reset();
    Show();
}

void BloodSplatVFX::Initialize() {
    for (SplatData& s : splats) {
        engine::Renderer* r = s._renderer.Get();
        s.material = r ? r->material() : nullptr;
        if (!s.material) continue;
        engine::MaterialProperties& m = s.material->properties;
        m.SetInt("_UseManualLoop", 1);
        s.numCols = m.GetInt("_Cols");
        s.numRows = m.GetInt("_Rows");
        s.frameDuration = m.GetFloat("_FrameDuration");
        // Read just once, because Fade later writes a lower alpha into the same property; reading
        // it again could take a faded colour as the base.
        s.baseColor = m.GetColor("_Color");
    }
    initialized = true;
}

void BloodSplatVFX::Reset() {
    for (SplatData& s : splats) {
        if (s.material) {
            s.material->properties.SetInt("_StartFrame", 0);
            // Undoes the alpha of zero that a finished fade leaves behind.
            s.material->properties.SetColor("_Color", s.baseColor);
        }
        ShowSheet(s._renderer.Get(), gameObject(), false);
    }
}

void BloodSplatVFX::Show() {
    // Fades are separate routines, so all must stop: one left from an earlier run could hide a
    // sheet that is playing again, or switch the object off.
    StopAllRoutines();
    StartRoutine(PlaySplats());
}

engine::Routine BloodSplatVFX::PlaySplats() {
    // Only the last sheet carries the order to disable, or an earlier fade would cut off those
    // after it. An empty list disables nothing.
    for (size_t i = 0; i < splats.size(); ++i) co_await PlaySplat(i, i + 1 == splats.size() && disableWhenFinish);
}

engine::Routine BloodSplatVFX::PlaySplat(size_t index, bool disableAtEnd) {
    SplatData& s = splats[index];
    ShowSheet(s._renderer.Get(), gameObject(), true);
    const int32_t first = s.FirstFrame();
    const int32_t last = s.LastFrame();
    if (s.material) {
        engine::MaterialProperties& m = s.material->properties;
        if (s.overrideWithRandomFrame) {
            // The end is last + 1 because LastFrame is itself a playable frame: 2 to 5 asks for
            // Range(2, 6). The single picked frame stays for one frameDuration.
            const int32_t pick = last > first ? ZBEffectsRandom::Stream().Range(first, last + 1) : first;
            m.SetInt("_StartFrame", pick);
            co_await engine::WaitForSeconds{s.frameDuration};
        } else {
            for (int32_t f = first; f <= last; ++f) {
                m.SetInt("_StartFrame", f);
                co_await engine::WaitForSeconds{s.frameDuration};  // zero still shows the frame once
            }
        }
    }
    // Not awaited, which lets PlaySplats go on to the next sheet at once.
    StartRoutine(Fade(index, disableAtEnd));
}

engine::Routine BloodSplatVFX::Fade(size_t index, bool disableAtEnd) {
    SplatData& s = splats[index];
    // Fade share per second: 0.5 s gives a rate of 2. For a zero duration the huge rate ends the
    // fade on the first frame with any elapsed time.
    const float rate = s.fadeOutDuration > 0.0f ? 1.0f / s.fadeOutDuration : 1e9f;
    float t = 0.0f;
    while (true) {
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime() * rate;
        if (s.material) {
            engine::Color c = s.baseColor;
            // Scales from the sheet's own alpha: a base of 0.8 at t = 0.25 gives 0.6. The cap on t
            // keeps the alpha from going below zero.
            c.a = s.baseColor.a + (0.0f - s.baseColor.a) * std::min(t, 1.0f);
            s.material->properties.SetColor("_Color", c);
        }
        if (t > 1.0f) break;
    }
    ShowSheet(s._renderer.Get(), gameObject(), false);
    if (!disableAtEnd) co_return;
    if (engine::GameObject* p = parent.Get())
        p->SetActive(false);
    else
        gameObject()->SetActive(false);
}
