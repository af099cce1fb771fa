/*
 * Fits visible art to board tiles and keeps it in step with their neighbours, at three levels: a
 * lone tile, a group that matches one skin pattern across its tiles, and the level constructor's
 * commands over the board. A skin pass runs in a fixed order: clear the assigned art, refresh
 * neighbours, settle face visibility, then per face pick the biome's library, match a pattern and
 * instantiate the result. The ground collider and static flag come after that, once the art
 * exists. Projected faces get no instantiated art, just a wall or surface material on the face
 * itself. Batch commands go through EnsureData, so tile lists and neighbour records are ready
 * before an action runs.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/ZBLevelConstructor.h"
#include "board/ZBTile.h"
#include "board/ZBTileArt.h"
#include "board/ZBTileBaker.h"
#include "board/ZBTileFace.h"
#include "board/ZBTileGrid.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTileNeighbors.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Instantiate.h"

// The level editor's art building of tiles and tile groups: skins matched to the faces'
// neighbour patterns, projected materials, static flags. Never reached during play.

namespace {

using D = ZBTileDir;

// The order in which loops visit the faces, nothing more. Code that indexes by direction, such as
// faces in SetIsRail or matricesPerFaces, uses the enum value, so a position in this array must
// not be used as an index there.
constexpr D kFaceOrder[] = {D::Forward, D::Back, D::Left, D::Right, D::Up, D::Down};
// Distance from a tile's centre to the plane of one of its faces. The division is done in floats,
// so an odd size such as 5 would give 2.5.
constexpr float kHalfTile = static_cast<float>(ZBTilesUtils::tileSize) / 2.0f;

// Anything other than True or False inherits the incoming value. Overrides are applied from the
// outside in, so the innermost wins: constructor true, group False, tile True resolves to true,
// then false, then true again.
bool ResolveOverride(ZBTileOverrideBool o, bool value) {
    if (o == ZBTileOverrideBool::True) return true;
    if (o == ZBTileOverrideBool::False) return false;
    return value;
}

// Null is accepted because callers pass the ground reference straight in, and a tile or group may
// have no ground. The whole subtree gets the same value.
void SetStaticRecursively(engine::GameObject* go, bool value) {
    if (!go) return;
    go->isStatic = value;
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) SetStaticRecursively(t->GetChild(i)->gameObject(), value);
}

std::string ScenePathOf(const engine::GameObject* go) {
    const engine::Scene* scene = go ? go->scene() : nullptr;
    return scene && !scene->path().empty() ? scene->path() : std::string("(no scene)");
}

// The biome's library for a skin index; an index past the end falls back to 0 and is
// stored back. Null, with the error, when there is nothing to skin with.
const ZBTileSkinsLibrary* PickLibrary(const ZBBiomeArtData* art, int& skinTypeIndex, const std::string& what,
                                      const std::string& context, const engine::Object* target) {
    if (!art) {
        engine::Log::Error(context + ": No biome art data defined", target);
        return nullptr;
    }
    if (art->skinsLibraries.empty()) {
        engine::Log::Error(context + ": Curr biome doesn't have skins setted", target);
        return nullptr;
    }
    // Negative indices land here too. Because the correction goes through the reference into the
    // caller's own field, an index of 5 with three libraries is reported for the first face, and
    // the faces after it already start from 0.
    if (skinTypeIndex < 0 || skinTypeIndex >= static_cast<int>(art->skinsLibraries.size())) {
        engine::Log::Error(context + ": Skin selected for " + what +
                               " is greater than the available skins on this biome, returning skin 0 by default",
                           target);
        skinTypeIndex = 0;
    }
    const ZBTileSkinsLibrary* library = art->skinsLibraries[static_cast<size_t>(skinTypeIndex)].Get();
    if (!library)
        engine::Log::Error(context + ": skinsLibraries[" + std::to_string(skinTypeIndex) + "] is empty", target);
    return library;
}

std::string VectorText(const engine::Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Editor draws need not replay: a library's search starts where the shared generator says.
int SkinSearchStart() { return engine::Random::Range(0, 1 << 16); }

engine::Vector3 ToVector3(const ZBVector3Int& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

}  // namespace

// =====================================================================================
// Lone tiles
// =====================================================================================

ZBBiomeArtData* ZBTile::GetBiomeArtData() const {
    // An override on the tile wins over the constructor's biome. With neither, the result is null,
    // which PickLibrary reports and turns into a skipped face.
    if (ZBBiomeArtData* own = overrideBiomeArtData.Get()) return own;
    const ZBLevelConstructor* builder = levelConstructor.Get();
    return builder ? builder->biomeToBuild.Get() : nullptr;
}

// The answer depends on visibility, so the skin passes call SetFacesVisibility before asking.
// Without that, art would be built or dropped according to the previous neighbours.
bool ZBTile::FaceNeedSkin(ZBTileDir face) const { return IsFaceVisible(face) && !FaceUsesProyection(face); }

std::string ZBTile::ArtContext() const {
    return ScenePathOf(gameObject()) + ": " + ZBUtils::GetObjectPath(gameObject());
}

// A tile inside a group hands over to the group, since a group's skin is matched against all the
// tiles of a side at once and can't be redone for one tile alone.
void ZBTile::SetSkin() {
    if (ZBTileGroup* group = ParentGroup()) {
        group->SetSkin();
        return;
    }
    SetSkinAsSingleTile(false, nullptr, nullptr);
}

// The order matters: visibility and the skin match both work from the neighbour records, so these
// are refreshed first, and the static flag is set last so that it reaches the newly built art.
// CleanArt leaves the cached art in place; each face then decides what happens to its cache.
void ZBTile::SetSkinAsSingleTile(bool propagate, ZBTileGroup* sender, ZBTile* senderTile) {
    CleanArt();
    UpdateNeighborsAsSingleTile(propagate, sender, senderTile);
    SetFacesVisibility();
    for (D dir : kFaceOrder) {
        // A ramp gets no Forward art, and PlaceArtForRamp has no placement for that direction
        // either.
        if (dir == D::Forward && tileType == ZBTileType::Ramp) continue;
        SetSkinForFaceAsSingleTile(dir);
    }
    SetGroundCollider();
    SetArtStaticFlag();
}

// Grouped tiles are refused here because the group resolves its own override first. The group
// reaches its tiles through ResetArtStaticFlag, which has no such check.
void ZBTile::SetArtStaticFlag() {
    if (ParentGroup()) {
        engine::Log::Error("Static flag must be updated in parent tile group", this);
        return;
    }
    const ZBLevelConstructor* builder = levelConstructor.Get();
    // Without a constructor both settings start as false, though the tile's own overrides can
    // still turn them on.
    ResetArtStaticFlag(builder && builder->staticFlag, builder && builder->updateStaticFlagInSkinTemplate);
}

// For a grouped tile the incoming values already include the group's override, so the tile's
// override is applied last and decides.
void ZBTile::ResetArtStaticFlag(bool value, bool updateInSkinTemplate) {
    value = ResolveOverride(overrideStaticFlag, value);
    updateInSkinTemplate = ResolveOverride(overrideUpdateStaticFlagInSkinTemplate, updateInSkinTemplate);
    for (const engine::Ref<ZBTileFace>& face : faces)
        if (ZBTileFace* f = face.Get()) f->SetArtStaticFlag(value, updateInSkinTemplate);
    SetStaticRecursively(ground.Get(), value);
}

// There is no collider work for a lone tile here; the call just reports a tile whose collider
// belongs to its group.
void ZBTile::SetGroundCollider() {
    if (ParentGroup()) engine::Log::Error("Ground collider must be set from parent tile group", this);
}

// Deliberately does nothing for lone tiles, so ResetGroundColliders can call the same step on
// groups and tiles alike.
void ZBTile::ResetGroundCollider(bool /*addGroundCollider*/) {}

