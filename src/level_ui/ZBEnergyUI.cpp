/*
 * Runs two bars: a life bar with a hit trail and fades, and a stamina bar. For the life bar,
 * SetValue shows the new life and arms the timers, then Tick moves it through fade-in, hold and
 * fade-out by way of the active, fadingIn and fadingOut flags, shrinking the trail alongside. Init
 * spaces the tick lines for a starting life, and Restart hides the bar and clears the flags. The
 * stamina bar has no timers and reads its owner's state afresh on each tick.
 */
#include "level_ui/ZBEnergyUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Register.h"
#include "engine/time/Time.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnMovement.h"
#include "core/ZBTypeSpells.h"

ZB_REGISTER_COMPONENT(ZBEnergyUI);
ZB_REGISTER_COMPONENT(ZBStaminaUI);

void ZBEnergyUI::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, cam);
    ZB_FIELD(v, group);
    ZB_FIELD(v, sliderEnergy);
    ZB_FIELD(v, sliderDelta);
    ZB_FIELD(v, timeToFade);
    ZB_FIELD(v, fadeIn);
    ZB_FIELD(v, fadeOut);
    ZB_FIELD(v, speedDecreasseDelta);
    ZB_FIELD(v, spriteLife);
    ZB_FIELD(v, spriteShield);
    ZB_FIELD(v, offSetLife);
    ZB_FIELD(v, continerSize);
    ZB_FIELD(v, lineRef);
    ZB_FIELD(v, initLife);
}

void ZBEnergyUI::Awake() {
    // An image that is already set is kept. If none is found, SetValue still moves the slider but
    // leaves the sprite alone.
    if (imageSliderEnergy) return;
    if (engine::ui::Slider* slider = sliderEnergy.Get())
        if (engine::ui::RectTransform* fill = slider->fillRect.Get())
            imageSliderEnergy = fill->gameObject()->GetComponent<engine::ui::Image>();
}

void ZBEnergyUI::Init(float life) {
    initLife = life;
    // All lines are hidden first, so a later Init with less life leaves no stale ones showing.
    for (const auto& line : lineRef)
        if (engine::ui::Image* image = line.Get()) image->gameObject()->SetActive(false);
    // Also keeps the division below away from a zero step.
    if (offSetLife <= 0.0f) return;
    // Halves go to the even neighbour: 25 life in steps of 10 makes 2 intervals.
    const int count = static_cast<int>(std::nearbyint(initLife / offSetLife));
    if (count - 1 > static_cast<int>(lineRef.size()))
        logger.Error("a starting life of " + std::to_string(static_cast<int>(life)) + " needs " +
                         std::to_string(count - 1) + " tick lines, lineRef holds " + std::to_string(lineRef.size()),
                     this);
    const float width = continerSize ? continerSize->rect().width : 0.0f;
    // Lines stand only between intervals, not at the ends: 30 life in steps of 10 on a width of
    // 120 gives 3 intervals and lines at 40 and 80. Spacing follows the rounded count, so 25 life
    // gets one line in the middle. Lines beyond lineRef's size are left out.
    for (int k = 1; k < count && k <= static_cast<int>(lineRef.size()); ++k) {
        engine::ui::Image* line = lineRef[static_cast<size_t>(k - 1)].Get();
        if (!line) continue;
        line->gameObject()->SetActive(true);
        if (engine::ui::RectTransform* rect = line->rectTransform())
            rect->anchoredPosition.x = static_cast<float>(k) * (width / static_cast<float>(count));
    }
}

void ZBEnergyUI::Restart() {
    SetBarVisible(false);
    SetSliderVisible(sliderDelta.Get(), false);
    cam = engine::Camera::main();
    // The timers can stay stale, because with active cleared the next SetValue sets both again.
    active = fadingIn = fadingOut = decreaseDelta = false;
}

