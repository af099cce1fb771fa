#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/ui/Graphic.h"

// Puts one shared material on a set of images or takes it off again (the star road's grey
// look of claimed prizes). Held by value in its owner.
struct ZBUIMaterialLinker {
    std::vector<engine::Ref<engine::ui::Image>> images;
    engine::Ref<engine::Material> material;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, images);
        ZB_FIELD(v, material);
    }

    void SetActive(bool active) {
        for (const engine::Ref<engine::ui::Image>& ref : images)
            if (engine::ui::Image* image = ref.Get())
                image->material = active ? material : engine::Ref<engine::Material>();
    }
};