void ZBTile::ForceDeleteGroundCollider() {
    if (ParentGroup()) {
        engine::Log::Error("Ground collider must be controlled from parent tile group", this);
        return;
    }
    // The object is destroyed first and both references are cleared after it, so neither is left
    // pointing at the removed ground.
    if (engine::GameObject* g = ground.Get()) engine::DestroyImmediate(g);
    ground.Reset();
    actualGround.Reset();
}

// Empties the art and ground parents whole, including children that no face has on record. It has
// no group check, because ZBTileGroup::ResetAndCleanArtAndTrash calls it on each of its tiles.
void ZBTile::ResetAndCleanArtAndTrash() {
    if (engine::GameObject* art = artFacesParent.Get()) ZBUtils::DestroyImmediateChildren(art->transform(), false);
    if (engine::Transform* g = groundParent.Get()) ZBUtils::DestroyImmediateChildren(g, false);
    ground.Reset();
    actualGround.Reset();
    for (const engine::Ref<ZBTileFace>& ref : faces) {
        ZBTileFace* face = ref.Get();
        if (!face) continue;
        // The references are dropped without destroying through them, as the children were removed
        // above. Each face is then shown whatever its neighbours are, and stays so until
        // visibility is computed again.
        face->currArtAssigned.Reset();
        face->cachedArtAssigned.Reset();
        face->SetVisibility(true);
    }
}

// The projected counterpart of SetSkinAsSingleTile: neighbours, then visibility, then collider and
// flag. It assigns no material; that is the job of SetProyectedArtMaterial.
void ZBTile::SetupProjectedAsSingleTile(bool propagate, ZBTileGroup* sender, ZBTile* senderTile) {
    UpdateNeighborsAsSingleTile(propagate, sender, senderTile);
    SetFacesVisibility();
    SetGroundCollider();
    SetArtStaticFlag();
}

// Presents a lone tile as a 1 by 1 pattern, so the library can match it the same way as a group.
ZBPathTileSkinMatrix ZBTile::GetFaceMatrixForDir(ZBTileDir dir) {
    ZBPathTileSkinMatrix matrix;
    matrix.currForward = dir;
    matrix.size = {1, 1};
    // Must come after the size is set and before the write below, which indexes column 0, tile 0.
    matrix.Validate();
    matrix.tilesColumns[0].tiles[0] = neighborsC.Get();
    return matrix;
}

void ZBTile::SetSkinForFaceAsSingleTile(ZBTileDir dir) {
    if (!FaceNeedSkin(dir)) {
        // CleanArt spared the cached art at the start of the pass, so a face that is now hidden or
        // projected gives it up here.
        DestroyCachedArtForFace(dir);
        return;
    }
    const ZBTileSkinsLibrary* library =
        PickLibrary(GetBiomeArtData(), skinTypeIndex, "tile: " + gameObject()->name, ArtContext(), this);
    if (!library) return;
    const ZBPathTileSkinMatrix matrix = GetFaceMatrixForDir(dir);
    ZBTileSkinMatch match;
    if (!library->GetSkinFor(dir, tileType, size, forward, &matrix, match, SkinSearchStart())) {
        engine::Log::Error(
            ArtContext() + ": No skin found for direction: " + ToString(dir) + " for tile: " + gameObject()->name,
            this);
        // With no match the face ends up bare, cache included, rather than keeping art that was
        // chosen for an older neighbour pattern.
        CleanArtForFace(dir, true);
        return;
    }
    // The pattern is 1 by 1, so its single result sits at [0][0]. A lone tile takes its checker
    // shade from its own position, while grouped tiles take theirs from the group.
    BuildArtFace(dir, match.artFaces[0][0], match.skinInfos[0][0], ZBTileGroup::IsDarkCell(Position()));
}

