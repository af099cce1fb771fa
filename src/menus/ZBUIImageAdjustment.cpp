/*
 * Passes an animated brightness on to the image's material, checked every frame through Update.
 */
#include "menus/ZBUIImageAdjustment.h"

#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBUIImageAdjustment);

void ZBUIImageAdjustment::Awake() {
    if (!image) image = GetComponent<engine::ui::Image>();
}

void ZBUIImageAdjustment::Tick() {
    engine::ui::Image* target = image.Get();
    if (!target || brightness == lastBrightness) return;
    if (engine::Material* material = target->material.Get()) {
        material->properties.SetFloat("_Brightness", brightness);
        // The colour goes along only with a brightness change; a new colour alone sends nothing.
        material->properties.SetColor("_Color", target->color);
    }
    lastBrightness = brightness;
}
