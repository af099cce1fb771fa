/*
 * Answers questions about one tile's neighbours, faces and art, and carries out its editing steps.
 * Neighbour queries go through Neighbors, which finds the baked record, so they are only as fresh
 * as the last bake. Face queries go through Face or walk the slots that Validate fills. Rotating
 * changes the facing first and then rebuilds the art, unless the builder has that switched off. A
 * missing controller or face gives null or a fixed answer instead of an error.
 */
#include "board/ZBTile.h"

#include "board/ZBLevelConstructor.h"
#include "board/ZBTileFace.h"
#include "board/ZBTileNeighbors.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBMath.h"
#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

using engine::Vector3;

ZB_REGISTER_COMPONENT(ZBTile);

void ZBTile::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, tileType);
    ZB_FIELD(v, proyectedArtMaterial);
    ZB_FIELD(v, skinTypeIndex);
    ZB_FIELD(v, forward);
    ZB_FIELD(v, size);
    ZB_FIELD(v, previewFacesParent);
    ZB_FIELD(v, artFacesParent);
    ZB_FIELD(v, faces);
    ZB_FIELD(v, neighborsC);
    ZB_FIELD(v, rotTransform);
    ZB_FIELD(v, levelConstructor);
    ZB_FIELD(v, groundTemplate);
    ZB_FIELD(v, groundParent);
    ZB_FIELD(v, ground);
    ZB_FIELD(v, overrideAddColliderGround);
    ZB_FIELD(v, overrideStaticFlag);
    ZB_FIELD(v, overrideUpdateStaticFlagInSkinTemplate);
    ZB_FIELD(v, overrideBiomeArtData);
}

// The pointer leads into the controller component, so it must not outlive it. The fallback result
// is not stored here; Validate sets the link.
ZBTileNeighbors* ZBTile::Neighbors() const {
    ZBTileNeighborsController* controller = neighborsC.Get();
    // A tile authored without the link still has its controller beside it.
    if (!controller) controller = GetComponent<ZBTileNeighborsController>();
    return controller ? &controller->neighbors : nullptr;
}

ZBTileFace* ZBTile::Face(ZBTileDir dir) const {
    const int i = static_cast<int>(dir);
    if (i < 0 || i >= static_cast<int>(faces.size())) return nullptr;
    return faces[static_cast<size_t>(i)].Get();
}

ZBTile* ZBTile::GetNeighborAtDir(ZBTileDir dir) const {
    const ZBTileNeighbors* n = Neighbors();
    return n ? n->GetNeighborTileForDir(dir) : nullptr;
}

// Starts with this tile and steps down until some tile has a neighbour in that direction. The top
// of a stack of two with nothing beside it thus finds the tile beside its base.
ZBTile* ZBTile::GetClosestNeighborInDir(const Vector3& direction) const {
    const ZBTileDir d = ZBTilesUtils::ToTileDir(direction);
    for (const ZBTile* tile = this; tile; tile = tile->GetNeighborAtDir(ZBTileDir::Down))
        if (ZBTile* found = tile->GetNeighborAtDir(d)) return found;
    return nullptr;
}

// Unlike the vector overload, this looks at this tile's record alone and does not go down the
// column.
ZBTile* ZBTile::GetClosestNeighborInDir(ZBNeighborsDir neighborDir) const {
    const ZBTileNeighbors* n = Neighbors();
    return n ? n->GetNeighborTileForDir(neighborDir) : nullptr;
}