// Replaces the art of one face: choose the template, remove the old art, instantiate, place, swap
// the material if needed, then hide the face's own mesh.
void ZBTile::BuildArtFace(ZBTileDir face, const ZBTileArtFace& artFace, const ZBTileArtSkinInfo& skinInfo,
                          bool darkTile) {
    ZBTileFace* f = Face(face);
    if (!f) return;
    // The dark template is used when three things hold: a dark cell, a skin that swaps by
    // template, and a dark template being set. Otherwise the normal template is used, so a skin
    // without a dark variant still shows on dark cells.
    const bool swapTemplate =
        darkTile && artFace.swapCheckerType == ZBTileArtFace::SwapCheckerType::Template && artFace.tileTemplateDark;
    const engine::GameObject* source = swapTemplate ? artFace.tileTemplateDark.Get() : artFace.tileTemplate.Get();
    // This check comes before the old art is removed, so a skin without a template leaves the face
    // as it was.
    if (!source) {
        engine::Log::Error(ArtContext() + ": the skin for face " + ToString(face) + " has no tileTemplate", this);
        return;
    }
    // A rebuilt face gets fresh art: what it showed before is gone with its cache.
    f->CleanArtAssigned();
    f->DestroyCachedArt();
    engine::Transform* parent = artFacesParent ? artFacesParent->transform() : transform();
    engine::GameObject* art = engine::Instantiate(*source, parent);
    if (!art) return;
    art->SetActive(true);
    art->transform()->SetLocalPosition(engine::Vector3::zero);
    // Starting at the tile's centre gives a defined position to faces that the placement code
    // leaves alone, such as Down on a ramp.
    art->transform()->SetPosition(Position());
    if (tileType == ZBTileType::Ramp)
        PlaceArtForRamp(*art->transform(), face, skinInfo);
    else
        PlaceArtForCube(*art->transform(), face, skinInfo);
    // Template and material are two values of one setting, so a dark cell gets at most one of the
    // two swaps. This one keeps the normal template and recolours the renderers under it.
    const bool swapMaterial =
        darkTile && artFace.swapCheckerType == ZBTileArtFace::SwapCheckerType::material && artFace.tileMaterialDark;
    if (swapMaterial) {
        std::vector<engine::MeshRenderer*> renderers;
        art->GetComponentsInChildren(renderers, true);
        for (engine::MeshRenderer* r : renderers) r->SetSharedMaterial(artFace.tileMaterialDark.Get());
    }
    f->currArtAssigned = art->transform();
    // The art covers the face: its own mesh stops drawing.
    f->SetVisibility(false);
}

// Sets position and rotation for a face of a cube, then applies the skin's offset and flip on top.
// The skin's rotationOffset plays no part here, unlike in PlaceArtForRamp.
void ZBTile::PlaceArtForCube(engine::Transform& newFace, ZBTileDir faceForward, const ZBTileArtSkinInfo& skinInfo) {
    const D rot = skinInfo.faceRotation;
    // The requested face turned by the tile's facing. The side faces are placed along this
    // direction, while Up and Down do not need it.
    const D d = ZBTilesUtils::GetLocalDirFor(faceForward, forward);
    const engine::Vector3 centre = Position();
    switch (faceForward) {
        case D::Forward:
        case D::Back:
        case D::Left:
        case D::Right: {
            const engine::Vector3 v = ZBTilesUtils::ToVector(d);
            // Side art sits half a tile out from the centre and looks outward. The skin's
            // faceRotation has no effect on these four faces.
            newFace.SetPosition(centre + v * kHalfTile);
            newFace.SetRotation(engine::Quaternion::LookRotation(v));
            break;
        }
        case D::Down:
            // Just the position changes; the bottom face keeps the rotation it was instantiated
            // with.
            newFace.SetPosition(centre - engine::Vector3::up * kHalfTile);
            break;
        case D::Up: {
            newFace.SetPosition(centre + engine::Vector3::up * kHalfTile);
            // The top art is turned to the rotation the match asked for. Left and Right are given
            // their vectors explicitly, Left looking along +right and Right along its negative;
            // the other directions go through ToVector.
            engine::Vector3 look = ZBTilesUtils::ToVector(rot);
            if (rot == D::Left) look = engine::Vector3::right;
            if (rot == D::Right) look = -engine::Vector3::right;
            newFace.SetRotation(engine::Quaternion::LookRotation(look));
            break;
        }
    }
    const engine::Vector3 offset = skinInfo.positionOffset;
    if (!(offset == engine::Vector3::zero)) {
        engine::Log::Info("Found custom offset: " + VectorText(offset) + "  " + ToString(rot));
        // The offset is applied once position and rotation are set, because the assignments above
        // would otherwise overwrite it. These calls use Translate's default space, whereas the
        // ramp version passes false with directions it works out itself.
        newFace.Translate({offset.x, 0.0f, 0.0f});
        newFace.Translate({0.0f, 0.0f, offset.z});
        newFace.Translate({0.0f, offset.y, 0.0f});
    }
    // Negating the present z scale mirrors the art and keeps its size: a scale of (1, 1, 2)
    // becomes (1, 1, -2).
    if (skinInfo.isFlipped) {
        engine::Vector3 s = newFace.localScale();
        s.z = -s.z;
        newFace.SetLocalScale(s);
    }
}

