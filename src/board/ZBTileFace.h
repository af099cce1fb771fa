#pragma once

#include "board/BoardFwd.h"
#include "engine/render/Renderer.h"
#include "core/ZBTileTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/serialize/TypeName.h"

// One of the six faces of a tile, on its own object under the tile's rotation object.
class ZBTileFace : public engine::Script {
    ZB_TYPE(ZBTileFace, engine::Script)
public:
    // Which face of its tile this is, in the tile's own frame.
    ZBTileDir dir = ZBTileDir::Forward;
    ZBTileArtType artType = ZBTileArtType::Projected;
    bool isHightlighted = false;
    engine::Ref<engine::MeshRenderer> mRenderer;
    // The projected material last applied.
    engine::Ref<engine::Material> proyectedArtMat;
    // Skin art placed on the face and in use; art taken off stays cached until destroyed.
    engine::Ref<engine::Transform> currArtAssigned;
    engine::Ref<engine::Transform> cachedArtAssigned;
    bool isVisible = true;
    // The face never shows its own renderer.
    bool disableFaceGraphics = false;
    // Does not close its side: the neighbour's face behind it stays visible, while this
    // face is hidden by any neighbour.
    bool isHalfWall = false;
    bool forceAlwaysVisible = false;
    // Counts as projected even when the art type is Skin.
    bool forceUseProyectedMat = false;
    // The neighbour's face behind it stays visible.
    bool markedAsTransparent = false;

    void Fields(engine::FieldVisitor& v) override;

    // Visible, or showing assigned art.
    bool IsFaceVisible() const;
    // Keeps faces with assigned art, forced or disabled graphics as they are; None faces never change.
    void SetVisibility(bool visible);
    // Editor highlight with the builder's materials.
    void SetHighlighted(bool highlighted, ZBLevelConstructor* levelConstructor);
    void SetProyectedArtMaterial(engine::Material* material);
    // Takes the assigned art off (into the cache) and shows the face again.
    void CleanArtAssigned();
    void DestroyCachedArt();
    // Sets the static-render flag of the renderer's object only; updateInSkinTemplate has no effect here.
    void SetArtStaticFlag(bool value, bool updateInSkinTemplate);

    // Editor validation: takes the renderer from its own object and syncs it with the flags.
    void Validate();
};