ZBTile* ZBTile::GetClosestNeighborToPoint(const Vector3& pointToAim, const Vector3& comingFromDir,
                                          bool ignoreGapBlocks) {
    const Vector3 p = Position();
    // A point straight above or below gives the zero vector, so d0 is Down (with a warning).
    const ZBTileDir d0 =
        ZBTilesUtils::ToTileDir(ZBMath::GetFixDirection(Vector3{pointToAim.x - p.x, 0.0f, pointToAim.z - p.z}));
    // The straight neighbour is taken without comparing distances or checking the group or
    // comingFromDir. An ignored gap cube here ends the search with null; the sides are not tried.
    if (ZBTile* straight = GetNeighborAtDir(d0))
        return ignoreGapBlocks && straight->tileType == ZBTileType::GapCube ? nullptr : straight;

    const bool hasComingFrom = comingFromDir != Vector3::zero;
    const ZBTileDir comingFrom = hasComingFrom ? ZBTilesUtils::ToTileDir(comingFromDir) : ZBTileDir::Forward;
    ZBTileGroup* ownGroup = ParentGroup();
    ZBTile* best = nullptr;
    // Starting from this tile's own distance rejects neighbours that lead away. From (0,0,0) to
    // (6,0,1) it is 37: a neighbour at z 2 also gives 37 and is taken, while one at z -2 gives 45
    // and is refused.
    float bestDistance = (p - pointToAim).sqrMagnitude();
    ZBTileDir dir = d0;
    for (int turn = 0; turn < 3; ++turn) {
        dir = ZBTilesUtils::Right(dir);
        if (hasComingFrom && dir == comingFrom) continue;
        ZBTile* candidate = GetNeighborAtDir(dir);
        if (!candidate) continue;
        if (ownGroup && candidate->ParentGroup() == ownGroup) continue;
        if (ignoreGapBlocks && candidate->tileType == ZBTileType::GapCube) continue;
        const float distance = (candidate->Position() - pointToAim).sqrMagnitude();
        // A later neighbour wins a tie.
        if (distance <= bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// Distances are measured in world space, but the result is the face's own dir, in the tile's
// frame. The first face wins a tie, and Up is returned when there are no faces.
ZBTileDir ZBTile::ClosestTileFaceDirToPoint(const Vector3& point) const {
    ZBTileDir result = ZBTileDir::Up;
    bool found = false;
    float bestDistance = 0.0f;
    for (const auto& ref : faces) {
        const ZBTileFace* face = ref.Get();
        if (!face) continue;
        const float distance = (face->transform()->position() - point).sqrMagnitude();
        if (!found || distance < bestDistance) {
            found = true;
            bestDistance = distance;
            result = face->dir;
        }
    }
    return result;
}

ZBTileArtType ZBTile::artType() const {
    for (const auto& ref : faces)
        if (ref && ref->artType == ZBTileArtType::Skin) return ZBTileArtType::Skin;
    return ZBTileArtType::Projected;
}

std::vector<ZBTileDir> ZBTile::GetDirectionsUsingSkin() const {
    std::vector<ZBTileDir> dirs;
    for (size_t i = 0; i < faces.size(); ++i)
        if (faces[i] && faces[i]->artType == ZBTileArtType::Skin) dirs.push_back(static_cast<ZBTileDir>(i));
    return dirs;
}

bool ZBTile::IsFaceVisible(ZBTileDir face) const {
    const ZBTileFace* f = Face(face);
    return f && f->IsFaceVisible();
}

// A skin face with forceUseProyectedMat also counts; an empty slot does not.
bool ZBTile::FaceUsesProyection(ZBTileDir face) const {
    const ZBTileFace* f = Face(face);
    return f && (f->artType == ZBTileArtType::Projected || f->forceUseProyectedMat);
}

// Without a neighbour record nothing is known to enclose the tile, so it counts as external.
bool ZBTile::IsExternalTile() const {
    if (tileType == ZBTileType::Ramp) return false;
    const ZBTileNeighbors* n = Neighbors();
    return !n || !n->HasNeighborsInAllSides(true, true, true, true);
}

bool ZBTile::IsTileInBorders() const {
    if (tileType == ZBTileType::Ramp) return false;
    const ZBTileNeighbors* n = Neighbors();
    return !n || !n->HasNeighborsInAllSides(false, false, true, true);
}

// Only rotTransform is turned, not the tile's own transform; without one, forward still changes.
void ZBTile::SetRotation(ZBTileDir newDir) {
    forward = newDir;
    if (rotTransform) rotTransform->SetLocalEulerAngles({0.0f, ZBTilesUtils::GetRotationAngle(newDir), 0.0f});
}

namespace {

// A grouped tile keeps its facing, because the check comes before any change. With no builder
// linked the art is still rebuilt.
void RotateAsSingleTile(ZBTile& tile, ZBTileDir newForward) {
    if (tile.ParentGroup()) {
        engine::Log::Error("trying to rotate a tile that is part of a tile group, please rotate the tile group instead",
                           &tile);
        return;
    }
    tile.SetRotation(newForward);
    const ZBLevelConstructor* builder = tile.levelConstructor.Get();
    if (!builder || builder->setArtWhileEditing) ZBTileArtRebuild::RebuildTile(tile, false, nullptr, nullptr);
}

}  // namespace

void ZBTile::RotateRight() { RotateAsSingleTile(*this, ZBTilesUtils::RotateClockwise(forward)); }

void ZBTile::RotateLeft() { RotateAsSingleTile(*this, ZBTilesUtils::Left(forward)); }

void ZBTile::SetLevelConstructor(ZBLevelConstructor* constructor) {
    if (levelConstructor.Get() != constructor) levelConstructor = constructor;
}

// Slots that already hold a face are kept; empty ones take the first child face with that dir,
// inactive ones included. Resizing comes first so the loop checks all six directions, and a slot
// with no match stays empty and logs a warning.
void ZBTile::Validate() {
    if (!neighborsC) neighborsC = GetComponent<ZBTileNeighborsController>();
    faces.resize(6);
    std::vector<ZBTileFace*> childFaces;
    GetComponentsInChildren(childFaces, true);
    for (size_t i = 0; i < faces.size(); ++i) {
        if (faces[i]) continue;
        const ZBTileDir dir = static_cast<ZBTileDir>(i);
        for (ZBTileFace* face : childFaces)
            if (face->dir == dir) {
                faces[i] = face;
                break;
            }
        if (!faces[i])
            engine::Log::Warning("Tile: " + ToString(dir) + " Is missing on creationTileHolder: " + gameObject()->name,
                                 this);
    }
}