// Ramps need their own placement because the top is sloped and the side art has a high and a low
// end. Directions not handled in the switch keep the centre position set by BuildArtFace.
void ZBTile::PlaceArtForRamp(engine::Transform& newFace, ZBTileDir faceForward, const ZBTileArtSkinInfo& skinInfo) {
    const D rot = skinInfo.faceRotation;
    const D d = ZBTilesUtils::GetLocalDirFor(faceForward, forward);
    const engine::Vector3 centre = Position();
    switch (faceForward) {
        case D::Left:
        case D::Right:
            newFace.SetPosition(centre + ZBTilesUtils::ToVector(d) * kHalfTile);
            // Side art looks along the ramp's forward rather than outward as on a cube, so both
            // sides follow the slope's direction.
            newFace.SetRotation(engine::Quaternion::LookRotation(ZBTilesUtils::ToVector(forward)));
            break;
        case D::Back: {
            const engine::Vector3 v = ZBTilesUtils::ToVector(d);
            newFace.SetPosition(centre + v * kHalfTile);
            newFace.SetRotation(engine::Quaternion::LookRotation(v));
            break;
        }
        case D::Up:
            newFace.SetRotation(engine::Quaternion::LookRotation(ZBTilesUtils::ToVector(forward)));
            // The slope sits at its parent's origin, which replaces the centre position set
            // earlier.
            newFace.SetLocalPosition(engine::Vector3::zero);
            // The angles are added per component: a yaw of 90 plus ramp angles (a, b, c) gives (a,
            // 90 + b, c).
            newFace.SetLocalEulerAngles(engine::Vector3{0.0f, ZBTilesUtils::GetRotationAngle(forward), 0.0f} +
                                        ZBTilesUtils::GetEulerAnglesForRamps(rot));
            break;
        default:
            break;
    }
    const engine::Vector3 offset = skinInfo.positionOffset;
    // The offset is read in the tile's frame: x along its right, z along its forward, y straight
    // up. The same skin offset therefore turns with the ramp.
    newFace.Translate(ZBTilesUtils::ToVector(ZBTilesUtils::Right(forward)) * offset.x, false);
    newFace.Translate(ZBTilesUtils::ToVector(forward) * offset.z, false);
    newFace.Translate(engine::Vector3::up * offset.y, false);
    newFace.SetLocalEulerAngles(newFace.localEulerAngles() + skinInfo.rotationOffset);
    if (skinInfo.isFlipped) {
        engine::Vector3 s = newFace.localScale();
        s.z = -s.z;
        newFace.SetLocalScale(s);
    }
}

// A face holds assigned art and cached art. Passing false drops just the assigned art, as at the
// start of a skin pass; passing true leaves nothing to reuse, as when no skin matches.
void ZBTile::CleanArtForFace(ZBTileDir face, bool destroyCachedArt) {
    ZBTileFace* f = Face(face);
    if (!f) return;
    f->CleanArtAssigned();
    if (destroyCachedArt) f->DestroyCachedArt();
}

void ZBTile::CleanArt() {
    for (D dir : kFaceOrder) CleanArtForFace(dir, false);
}

void ZBTile::ForceCleanArt() {
    for (D dir : kFaceOrder) CleanArtForFace(dir, true);
}

void ZBTile::DestroyCachedArtForFace(ZBTileDir face) {
    if (ZBTileFace* f = Face(face)) f->DestroyCachedArt();
}

void ZBTile::SetProyectedArtMaterial(const std::vector<engine::Ref<engine::Material>>& wallMats,
                                     engine::Material* surfaceMat) {
    // The corrected index is stored on the tile. With an empty list even index 0 is out of range,
    // so the error is logged on each call and a null wall material goes on to the overload below.
    if (proyectedArtMaterial < 0 || proyectedArtMaterial >= static_cast<int>(wallMats.size())) {
        engine::Log::Error(
            ArtContext() + ": proyectedArtMaterial is greater than wall materials, using index 0 by default", this);
        proyectedArtMaterial = 0;
    }
    SetProyectedArtMaterial(wallMats.empty() ? nullptr : wallMats[static_cast<size_t>(proyectedArtMaterial)].Get(),
                            surfaceMat);
}

void ZBTile::SetProyectedArtMaterial(engine::Material* wallMat, engine::Material* surfaceMat) {
    for (D dir : kFaceOrder) {
        ZBTileFace* f = Face(dir);
        // Hidden faces are passed over and keep the material they had, so a face that becomes
        // visible later needs another call to get the current one.
        if (!f || !f->IsFaceVisible() || !FaceUsesProyection(dir)) continue;
        // Top and bottom share the surface material; the four sides take the wall material.
        f->SetProyectedArtMaterial(dir == D::Up || dir == D::Down ? surfaceMat : wallMat);
    }
}

// =====================================================================================
// Tile groups
// =====================================================================================

ZBBiomeArtData* ZBTileGroup::GetBiomeArtData() const {
    if (ZBBiomeArtData* own = overrideBiomeArtData.Get()) return own;
    const ZBLevelConstructor* builder = levelConstructor.Get();
    return builder ? builder->biomeToBuild.Get() : nullptr;
}

