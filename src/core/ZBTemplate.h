#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"

// One named block of the level editor's palette.
struct ZBTemplate {
    std::string idBlock;
    engine::Ref<engine::GameObject> block;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, idBlock);
        ZB_FIELD(v, block);
    }
};
