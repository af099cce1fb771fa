/*
 * Controls whether one tile face is drawn and with which material. The bake calls SetVisibility,
 * which weighs its answer against assigned art, disabled graphics and the always-visible flag.
 * Highlighting swaps the renderer's shared material and afterwards restores the projected
 * material, or else the constructor's normal one. Removed art is first cached by CleanArtAssigned
 * and destroyed only when DestroyCachedArt is called.
 */
#include "board/ZBTileFace.h"

#include "board/ZBLevelConstructor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBTileFace);

void ZBTileFace::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, dir);
    ZB_FIELD(v, artType);
    ZB_FIELD(v, isHightlighted);
    ZB_FIELD(v, mRenderer);
    ZB_FIELD(v, proyectedArtMat);
    ZB_FIELD(v, currArtAssigned);
    ZB_FIELD(v, cachedArtAssigned);
    ZB_FIELD(v, isVisible);
    ZB_FIELD(v, disableFaceGraphics);
    ZB_FIELD(v, isHalfWall);
    ZB_FIELD(v, forceAlwaysVisible);
    ZB_FIELD(v, forceUseProyectedMat);
    ZB_FIELD(v, markedAsTransparent);
}

bool ZBTileFace::IsFaceVisible() const { return isVisible || currArtAssigned; }

void ZBTileFace::SetVisibility(bool visible) {
    if (artType == ZBTileArtType::None) return;
    // Checked before disableFaceGraphics, so a forced face without art is shown even when asked to
    // hide.
    if (forceAlwaysVisible && !currArtAssigned) {
        isVisible = true;
        if (mRenderer) mRenderer->SetEnabled(true);
        return;
    }
    // Assigned art keeps the face shown; only hiding goes through then.
    if (disableFaceGraphics || (visible && currArtAssigned)) return;
    if (mRenderer) mRenderer->SetEnabled(visible);
    isVisible = visible;
}

void ZBTileFace::SetHighlighted(bool highlighted, ZBLevelConstructor* levelConstructor) {
    if (disableFaceGraphics || artType == ZBTileArtType::None) return;
    isHightlighted = highlighted;
    if (!mRenderer) return;
    if (!highlighted && proyectedArtMat) {
        mRenderer->SetSharedMaterial(proyectedArtMat.Get());
        return;
    }
    // The constructor is needed only for its two materials; returning to a projected material
    // works without it.
    if (!levelConstructor) return;
    engine::Material* material = highlighted ? levelConstructor->highlightMaterial.Get() : levelConstructor->normalMaterial.Get();
    if (material) mRenderer->SetSharedMaterial(material);
}

void ZBTileFace::SetProyectedArtMaterial(engine::Material* material) {
    if (!IsFaceVisible() || disableFaceGraphics) return;
    proyectedArtMat = material;
    if (mRenderer) mRenderer->SetSharedMaterial(material);
}

void ZBTileFace::CleanArtAssigned() {
    if (!currArtAssigned) return;
    cachedArtAssigned = currArtAssigned.Get();
    // Must be reset before SetVisibility(true), which ignores a request to show while art is
    // assigned.
    currArtAssigned.Reset();
    SetVisibility(true);
}

void ZBTileFace::DestroyCachedArt() {
    if (engine::Transform* art = cachedArtAssigned.Get()) engine::DestroyImmediate(art->gameObject());
    cachedArtAssigned.Reset();
}

void ZBTileFace::SetArtStaticFlag(bool value, bool /*updateInSkinTemplate*/) {
    // Applies only when the face's own renderer is what shows, not when art covers it or it is
    // hidden.
    if (currArtAssigned || !isVisible || !mRenderer) return;
    mRenderer->gameObject()->isStatic = value;
}

void ZBTileFace::Validate() {
    if (!mRenderer) mRenderer = GetComponent<engine::MeshRenderer>();
    if (mRenderer) {
        if (disableFaceGraphics)
            mRenderer->SetEnabled(false);
        else if (isVisible)
            mRenderer->SetEnabled(true);
    }
    // Comes last so that the forced state overrides the disabling above. An isVisible of false
    // does not switch the renderer off here.
    if (forceAlwaysVisible) {
        if (mRenderer) mRenderer->SetEnabled(true);
        isVisible = true;
    }
}