// One skinned tile makes the whole group count as skinned. A group with no tiles, or just empty
// references, counts as projected.
ZBTileArtType ZBTileGroup::artType() const {
    for (const engine::Ref<ZBTile>& ref : tiles)
        if (const ZBTile* tile = ref.Get(); tile && tile->artType() == ZBTileArtType::Skin) return ZBTileArtType::Skin;
    return ZBTileArtType::Projected;
}

// Gives a pointer into matricesPerFaces, or null if no entry takes the direction.
// ValidateFaceMatrices resizes that vector, so fetch the pointer again after calling it.
ZBPathTileSkinMatrix* ZBTileGroup::GetFaceMatrixForDir(ZBTileDir dir) {
    for (ZBTileFaceGroupMatrixPerDir& entry : matricesPerFaces)
        if (entry.Accepts(dir)) return &entry.tilesMatrix;
    return nullptr;
}

// Asks how the tiles are set up, not what can be seen: visibility is ignored here, unlike in
// FaceNeedSkin.
bool ZBTileGroup::IsDirectionUsingSkin(ZBTileDir dir) {
    const ZBPathTileSkinMatrix* matrix = GetFaceMatrixForDir(dir);
    if (!matrix) return false;
    for (const ZBTileNeighborColumn& column : matrix->tilesColumns)
        for (const engine::Ref<ZBTileNeighborsController>& ref : column.tiles) {
            ZBTileNeighborsController* controller = ref.Get();
            const ZBTile* tile = controller ? controller->Tile() : nullptr;
            if (tile && !tile->FaceUsesProyection(dir)) return true;
        }
    return false;
}

std::vector<ZBTileDir> ZBTileGroup::GetDirectionsUsingSkin() {
    std::vector<ZBTileDir> dirs;
    for (D dir : kFaceOrder)
        if (IsDirectionUsingSkin(dir)) dirs.push_back(dir);
    return dirs;
}

// A single tile needing skin is enough. SetSkinForFace then builds art for all the tiles in that
// side's matrix, since the pattern was matched as a whole.
bool ZBTileGroup::FaceNeedSkin(ZBTileDir face) const {
    for (const engine::Ref<ZBTile>& ref : tiles)
        if (const ZBTile* tile = ref.Get(); tile && tile->FaceNeedSkin(face)) return true;
    return false;
}

// A checkerboard of 4-unit bands, dark when exactly one of the two band numbers is odd. Position
// (4, 0, 0) has bands 1 and 0 and is dark; (4, 0, 4) has 1 and 1 and is light. The absolute value
// matters because -4 / 4 % 2 is -1 in C++, which would never equal 1; with it, -4 is treated like
// 4.
bool ZBTileGroup::IsDarkCell(const engine::Vector3& position) {
    const int x = static_cast<int>(std::fabs(position.x));
    const int z = static_cast<int>(std::fabs(position.z));
    return ((x / 4) % 2 == 1) != ((z / 4) % 2 == 1);
}

// The group version of SetSkinAsSingleTile, with the same dependence on order: clean, neighbours
// and visibility, faces, collider, static flag.
void ZBTileGroup::SetAllSkins(bool propagate, ZBTileGroup* sender, ZBTile* senderTile) {
    const engine::Vector3 position = transform()->position();
    CleanAllFacesSkins();
    UpdateNeighborsAndVisibleFaces(propagate, sender, senderTile);
    // Worked out once from the group's own position, so a large group has one shade throughout
    // instead of a checker pattern across its tiles.
    const bool isDark = IsDarkCell(position);
    for (D dir : kFaceOrder) {
        if (dir == D::Forward && tileType == ZBTileType::Ramp) continue;
        SetSkinForFace(dir, isDark);
    }
    SetGroundCollider();
    SetArtStaticFlag();
}

void ZBTileGroup::SetArtStaticFlag() {
    const ZBLevelConstructor* builder = levelConstructor.Get();
    ResetArtStaticFlag(builder && builder->staticFlag, builder && builder->updateStaticFlagInSkinTemplate);
}

void ZBTileGroup::ResetArtStaticFlag(bool value, bool updateInSkinTemplate) {
    value = ResolveOverride(overrideStaticFlag, value);
    updateInSkinTemplate = ResolveOverride(overrideUpdateStaticFlagInSkinTemplate, updateInSkinTemplate);
    // The values passed on already carry the group's override, and each tile may still replace
    // them with its own.
    for (const engine::Ref<ZBTile>& ref : tiles)
        if (ZBTile* tile = ref.Get()) tile->ResetArtStaticFlag(value, updateInSkinTemplate);
    SetStaticRecursively(ground.Get(), value);
}

void ZBTileGroup::ForceDeleteGroundCollider() {
    if (engine::GameObject* g = ground.Get()) engine::DestroyImmediate(g);
    ground.Reset();
    groundComp.Reset();
}

void ZBTileGroup::ResetAndCleanArtAndTrash() {
    // This clears the group's own ground; the tiles then clear their art and ground parents and
    // show all their faces.
    if (engine::Transform* g = groundParent.Get()) ZBUtils::DestroyImmediateChildren(g, false);
    ground.Reset();
    groundComp.Reset();
    for (const engine::Ref<ZBTile>& ref : tiles)
        if (ZBTile* tile = ref.Get()) tile->ResetAndCleanArtAndTrash();
}

void ZBTileGroup::SetupProjected(bool propagate, ZBTileGroup* sender, ZBTile* senderTile) {
    UpdateNeighborsAndVisibleFaces(propagate, sender, senderTile);
    SetGroundCollider();
    SetArtStaticFlag();
}

