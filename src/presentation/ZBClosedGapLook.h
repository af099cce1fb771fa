#pragma once

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

namespace engine {
class Renderer;
}
class ZBTileGroup;

// The lid a gap shows while it is closed (walkable): a button's trap or a filled hole closes the
// gap in the fixed step, and without it the pawns would cross on nothing. Shows its renderer
// exactly while the gap is solid (with whileOpen, exactly while it is open: what lives in the
// hole, under the lid); reads the gap only, after the frame's fixed steps.
class ZBClosedGapLook : public engine::Script {
    ZB_TYPE(ZBClosedGapLook, engine::Script)
public:
    engine::Ref<ZBTileGroup> gap;        // none: the tile group on a parent
    engine::Ref<engine::Renderer> look;  // none: the renderer on this object
    bool whileOpen = false;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;
};
