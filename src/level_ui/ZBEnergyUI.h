#pragma once

#include <string>
#include <vector>

#include "core/ZBDebug.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "pawns/PawnsFwd.h"

namespace engine {
class Camera;
}

// The life bar over a damageable target: shown on damage with a trailing delta that shrinks
// to the new life, tick lines every offSetLife of life, faded out after a while without
// damage. The owner's life controller drives it; it only draws.
class ZBEnergyUI : public engine::Script {
    ZB_TYPE(ZBEnergyUI, engine::Script)
public:
    static inline ZBDebug logger = ZBDebug::New("ZBEnergyUI");

    engine::Ref<engine::Camera> cam;  // the bar faces it
    engine::Ref<engine::ui::CanvasGroup> group;
    engine::Ref<engine::ui::Slider> sliderEnergy;
    engine::Ref<engine::ui::Slider> sliderDelta;
    engine::Ref<engine::ui::Image> imageSliderEnergy;  // the life fill, found at Awake
    float timeToFade = 1.0f;                           // seconds shown after the last damage
    float fadeIn = 2.0f;                               // seconds
    float fadeOut = 2.0f;                              // seconds
    float speedDecreasseDelta = 5.0f;                  // life per second
    std::string spriteLife;
    std::string spriteShield;
    float offSetLife = 10.0f;  // life per tick-line interval
    bool active = false;
    bool fadingIn = false;
    bool fadingOut = false;
    bool decreaseDelta = false;
    engine::Ref<engine::ui::RectTransform> continerSize;  // its width is the bar's
    std::vector<engine::Ref<engine::ui::Image>> lineRef;
    float initLife = 10.0f;
    float currTime = 0.0f;      // seconds left before the fade-out
    float currTimeFade = 0.0f;  // seconds left in the running fade

    void Fields(engine::FieldVisitor& v) override;

    void Init(float life);
    void Restart();
    // current <= 0 hides the bar at once.
    void SetValue(float current, float max, float delta, bool isShield);
    // The fades and the delta; Update calls it with the frame time.
    void Tick(float deltaTime);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SetBarVisible(bool visible);
    void SetAlpha(float alpha);
    static void SetSliderVisible(engine::ui::Slider* slider, bool visible);
};

// A pawn's stamina bar, visible only under the god-speed spell. The owner pawn's tick drives it.
class ZBStaminaUI : public engine::Script {
    ZB_TYPE(ZBStaminaUI, engine::Script)
public:
    engine::Ref<ZBPawn> pawnOwner;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Slider> sliderStamina;

    void Fields(engine::FieldVisitor& v) override;

    void Init(ZBPawn* owner) { pawnOwner = owner; }
    void Tick(float deltaTime);

protected:
    // The bar follows its pawn by itself each frame: the pawn never reaches up to the HUD.
    void LateUpdate() override { Tick(0.0f); }
};