// Matches one side of the group as a single pattern and spreads the result over its tiles. There
// are three ways out without art: no tile needs skin, no library, or no match.
void ZBTileGroup::SetSkinForFace(ZBTileDir dir, bool isDark) {
    ZBPathTileSkinMatrix* matrix = GetFaceMatrixForDir(dir);
    // Visits the tiles on this side through the matrix. A missing matrix, an empty slot or a
    // controller without a tile is skipped quietly.
    auto eachTile = [&](auto&& fn) {
        if (!matrix) return;
        for (const ZBTileNeighborColumn& column : matrix->tilesColumns)
            for (const engine::Ref<ZBTileNeighborsController>& ref : column.tiles) {
                ZBTileNeighborsController* controller = ref.Get();
                if (ZBTile* tile = controller ? controller->Tile() : nullptr) fn(*tile);
            }
    };
    if (!FaceNeedSkin(dir)) {
        eachTile([&](ZBTile& tile) { tile.DestroyCachedArtForFace(dir); });
        return;
    }
    const std::string context = ScenePathOf(gameObject()) + ": " + ZBUtils::GetObjectPath(gameObject());
    const ZBTileSkinsLibrary* library =
        PickLibrary(GetBiomeArtData(), skinTypeIndex, "tile group: " + gameObject()->name, context, this);
    if (!library) return;
    ZBTileSkinMatch match;
    if (!library->GetSkinFor(dir, tileType, ToVector3(groupSize), groupForward, matrix, match, SkinSearchStart())) {
        engine::Log::Error(
            context + ": No skin found for direction: " + ToString(dir) + " for tile group: " + gameObject()->name,
            this);
        // The match is for the whole side, so a failure clears that side on each of its tiles; a
        // partial pattern is never built.
        eachTile([&](ZBTile& tile) { tile.CleanArtForFace(dir, true); });
        return;
    }
    for (size_t i = 0; i < matrix->tilesColumns.size(); ++i) {
        const ZBTileNeighborColumn& column = matrix->tilesColumns[i];
        for (size_t k = 0; k < column.tiles.size(); ++k) {
            ZBTileNeighborsController* controller = column.tiles[k].Get();
            ZBTile* tile = controller ? controller->Tile() : nullptr;
            // An empty slot is skipped but k still advances, so the remaining tiles stay lined up
            // with their own entries in match.artFaces and match.skinInfos.
            if (!tile) continue;
            tile->BuildArtFace(dir, match.artFaces[i][k], match.skinInfos[i][k], isDark);
        }
    }
}

void ZBTileGroup::CleanAllFacesSkins() {
    for (const engine::Ref<ZBTile>& ref : tiles)
        if (ZBTile* tile = ref.Get()) tile->CleanArt();
}

void ZBTileGroup::ForceCleanAllFacesSkins() {
    for (const engine::Ref<ZBTile>& ref : tiles)
        if (ZBTile* tile = ref.Get()) tile->ForceCleanArt();
}

void ZBTileGroup::SetProyectArtMaterial(const std::vector<engine::Ref<engine::Material>>& wallMats,
                                        engine::Material* surfaceMat) {
    for (const engine::Ref<ZBTile>& ref : tiles) {
        ZBTile* tile = ref.Get();
        if (!tile) continue;
        // The first tile to get here corrects the stored index, so a bad index is logged once for
        // the group. With an empty list no index is valid and the message repeats for each tile.
        if (proyectedArtTypeIndex < 0 || proyectedArtTypeIndex >= static_cast<int>(wallMats.size())) {
            engine::Log::Error(ScenePathOf(gameObject()) + ": " + ZBUtils::GetObjectPath(gameObject()) +
                                   ": proyectedArtTypeIndex is greater than wall materials, using index 0 by default",
                               this);
            proyectedArtTypeIndex = 0;
        }
        engine::Material* wall =
            wallMats.empty() ? nullptr : wallMats[static_cast<size_t>(proyectedArtTypeIndex)].Get();
        // Calls the overload that takes a ready material, so the group's index decides and the
        // tiles' own proyectedArtMaterial is not consulted.
        tile->SetProyectedArtMaterial(wall, surfaceMat);
    }
}

// Leaves six entries, where entry i accepts just the direction whose enum value is i. Entries that
// already exist keep their matrices through the resize.
void ZBTileGroup::ValidateFaceMatrices() {
    matricesPerFaces.resize(6);
    for (size_t i = 0; i < matricesPerFaces.size(); ++i) {
        matricesPerFaces[i].aceptedDirs = {static_cast<D>(i)};
        matricesPerFaces[i].Validate();
    }
}

// Rebuilds the tile list from the hierarchy, dropping whatever it held. Hierarchy order says
// nothing about layout, so the sort has to follow.
void ZBTileGroup::GetAndSortTilesOnMatrix() {
    std::vector<ZBTile*> found;
    GetComponentsInChildren(found, true);
    tiles.assign(found.begin(), found.end());
    ApplyUpMatrix();
}