void ZBEnergyUI::SetValue(float current, float max, float delta, bool isShield) {
    if (current <= 0.0f) {
        SetBarVisible(false);
        return;
    }
    if (engine::ui::Slider* life = sliderEnergy.Get()) {
        life->maxValue = max;
        life->SetValueWithoutNotify(current);
    }
    if (engine::ui::Image* fill = imageSliderEnergy.Get()) fill->spriteName = isShield ? spriteShield : spriteLife;

    engine::ui::Slider* trail = sliderDelta.Get();
    // current + delta is the life before the hit: 80 left after losing 20 starts the trail at 100.
    // If 10 more is lost while the trail is at 95, the new mark is 70 + 10 = 80 and the trail
    // stays at 95. On an inactive bar the old trail value is overwritten.
    if (delta > 0.0f) {
        SetSliderVisible(trail, true);
        if (trail) {
            trail->maxValue = max;
            // Two quick hits keep the trail at the higher of the two marks.
            if (!active || current + delta > trail->value) trail->SetValueWithoutNotify(current + delta);
        }
        decreaseDelta = true;
    } else {
        SetSliderVisible(trail, false);
        decreaseDelta = false;
    }

    // A hidden bar starts its fade-in and a fading one jumps back to full. A hit during the
    // fade-in matches neither case and lets that fade carry on.
    if (!active) {
        fadingIn = true;
        SetAlpha(0.0f);
        currTimeFade = fadeIn;
    } else if (fadingOut) {
        fadingOut = false;
        SetAlpha(1.0f);
    }
    active = true;
    // The hold is rearmed on each call but counts down only once no fade is running, so with the
    // defaults a single hit shows the bar for about 2 + 1 + 2 seconds.
    currTime = timeToFade;
    SetBarVisible(true);
}

void ZBEnergyUI::Tick(float deltaTime) {
    if (fadingOut) {
        currTimeFade -= deltaTime;
        // With fadeOut at 2 and 0.5 seconds left, alpha is 0.25. A zero duration goes straight to
        // 0 instead of dividing by it.
        SetAlpha(fadeOut > 0.0f ? currTimeFade / fadeOut : 0.0f);
        if (currTimeFade < 0.0f) {
            fadingOut = false;
            active = false;
            SetBarVisible(false);
        }
    } else if (fadingIn) {
        currTimeFade -= deltaTime;
        SetAlpha(fadeIn > 0.0f ? 1.0f - currTimeFade / fadeIn : 1.0f);
        if (currTimeFade < 0.0f) {
            fadingIn = false;
            // The last step overshoots, for example 1 - (-0.02 / 2) = 1.01, so alpha is put back
            // to exactly 1.
            SetAlpha(1.0f);
        }
    } else if (active) {
        currTime -= deltaTime;
        if (currTime < 0.0f) {
            fadingOut = true;
            currTime = 0.0f;
            currTimeFade = fadeOut;
        }
    }

    // Runs outside the fade chain, so the trail shrinks during any phase. It may end slightly
    // below the life value; the next tick then hides it.
    if (decreaseDelta) {
        engine::ui::Slider* trail = sliderDelta.Get();
        const engine::ui::Slider* life = sliderEnergy.Get();
        if (trail && life && trail->value > life->value) {
            trail->SetValueWithoutNotify(trail->value - deltaTime * speedDecreasseDelta);
        } else {
            SetSliderVisible(trail, false);
            decreaseDelta = false;
        }
    }
}

void ZBEnergyUI::Update() { Tick(engine::Time::DeltaTime()); }

void ZBEnergyUI::LateUpdate() {
    if (const engine::Camera* camera = cam.Get()) transform()->LookAt(camera->transform()->position());
}

void ZBEnergyUI::SetBarVisible(bool visible) {
    if (engine::ui::CanvasGroup* g = group.Get()) g->gameObject()->SetActive(visible);
}

void ZBEnergyUI::SetAlpha(float alpha) {
    if (engine::ui::CanvasGroup* g = group.Get()) g->alpha = alpha;
}

void ZBEnergyUI::SetSliderVisible(engine::ui::Slider* slider, bool visible) {
    if (slider) slider->gameObject()->SetActive(visible);
}

void ZBStaminaUI::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, pawnOwner);
    ZB_FIELD(v, canvasGroup);
    ZB_FIELD(v, sliderStamina);
}

// Uses no elapsed time, so calling it more than once a frame gives the same result for the same
// owner state.
void ZBStaminaUI::Tick(float /*deltaTime*/) {
    engine::ui::CanvasGroup* g = canvasGroup.Get();
    const ZBPawn* owner = pawnOwner.Get();
    if (!owner || !owner->HasSpellTypeApplied(ZBTypeSpells::GodSpeed)) {
        if (g) g->alpha = 0.0f;
        return;
    }
    if (g) g->alpha = 1.0f;
    if (engine::ui::Slider* slider = sliderStamina.Get()) {
        const ZBPawnMovement& movement = *owner->movement;
        slider->maxValue = 1.0f;
        const float total = movement.godSpedStamina;
        // The bar shows what is left: a total of 10 with a delta of 4 gives 0.6. A total of 0
        // reads as empty and avoids the division.
        slider->SetValueWithoutNotify(total > 0.0f ? 1.0f - movement.deltaGodSpeedStamina / total : 0.0f);
    }
}
