#pragma once

#include "engine/core/Script.h"
#include "engine/math/Vector2.h"
#include "engine/serialize/TypeName.h"

// The event system's developer view: with a live event system its running sequences, else the
// startup list as the asset holds it.
class ZBEventSystemEditor : public engine::Script {
    ZB_TYPE(ZBEventSystemEditor, engine::Script)
public:
    static inline engine::Vector2 scrollPosition;

    static void EditorGUI();
};