void ZBTileGroup::ApplyUpMatrix() {
    // Highest z first, then lowest x. Tiles at (x, z) = (0, 0), (4, 0), (0, 4), (4, 4) come out as
    // (0, 4), (4, 4), (0, 0), (4, 0). Empty references sort as if they stood at the origin.
    std::stable_sort(tiles.begin(), tiles.end(), [](const engine::Ref<ZBTile>& a, const engine::Ref<ZBTile>& b) {
        const engine::Vector3 pa = a.Get() ? a.Get()->Position() : engine::Vector3::zero;
        const engine::Vector3 pb = b.Get() ? b.Get()->Position() : engine::Vector3::zero;
        if (pa.z != pb.z) return pa.z > pb.z;
        return pa.x < pb.x;
    });
    // The matrices are created before the pointer is taken, because creating them resizes the
    // vector it points into.
    if (!GetFaceMatrixForDir(D::Up)) ValidateFaceMatrices();
    ZBPathTileSkinMatrix* up = GetFaceMatrixForDir(D::Up);
    // A size that is already set is kept; just an unset one is derived from the group.
    if (up->size.x <= 0 || up->size.y <= 0) {
        // A row of equal z per column: groupSize.x entries, groupSize.z columns.
        up->size = {groupSize.x, groupSize.z};
        up->Validate();
    }
    // Slots are filled in sorted order. If there are more slots than tiles the rest become null,
    // which also clears old references; tiles beyond the last slot are left out.
    size_t next = 0;
    for (ZBTileNeighborColumn& column : up->tilesColumns)
        for (engine::Ref<ZBTileNeighborsController>& slot : column.tiles) {
            ZBTile* tile = next < tiles.size() ? tiles[next].Get() : nullptr;
            ++next;
            slot = tile ? tile->neighborsC.Get() : nullptr;
        }
}

void ZBTileGroup::SetIsRail(bool value) {
    // Leaving early matters, as a real change cleans and repaints through the constructor and not
    // just for this group.
    if (value == isRailBlock) return;
    ZBLevelConstructor* builder = levelConstructor.Get();
    if (builder) builder->ForceCleanPathPainting();
    // Read once before the loop, so all the tiles follow the same decision while their top faces
    // are being switched.
    const ZBTileArtType art = artType();
    const int top = static_cast<int>(D::Up);
    for (const engine::Ref<ZBTile>& ref : tiles) {
        ZBTile* tile = ref.Get();
        ZBTileFace* face = tile && top < static_cast<int>(tile->faces.size()) ? tile->faces[top].Get() : nullptr;
        if (!face) continue;
        // Turning rail on makes the top faces projected, and turning it off makes them skinned
        // again. A group already in the target style keeps its faces as they are.
        if (value && art == ZBTileArtType::Skin) face->artType = ZBTileArtType::Projected;
        if (!value && art == ZBTileArtType::Projected) face->artType = ZBTileArtType::Skin;
    }
    isRailBlock = value;
    // The flag and face types are final before repainting starts. Without a constructor they still
    // change, but no art is refreshed.
    if (builder) {
        builder->PushNewProyectedMaterials();
        builder->PaintAllPathTiles();
    }
}

// Signed turn in degrees, taking the shorter way round: from 0 to 270 gives -90, and from 270 to 0
// gives 90. A half turn stays at 180 or -180. One correction is enough as long as both angles lie
// within a single turn.
float ZBTileGroup::ShortestTurn(ZBTileDir from, ZBTileDir to) {
    float angle = ZBTilesUtils::GetRotationAngle(to) - ZBTilesUtils::GetRotationAngle(from);
    if (angle > 180.0f) angle -= 360.0f;
    if (angle < -180.0f) angle += 360.0f;
    return angle;
}

void ZBTileGroup::RotateRight() { UpdateRotationAndArt(ZBTilesUtils::RotateClockwise(groupForward)); }

void ZBTileGroup::RotateLeft() { UpdateRotationAndArt(ZBTilesUtils::Left(groupForward)); }

void ZBTileGroup::UpdateRotationAndArt(ZBTileDir newForward) {
    SetRotation(newForward);
    const ZBLevelConstructor* builder = levelConstructor.Get();
    // The rotation above is kept even when art updates while editing are switched off. A group
    // without a constructor goes on and rebuilds its art.
    if (builder && !builder->setArtWhileEditing) return;
    // Neighbours are updated with propagation, because turning the group also changes what the
    // tiles around it border on.
    if (artType() == ZBTileArtType::Skin)
        SetAllSkins(true, nullptr, nullptr);
    else
        SetupProjected(true, nullptr, nullptr);
}

void ZBTileGroup::SetRotation(ZBTileDir newForward) {
    // Has to be computed before groupForward is replaced further down, otherwise the turn would
    // come out as zero.
    const float angle = ShortestTurn(groupForward, newForward);
    // The ground parent is set to the new facing outright, while the tiles below are turned by the
    // difference.
    if (engine::Transform* parent = groundParent.Get())
        parent->SetRotation(engine::Quaternion::LookRotation(ZBTilesUtils::ToVector(newForward)));
    const engine::Vector3 pivot = rotPivot ? rotPivot->position() : transform()->position();
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(angle, engine::Vector3::up);
    for (const engine::Ref<ZBTile>& ref : tiles) {
        ZBTile* tile = ref.Get();
        if (!tile) continue;
        engine::Transform* t = tile->transform();
        // Each tile circles the pivot and turns by the same amount. With the pivot at (2, 0, 2), a
        // half turn carries a tile from (0, 0, 0) to (4, 0, 4).
        t->SetPositionAndRotation(pivot + turn * (t->position() - pivot), turn * t->rotation());
    }
    groupForward = newForward;
    // Called after the loop, so the grid is told once, when all the tiles have their new
    // positions.
    ZBTileGrid::TilesChanged();
    // Ramps keep their slope with the group's facing.
    if (tileType != ZBTileType::Ramp) return;
    for (const engine::Ref<ZBTile>& ref : tiles) {
        ZBTile* tile = ref.Get();
        if (!tile) continue;
        // The turn given above is wiped first, so that the tile's own SetRotation starts from a
        // neutral pose and does not add to it. The positions from the loop above are not reset.
        tile->transform()->SetRotation(engine::Quaternion::identity);
        tile->SetRotation(groupForward);
    }
}

