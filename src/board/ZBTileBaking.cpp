// Neighbour baking of tiles and tile groups, and the face visibility that follows.
#include <algorithm>

#include "board/ZBLevelConstructor.h"
#include "board/ZBTile.h"
#include "board/ZBTileFace.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTileNeighbors.h"
#include "board/ZBTilesUtils.h"
#include "engine/core/Log.h"

using engine::Ref;
using engine::Vector3;
using D = ZBTileDir;
using N = ZBNeighborsDir;

namespace {

// Null items and tiles already listed are dropped, so a neighbour touching several slots is
// notified once. The list keeps the order in which neighbours were first met, and the later
// rebuilds follow that order.
template <class T, class U> void AddOnce(std::vector<Ref<T>>& list, U* item) {
    if (!item) return;
    for (const Ref<T>& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}

template <class T> void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

constexpr NeigborState StateOf(bool occupied) { return occupied ? NeigborState::Ocuppied : NeigborState::Empty; }

}  // namespace

// --- ZBTileArtRebuild ------------------------------------------------------------------

void ZBTileArtRebuild::RebuildGroup(ZBTileGroup& group, bool propagate, ZBTileGroup* sender, ZBTile* senderTile) {
    // A hook, when set, replaces the whole default rebuild, the neighbour bake included; nothing
    // below runs then.
    if (rebuildGroup) return rebuildGroup(group, propagate, sender, senderTile);
    // A projected group's art is its faces' visibility: the re-bake is its whole rebuild.
    if (group.artType() == ZBTileArtType::Skin) return group.SetAllSkins(propagate, sender, senderTile);
    ZBTileGroupBaking::UpdateNeighborsAndVisibleFaces(group, propagate, sender, senderTile);
}

// For a tile without a hook or skin, the records are baked first because SetFacesVisibility reads
// the states and slots that the bake writes.
void ZBTileArtRebuild::RebuildTile(ZBTile& tile, bool propagate, ZBTileGroup* sender, ZBTile* senderTile) {
    if (rebuildTile) return rebuildTile(tile, propagate, sender, senderTile);
    // Only an ungrouped tile takes the skin path; a skin tile inside a group falls through to the
    // plain re-bake.
    if (!tile.ParentGroup() && tile.artType() == ZBTileArtType::Skin)
        return tile.SetSkinAsSingleTile(propagate, sender, senderTile);
    tile.UpdateNeighborsAsSingleTile(propagate, sender, senderTile);
    tile.SetFacesVisibility();
}

// --- ZBTile ----------------------------------------------------------------------------

void ZBTile::UpdateNeighbors(bool propagate, ZBTileGroup* sender, ZBTile* senderTile) {
    // The three lists describe this bake alone. They are emptied before the early return, so a
    // tile without a neighbours controller reports nothing instead of the results of its last
    // bake.
    newNeighborsGroupsToNotify.clear();
    newNeighborsToNotify.clear();
    exceptionTiles.clear();
    ZBTileNeighbors* n = Neighbors();
    if (!n) {
        engine::Log::Warning("Tile has no neighbours controller to bake into", this);
        return;
    }
    ZBTileGroup* group = ParentGroup();
    ZBLevelConstructor* builder = levelConstructor.Get();
    const Vector3 p = Position();

    struct Side {
        D dir;
        N slot;
        bool refused;
    };
    Side sides[] = {{D::Forward, N::Front, false}, {D::Back, N::Back, false}, {D::Right, N::Right, false},
                    {D::Left, N::Left, false}};
    // Iterates by reference because GetValidHit writes the refused flag into the array, where the
    // exception pass below reads it.
    for (Side& side : sides) {
        ZBTile* found = nullptr;
        // False covers two cases: nothing was hit, or a tile was hit but refused. A ramp refused
        // on the right gives state Empty, a Right slot that still points at the ramp, and refused
        // = true.
        const bool valid = GetValidHit(p, side.dir, found, side.refused);
        n->SetState(side.slot, StateOf(valid));
        // A refused tile is kept in the slot (with Empty) so that it can be named an exception.
        SaveNewNeighbor(found, side.slot);
    }

    struct Corner {
        D along;
        D across;
        N slot;
    };
    const Corner corners[] = {{D::Forward, D::Left, N::FrontLeft},
                              {D::Forward, D::Right, N::FrontRight},
                              {D::Back, D::Left, N::BackLeft},
                              {D::Back, D::Right, N::BackRight}};
    for (const Corner& c : corners) {
        // The diagonal cell is reached in two single steps: FrontLeft is one step Forward, then
        // one step Left from this tile.
        const Vector3 probe = ZBTilesUtils::MoveToDir(ZBTilesUtils::MoveToDir(p, c.along, 1), c.across, 1);
        ZBTile* found = nullptr;
        ZBTilesUtils::GetTileAtPosition(probe, found, builder, group);
        // Any tile counts at a corner, gap cubes included; no validity test.
        n->SetState(c.slot, StateOf(found != nullptr));
        SaveNewNeighbor(found, c.slot);
    }

    auto refused = [&](N slot) {
        for (const Side& s : sides)
            if (s.slot == slot) return s.refused;
        return false;
    };
    // Turns the refused sides into exceptions by reading the tile back from its slot, so this must
    // run after the side loop has filled the slots. A tile refused on two sides is listed once.
    for (N slot : {N::Back, N::Front, N::Left, N::Right})
        if (refused(slot)) AddOnce(exceptionTiles, n->GetNeighborTileForDir(slot));

    // Above and below, whatever GetHit finds counts as a neighbour; ValidNeighborForDir is not
    // asked, so these two slots never yield exceptions.
    for (const auto& [dir, slot] : {std::pair{D::Up, N::Up}, std::pair{D::Down, N::Down}}) {
        ZBTile* found = nullptr;
        ZBTilesUtils::GetHit(p, dir, found, builder, group);
        n->SetState(slot, StateOf(found != nullptr));
        SaveNewNeighbor(found, slot);
    }

    if (!propagate) return;
    // Copies: a rebuild re-bakes and may refill this tile's lists.
    const std::vector<Ref<ZBTileGroup>> groups = newNeighborsGroupsToNotify;
    const std::vector<Ref<ZBTile>> tiles = newNeighborsToNotify;
    // The rebuilt neighbour receives this tile as senderTile, which its own propagation skips, so
    // the two do not call each other back and forth.
    for (const Ref<ZBTileGroup>& g : groups)
        if (g && g.Get() != sender) ZBTileArtRebuild::RebuildGroup(*g, true, nullptr, this);
    for (const Ref<ZBTile>& t : tiles)
        if (t && t.Get() != senderTile) ZBTileArtRebuild::RebuildTile(*t, true, nullptr, this);
}

// Bakes, then replaces the caller's three lists. They are copied after propagation, so if a
// rebuild baked this tile again, the caller gets the lists of that later bake.
void ZBTile::UpdateNeighbors(std::vector<Ref<ZBTileGroup>>& neighborsGroup, std::vector<Ref<ZBTile>>& neighborsTiles,
                             std::vector<Ref<ZBTile>>& outExceptionTiles, bool propagate, ZBTileGroup* sender,
                             ZBTile* senderTile) {
    UpdateNeighbors(propagate, sender, senderTile);
    neighborsGroup = newNeighborsGroupsToNotify;
    neighborsTiles = newNeighborsToNotify;
    outExceptionTiles = exceptionTiles;
}

// Three outcomes: no tile gives false with a null tileFound; a fitting tile gives true; a refused
// tile gives false with tileFound still set and missMatchAlert true. Callers need the flag to tell
// the first case from the last.
bool ZBTile::GetValidHit(const Vector3& hitPos, ZBTileDir dir, ZBTile*& tileFound, bool& missMatchAlert) {
    missMatchAlert = false;
    tileFound = nullptr;
    ZBTilesUtils::GetHit(hitPos, dir, tileFound, levelConstructor.Get(), ParentGroup());
    if (!tileFound) return false;
    if (ValidNeighborForDir(tileFound, dir)) return true;
    missMatchAlert = true;
    return false;
}

bool ZBTile::ValidNeighborForDir(const ZBTile* tile, ZBTileDir refDir) const {
    if (!tile) return false;
    // The const_casts are needed because ParentGroup stores the group it finds. Sharing a group is
    // tested before anything else, so an inactive tile or a ramp's flank still counts within one
    // group. Two ungrouped tiles do not match here, as ownGroup is null.
    ZBTileGroup* ownGroup = const_cast<ZBTile*>(this)->ParentGroup();
    if (ownGroup && const_cast<ZBTile*>(tile)->ParentGroup() == ownGroup) return true;
    // Not activeInHierarchy: a bake also runs over scenes built but not yet live.
    if (!tile->gameObject()->activeInTree()) return false;
    if (tileType == ZBTileType::Ramp) {
        // A ramp only joins a cube on its slope axis, never on its two sides.
        if (tile->tileType == ZBTileType::Ramp) return true;
        // refDir is a board direction, so it is first turned into the ramp's own frame, where Left
        // and Right are its flanks whichever way it faces.
        const ZBTileDir local = ZBTilesUtils::GetLocalDirFor(refDir, forward);
        return local != D::Left && local != D::Right;
    }
    // From here this tile is not a ramp. A ramp beside it is accepted only along the ramp's axis:
    // if its forward is Right, the directions Right and Left pass while Forward and Back are
    // refused.
    if (tile->tileType != ZBTileType::Ramp) return true;
    return refDir == tile->forward || refDir == ZBTilesUtils::Invert(tile->forward);
}

// Stores one neighbour and notes it for notification if it is new to the slot. Passing the tile
// itself leaves the slot as it was, and passing null clears it without noting anyone.
void ZBTile::SaveNewNeighbor(ZBTile* newNeighbor, ZBNeighborsDir dir) {
    if (newNeighbor == this) return;
    ZBTileNeighbors* n = Neighbors();
    const int slot = static_cast<int>(dir);
    if (!n || slot < 0 || slot >= kNeighborSlots) return;
    // A record of another length is brought to kNeighborSlots entries before indexing; added slots
    // start out empty.
    if (n->neighbornTiles.size() != kNeighborSlots) n->neighbornTiles.resize(kNeighborSlots);
    Ref<ZBTile>& entry = n->neighbornTiles[static_cast<size_t>(slot)];
    if (!newNeighbor) {
        entry.Reset();
        return;
    }
    // The old tile has to be read before the assignment, since the comparison after it decides
    // whether the neighbour is new.
    ZBTile* previous = entry.Get();
    entry = newNeighbor;
    if (previous == newNeighbor) return;
    // Only a slot whose tile changed notes a neighbour, which is what ends propagation.
    ZBTileGroup* theirGroup = newNeighbor->ParentGroup();
    // A tile of this tile's own group goes into the tile list, not the group list; the group bake
    // later filters such tiles out before it propagates.
    if (theirGroup && theirGroup != ParentGroup())
        AddOnce(newNeighborsGroupsToNotify, theirGroup);
    else
        AddOnce(newNeighborsToNotify, newNeighbor);
}

void ZBTile::SaveNewNeighbor(ZBTile* newNeighbor, ZBTileDir dir) {
    const int d = static_cast<int>(dir);
    // Directions outside 0 to 5 are ignored before they reach SlotOf.
    if (d < 0 || d > 5) return;
    SaveNewNeighbor(newNeighbor, ZBTileNeighbors::SlotOf(dir));
}

// Clears slot and state together so that they keep agreeing. It covers the eight slots on the
// tile's own level; Up and Down are left alone.
void ZBTile::DeleteNeighborReferenceEveryWhere(const ZBTile* neighborToDelete) {
    ZBTileNeighbors* n = Neighbors();
    if (!n || !neighborToDelete) return;
    for (N slot : {N::Front, N::Left, N::Right, N::Back, N::FrontLeft, N::FrontRight, N::BackLeft, N::BackRight}) {
        const size_t i = static_cast<size_t>(slot);
        if (i < n->neighbornTiles.size() && n->neighbornTiles[i].Get() == neighborToDelete) {
            n->neighbornTiles[i].Reset();
            n->SetState(slot, NeigborState::Empty);
        }
    }
}

// The removal relies on the exceptionTiles that UpdateNeighbors has just filled, so the order is
// fixed. It also empties corner slots holding a refused tile. With propagate on, the neighbours
// are rebuilt before the removal.
void ZBTile::UpdateNeighborsAsSingleTile(bool propagate, ZBTileGroup* sender, ZBTile* senderTile) {
    UpdateNeighbors(propagate, sender, senderTile);
    for (const Ref<ZBTile>& exception : exceptionTiles) DeleteNeighborReferenceEveryWhere(exception.Get());
}

// Reads the stored record without searching the board, so it reflects the last bake. Grouped
// neighbours are returned as their group, which can be this tile's own group; the others are
// returned singly.
void ZBTile::GetAllNeighborsAsSingleTile(std::vector<ZBTileGroup*>& tileGroups, std::vector<ZBTile*>& tiles) const {
    tileGroups.clear();
    tiles.clear();
    const ZBTileNeighbors* n = Neighbors();
    if (!n) return;
    for (const Ref<ZBTile>& ref : n->neighbornTiles) {
        ZBTile* tile = ref.Get();
        if (!tile || tile == this) continue;
        if (ZBTileGroup* group = tile->ParentGroup())
            AddOnce(tileGroups, group);
        else
            AddOnce(tiles, tile);
    }
}

void ZBTile::SetFacesVisibility() {
    const ZBTileNeighbors* n = Neighbors();
    if (!n) return;
    ZBTileGroup* group = ParentGroup();
    // Inside a group, the group's tile type decides, not the tile's own.
    const bool isRamp = (group ? group->tileType : tileType) == ZBTileType::Ramp;
    for (int i = 0; i < 6 && i < static_cast<int>(faces.size()); ++i) {
        ZBTileFace* face = faces[static_cast<size_t>(i)].Get();
        if (!face) continue;
        // The first face without graphics ends the pass; the later faces keep their state.
        if (face->artType == ZBTileArtType::None) break;
        const ZBTileDir local = static_cast<ZBTileDir>(i);
        // Faces are indexed in the tile's own frame while neighbour slots follow the board, so the
        // index is converted through forward before the lookup.
        const ZBTileDir d = ZBTilesUtils::GetLocalDirFor(local, forward);
        bool visible = true;
        const ZBTile* neighbor = n->GetNeighborTileForDir(d);
        // Both tests matter: a refused tile may sit in a slot marked Empty, and an occupied slot
        // may have lost its reference. In either case the face stays visible.
        if (n->GetNeighborStateForTileDir(d) == NeigborState::Ocuppied && neighbor) {
            // The neighbour's face that looks back at this one: the board direction -d in
            // the neighbour's own frame. Ramps compare their own frame's opposite face.
            const ZBTileDir j = isRamp ? ZBTilesUtils::Invert(local)
                                       : ZBTilesUtils::GetLocalDirForGlobalDir(ZBTilesUtils::Invert(d), neighbor->forward);
            // A half wall is hidden by any occupied neighbour. A full face is hidden unless the
            // neighbour's facing face is a half wall or transparent; a neighbour without that face
            // hides it too.
            if (face->isHalfWall) {
                visible = false;
            } else {
                const ZBTileFace* behind = neighbor->Face(j);
                visible = behind && (behind->isHalfWall || behind->markedAsTransparent);
            }
        }
        face->SetVisibility(visible);
    }
}

// Leaves the neighbour records untouched, so a later SetFacesVisibility can work the hidden faces
// out again.
void ZBTile::ResetFacesVisibility() {
    for (const Ref<ZBTileFace>& face : faces)
        if (face) face->SetVisibility(true);
    engine::Log::Warning(
        "Be careful, you just reset all faces visibility, to calculate again press 'Update neighbors and face "
        "visibility'",
        this);
}

// --- ZBTileGroupBaking -----------------------------------------------------------------

void ZBTileGroupBaking::UpdateNeighbors(ZBTileGroup& group, bool propagate, ZBTileGroup* sender, ZBTile* senderTile) {
    group.newNeighborsGroupToNofity.clear();
    group.newNeighborsToNofity.clear();
    group.tileExceptionList.clear();
    for (const Ref<ZBTile>& ref : group.tiles) {
        ZBTile* tile = ref.Get();
        if (!tile) continue;
        // Each tile bakes without propagating, so outside rebuilds wait until the whole group is
        // baked and its results are merged.
        tile->UpdateNeighbors(false, nullptr, nullptr);
        for (const Ref<ZBTile>& e : tile->exceptionTiles) group.tileExceptionList.push_back(e);
        for (const Ref<ZBTileGroup>& g : tile->newNeighborsGroupsToNotify) AddOnce(group.newNeighborsGroupToNofity, g.Get());
        for (const Ref<ZBTile>& t : tile->newNeighborsToNotify) AddOnce(group.newNeighborsToNofity, t.Get());
    }
    // Refused tiles are removed before propagation, so neighbours rebuild against the group's
    // corrected records.
    ValidateHalfWalls(group);
    if (!propagate) return;

    const std::vector<Ref<ZBTileGroup>> groups = group.newNeighborsGroupToNofity;
    const std::vector<Ref<ZBTile>> tiles = group.newNeighborsToNofity;
    // This group is passed as sender, which keeps a neighbouring group from rebuilding it in
    // return.
    for (const Ref<ZBTileGroup>& g : groups)
        if (g && g.Get() != sender) ZBTileArtRebuild::RebuildGroup(*g, true, &group, nullptr);
    for (const Ref<ZBTile>& t : tiles) {
        if (!t || t.Get() == senderTile) continue;
        ZBTileGroup* theirs = t->ParentGroup();
        // An ungrouped tile is rebuilt; one belonging to this group or to the sender is skipped,
        // as that group handles its own tiles.
        if (!theirs || (theirs != &group && theirs != sender)) ZBTileArtRebuild::RebuildTile(*t, true, &group, nullptr);
    }
}

// A refusal by one tile applies to the whole group. If tile A refuses ramp R on its right, tile B
// directly behind A holds R as FrontRight; B's corner is emptied as well.
void ZBTileGroupBaking::ValidateHalfWalls(ZBTileGroup& group) {
    for (const Ref<ZBTile>& exception : group.tileExceptionList)
        for (const Ref<ZBTile>& tile : group.tiles)
            if (tile) tile->DeleteNeighborReferenceEveryWhere(exception.Get());
}

void ZBTileGroupBaking::UpdateNeighborsAndVisibleFaces(ZBTileGroup& group, bool propagate, ZBTileGroup* sender,
                                                       ZBTile* senderTile) {
    UpdateNeighbors(group, propagate, sender, senderTile);
    // Runs as a second pass because the removal of exceptions may change the records of tiles
    // baked earlier.
    for (const Ref<ZBTile>& tile : group.tiles)
        if (tile) tile->SetFacesVisibility();
}

// Each tile logs its own warning, so a group produces one per tile.
void ZBTileGroupBaking::ResetFacesVisibility(ZBTileGroup& group) {
    for (const Ref<ZBTile>& tile : group.tiles)
        if (tile) tile->ResetFacesVisibility();
}