// =====================================================================================
// The builder's batch commands
// =====================================================================================

void ZBLevelConstructor::PrepareBatch() { EnsureData(false); }

// Tiles are searched for again each time, so added and removed ones are noticed. The neighbour
// bake runs once per constructor and is repeated just when forced.
void ZBLevelConstructor::EnsureData(bool forceUpdate) {
    FindTiles();
    if (forceUpdate || !neighborsBaked_) {
        ZBTileBaker::BakeScene(BoardScene());
        neighborsBaked_ = true;
    }
}

// Drops the cached art as well as the assigned art, so nothing old is left for the next painting
// to reuse.
void ZBLevelConstructor::ForceCleanPathPainting() {
    PrepareBatch();
    DoActionOnTiles(
        [](ZBTileGroup* g, ZBTile* t) {
            if (g) g->ForceCleanAllFacesSkins();
            if (t) t->ForceCleanArt();
        },
        true, false);
}

void ZBLevelConstructor::PaintAllPathTiles() {
    PrepareBatch();
    DoActionOnTiles(
        [](ZBTileGroup* g, ZBTile* t) {
            if (g) g->SetSkin();
            // Goes straight to the single-tile pass, while groups use their own entry above.
            // Either pointer may be null, hence the two checks.
            if (t) t->SetSkinAsSingleTile();
        },
        true, false);
}

void ZBLevelConstructor::DeleteGroundColliders() {
    PrepareBatch();
    DoActionOnTiles(
        [](ZBTileGroup* g, ZBTile* t) {
            if (g) g->ForceDeleteGroundCollider();
            if (t) t->ForceDeleteGroundCollider();
        },
        true, true);
}

void ZBLevelConstructor::ResetAndCleanArtAndTrash() {
    PrepareBatch();
    DoActionOnTiles(
        [](ZBTileGroup* g, ZBTile* t) {
            if (g) g->ResetAndCleanArtAndTrash();
            if (t) t->ResetAndCleanArtAndTrash();
        },
        true, true);
    engine::Log::Warning(
        "Be careful, you just reset all faces visibility, to calculate again press 'Update Neighbors And Walls "
        "Visibility'",
        this);
}

void ZBLevelConstructor::ResetArtStaticFlag() {
    PrepareBatch();
    DoActionOnTiles(
        [this](ZBTileGroup* g, ZBTile* t) {
            // The constructor's plain settings are passed in; group and tile overrides are
            // resolved inside the calls.
            if (g) g->ResetArtStaticFlag(staticFlag, updateStaticFlagInSkinTemplate);
            if (t) t->ResetArtStaticFlag(staticFlag, updateStaticFlagInSkinTemplate);
        },
        true, true);
}

void ZBLevelConstructor::ResetGroundColliders() {
    PrepareBatch();
    DoActionOnTiles(
        [this](ZBTileGroup* g, ZBTile* t) {
            if (g) g->EditorResetGroundCollider(addGroundCollider);
            if (t) t->ResetGroundCollider(addGroundCollider);
        },
        true, true);
}

void ZBLevelConstructor::UpdateNeightborsAndWallsVisibility(bool propagate) {
    PrepareBatch();
    DoActionOnTiles(
        [propagate](ZBTileGroup* g, ZBTile* t) {
            if (g) g->UpdateNeighborsAndVisibleFaces(propagate);
            if (t) {
                // A lone tile needs both calls in this order, since visibility is derived from the
                // neighbours. The group method above covers both steps itself.
                t->UpdateNeighbors(propagate, nullptr, nullptr);
                t->SetFacesVisibility();
            }
        },
        false, true);
    isArtDirty = false;
}

void ZBLevelConstructor::DeleteAllTiles() {
    engine::Transform* root = tilesParents.Get();
    if (!root) {
        engine::Log::Error("Assign a tilesParent first", this);
        return;
    }
    ZBUtils::DestroyImmediateChildren(root, false);
    // The lists still refer to the tiles just destroyed, so they are gathered again at once.
    FindTiles();
    ZBUtils::SetDirty(this);
}

void ZBLevelConstructor::PushNewProyectedMaterials() {
    PrepareBatch();
    const ZBBiomeArtData* art = biomeToBuild.Get();
    if (!art) {
        engine::Log::Error(ScenePathOf(gameObject()) + ": " + gameObject()->name + ": biomeToBuild is not set", this);
        return;
    }
    // Leaving here also protects saved choices: with an empty list, the per-tile code would reset
    // each stored material index to 0.
    if (art->wallMaterials.empty()) {
        // One line for the biome, not one per tile.
        engine::Log::Error("Biome art " + art->resourceName() + " (" + art->nameLabel + "): wallMaterials is empty",
                           this);
        return;
    }
    // Gaps keep the material they were made with.
    DoActionOnTiles(
        [art](ZBTileGroup* g, ZBTile* t) {
            if (g && g->tileType != ZBTileType::GapCube) g->SetProyectArtMaterial(art->wallMaterials, art->TopMaterial.Get());
            if (t && t->tileType != ZBTileType::GapCube)
                t->SetProyectedArtMaterial(art->wallMaterials, art->TopMaterial.Get());
        },
        true, true);
}

// Just projected materials follow the new biome here. Skinned faces keep their present art until a
// skin pass such as PaintAllPathTiles runs.
void ZBLevelConstructor::OnBiomeToBuildChanged() {
    engine::Log::Info("Redoing ART", this);
    EnsureData(false);
    PushNewProyectedMaterials();
}
