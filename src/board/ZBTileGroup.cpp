/*
 * Answers questions about a block of tiles handled as one unit: where its top and bottom are, what
 * lies next to it, whether a pawn can walk off it, and whether it is dangerous to stand on. Most
 * geometry starts from the global centre or from the group's tile furthest in a direction, then
 * steps to a neighbour tile and back to that tile's group. Walking queries find the four side
 * links once, then recompute whether a link is blocked, clear or occupied whenever it is asked
 * for. Casts write into static hit lists shared by all groups, so results must be used or copied
 * before the next cast. Baking is handed to ZBTileGroupBaking.
 */
#include "board/ZBTileGroup.h"

#include "board/ZBBoardServices.h"
#include "board/ZBGround.h"
#include "board/ZBLevelConstructor.h"
#include "board/ZBTile.h"
#include "board/ZBTileNeighbors.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBLayer.h"
#include "core/ZBPlayEffect.h"
#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/serialize/Validation.h"

ZB_REGISTER_COMPONENT(ZBTileGroup);
ZB_REGISTER_METHOD(ZBTileGroup, SetOverrideDirectionForPawnMov);
ZB_REGISTER_METHOD(ZBTileGroup, ClearOverrideDirectionForPawnMov);
ZB_REGISTER_METHOD(ZBTileGroup, PuzzleHighlight);
ZB_REGISTER_METHOD(ZBTileGroup, SetGapBlockSolid);

namespace {

// The points of interest and the pushable blocks are level objects, which the board names
// only: a point is a component, and a block is found by its registered type name.
engine::GameObject* PointObject(const engine::Ref<ZBPointOfInterestForPawns>& point) {
    // The point's type is only named here, so the reference is read untyped and cast to Component.
    // That cast holds only as long as the type really derives from engine::Component.
    engine::Object* o = point.Untyped();
    return o ? static_cast<engine::Component*>(o)->gameObject() : nullptr;
}

// Walks from the object itself up through its parents to the root, so a ground nested at any depth
// inside a pushable block counts. A null object gives false.
bool InPushableBlock(engine::GameObject* go) {
    for (; go; go = go->parentObject())
        if (engine::CoerceReferenceByName(go, "ZBPushableTileObject")) return true;
    return false;
}

}  // namespace

void ZBTileGroup::Validate(engine::ValidationContext& ctx) {
    // One bad side rejects the whole size: (2, 0, 1) fails because of y, and all three sides are
    // restored together.
    if (groupSize.x < 1 || groupSize.y < 1 || groupSize.z < 1) {
        ctx.Reject("groupSize", "every side must be at least 1 tile");
        ctx.Restore("groupSize", groupSize);
    }
}

// Only what is visited here goes through the field visitor. Runtime state such as the cached
// ground component, the side links, the ground cast slots and the list of dangerous objects is
// left out and rebuilt in use.
void ZBTileGroup::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, groundId);
    ZB_FIELD(v, groupSize);
    ZB_FIELD(v, groupForward);
    ZB_FIELD(v, tileType);
    ZB_FIELD(v, canBeDestroyed);
    ZB_FIELD(v, placeHolderCantBeDestroyed);
    ZB_FIELD(v, gapBlockSolid);
    ZB_FIELD(v, isBuilderGapBlock);
    ZB_FIELD(v, startPlanksActive);
    ZB_FIELD(v, planksTransparent);
    ZB_FIELD(v, planks);
    ZB_FIELD(v, noPlanksNotice);
    ZB_FIELD(v, noPlanksNoticeDuration);
    ZB_FIELD(v, noPlanksShow);
    ZB_FIELD(v, noPlanksHide);
    ZB_FIELD(v, buildPOIs);
    ZB_FIELD(v, recollectPOIs);
    ZB_FIELD(v, directionPlanks);
    ZB_FIELD(v, solidForPushableObjects);
    ZB_FIELD(v, isRailBlock);
    ZB_FIELD(v, proyectedArtTypeIndex);
    ZB_FIELD(v, skinTypeIndex);
    ZB_FIELD(v, overrideBiomeArtData);
    ZB_FIELD(v, matricesPerFaces);
    ZB_FIELD(v, tiles);
    ZB_FIELD(v, pivotOffsetFromCenter);
    ZB_FIELD(v, rotPivot);
    ZB_FIELD(v, levelConstructor);
    ZB_FIELD(v, groundTemplate);
    ZB_FIELD(v, groundParent);
    ZB_FIELD(v, ground);
    ZB_FIELD(v, overrideDirectionEnabled);
    ZB_FIELD(v, overrideDirection);
    ZB_FIELD(v, typeZone);
    ZB_FIELD(v, pawnTypesFilterType);
    ZB_FIELD(v, pawnTypes);
    ZB_DECLARED_FIELD(v, pointOfInterestForPawns, ZBPointOfInterestForPawns);
    ZB_FIELD(v, overrideAddColliderGround);
    ZB_FIELD(v, overrideStaticFlag);
    ZB_FIELD(v, overrideUpdateStaticFlagInSkinTemplate);
    ZB_FIELD(v, puzzleStepVfx);
    ZB_FIELD(v, openDevelopmentStuff);
}

std::vector<engine::RaycastHit>& ZBTileGroup::CheckGroundsList() {
    // One buffer serves all groups, allocated on the first call. Its size must stay at least
    // kGroundHits, because that count is passed to the cast together with the raw pointer.
    static std::vector<engine::RaycastHit> hits(kGroundHits);
    return hits;
}

std::vector<engine::RaycastHit>& ZBTileGroup::ObstaclesCheckUtilityList() {
    // Shared by the ground cast and the ramp cast below, so the second overwrites what the first
    // found. CastForGrounds copies its colliders out for that reason.
    static std::vector<engine::RaycastHit> hits(kObstacleHits);
    return hits;
}

// --- Geometry ------------------------------------------------------------------------

engine::Vector3 ZBTileGroup::GetGlobalCenter() const {
    // The offset's y is not used: the pivot only slides across the footprint.
    return transform()->position() - ZBTilesUtils::ToVector(groupForward) * pivotOffsetFromCenter.z -
           ZBTilesUtils::ToVector(ZBTilesUtils::Right(groupForward)) * pivotOffsetFromCenter.x;
}

engine::Vector3 ZBTileGroup::GetTileTop() const {
    // groupSize counts tiles, and a tile is two units high, so half the height in units equals the
    // count. With a centre at y = 3 and groupSize.y = 3 the top is at 6 and the bottom at 0.
    return GetGlobalCenter() + engine::Vector3::up * static_cast<float>(groupSize.y);
}

engine::Vector3 ZBTileGroup::GetTileBottom() const {
    return GetGlobalCenter() - engine::Vector3::up * static_cast<float>(groupSize.y);
}

// Tests the footprint only: height is ignored and points on the border count as inside. With a
// centre at x = 4 and groupSize.x = 2, x may run from 2 to 6.
bool ZBTileGroup::ContainsPoint(const engine::Vector3& point) const {
    const engine::Vector3 c = GetGlobalCenter();
    const float hx = static_cast<float>(groupSize.x);
    const float hz = static_cast<float>(groupSize.z);
    return c.x - hx <= point.x && point.x <= c.x + hx && c.z - hz <= point.z && point.z <= c.z + hz;
}

// Picks the tile whose position has the largest dot product with the direction. For up, tiles at y
// = 1 and y = 3 score 1 and 3, so the upper one wins. On a tie the earlier tile in the list stays,
// because the comparison is strict. Returns null when no tile is set.
ZBTile* ZBTileGroup::GetTileInDirection(const engine::Vector3& direction) const {
    ZBTile* best = nullptr;
    float bestDot = -1000000.0f;
    for (const auto& ref : tiles) {
        ZBTile* tile = ref.Get();
        if (!tile) continue;
        const float d = engine::Vector3::Dot(tile->Position(), direction);
        if (d > bestDot) {
            bestDot = d;
            best = tile;
        }
    }
    return best;
}

ZBTile* ZBTileGroup::GetClosestTileToPoint(const engine::Vector3& point) const {
    ZBTile* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : tiles) {
        ZBTile* tile = ref.Get();
        if (!tile) continue;
        const float d = (tile->Position() - point).sqrMagnitude();
        // The !best test accepts the first tile whatever its distance, so bestDistance needs no
        // large starting value. Squared distances give the same order as real ones.
        if (!best || d < bestDistance) {
            best = tile;
            bestDistance = d;
        }
    }
    return best;
}

ZBTile* ZBTileGroup::GetClosestNeighborToPoint(const engine::Vector3& pointToAim, const engine::Vector3& comingFromDir,
                                               bool ignoreGapBlocks) const {
    ZBTile* tile = GetClosestTileToPoint(pointToAim);
    return tile ? tile->GetClosestNeighborToPoint(pointToAim, comingFromDir, ignoreGapBlocks) : nullptr;
}

ZBTileGroup* ZBTileGroup::GetClosestNeighborInDir(const engine::Vector3& direction) const {
    // Starting from the furthest tile in that direction makes the next step leave the group rather
    // than land on another of its own tiles. The result is null when there is no neighbour or when
    // the neighbour tile has no group.
    ZBTile* far = GetTileInDirection(direction);
    ZBTile* next = far ? far->GetClosestNeighborInDir(direction) : nullptr;
    return next ? next->ParentGroup() : nullptr;
}

ZBTileGroup* ZBTileGroup::GetClosestNeighborInDir(ZBNeighborsDir neighborDir) const {
    ZBTile* far = GetTileInDirection(ZBTilesUtils::ToVector(neighborDir));
    ZBTile* next = far ? far->GetClosestNeighborInDir(neighborDir) : nullptr;
    return next ? next->ParentGroup() : nullptr;
}

// Climbs from the group's own highest tile through the Up neighbours until there is none. If
// nothing lies above, the answer is this group itself; otherwise it is the group of the last tile
// reached, which is null for a tile without one.
ZBTileGroup* ZBTileGroup::GetTopmostTile() {
    ZBTile* const start = GetTileInDirection(engine::Vector3::up);
    if (!start) return nullptr;
    ZBTile* last = start;
    // Bounded by the tiles of the level: a bad bake with a loop must not hang.
    for (int guard = 0; guard < 4096; ++guard) {
        ZBTile* above = last->GetNeighborAtDir(ZBTileDir::Up);
        if (!above || above == last) break;
        last = above;
    }
    if (last == start) return this;
    return last->ParentGroup();
}

bool ZBTileGroup::IsFaceVisible(ZBTileDir face) const {
    for (const auto& ref : tiles)
        if (ZBTile* tile = ref.Get(); tile && tile->IsFaceVisible(face)) return true;
    return false;
}

bool ZBTileGroup::IsExternalTile() const {
    // A ramp counts as external whatever its tiles say; for other types one external tile is
    // enough.
    if (tileType == ZBTileType::Ramp) return true;
    for (const auto& ref : tiles)
        if (ZBTile* tile = ref.Get(); tile && tile->IsExternalTile()) return true;
    return false;
}

// --- Ground and gaps -------------------------------------------------------------------

ZBGround* ZBTileGroup::GetGround() {
    // The component is searched for under the ground object only while none is cached. A search
    // that finds nothing is repeated on the next call.
    if (ZBGround* cached = groundComp.Get()) return cached;
    if (engine::GameObject* go = ground.Get()) groundComp = go->GetComponentInChildren<ZBGround>(true);
    return groundComp.Get();
}

void ZBTileGroup::SetGapBlockSolid(bool value) {
    // Setting the value already held ends here, so the collider is touched and the level change
    // announced only on a real change.
    if (value == gapBlockSolid) return;
    gapBlockSolid = value;
    // This only switches on: opening the gap again leaves solidForPushableObjects true.
    if (value && isBuilderGapBlock) solidForPushableObjects = true;
    if (ZBGround* g = GetGround()) {
        // An open gap keeps its collider as a trigger. Bodies pass through, while the ground casts
        // in this class still hit it because they ask for triggers too.
        if (engine::Collider* collider = g->groundCollider.Get()) collider->isTrigger = !gapBlockSolid;
    }
    if (board) ZBBoardServices::LevelChanged(*board, transform()->position(), 8.0f);
}

bool ZBTileGroup::HasValidGround(const engine::Vector3& inPos, ZBTileGroup*& groundFounded, bool& isRamp) {
    // Both outputs are reset before any return, so a false result comes with a null group and
    // isRamp false.
    groundFounded = nullptr;
    isRamp = false;
    // A group whose own ground is a wall never offers ground to stand on.
    const engine::GameObject* own = ground.Get();
    if (own && own->layer == ZBLayer::Wall) return false;
    std::vector<engine::RaycastHit>& hits = CheckGroundsList();
    // Sweeps a sphere of radius 0.8 down by 0.5, so ground slightly to the side of the point is
    // found as well.
    const int n = engine::Physics::SphereCastNonAlloc(inPos, 0.8f, engine::Vector3::down, hits.data(), kGroundHits,
                                                      0.5f, ZBLayer::GroundsMask,
                                                      engine::QueryTriggerInteraction::Collide);
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
        ZBGround* g = hit.collider ? hit.collider->GetComponent<ZBGround>() : nullptr;
        // Boxes and fences are not ground to stand on, and open gaps are passed over just below.
        // The first hit that gets past these tests decides, in the order the cast wrote them.
        if (!g || g->typeGround == ZBTypeGround::Box || g->typeGround == ZBTypeGround::Fence) continue;
        ZBTileGroup* group = g->TileGroup();
        if (!group || group->IsOpenGap()) continue;
        groundFounded = group;
        if (group->tileType == ZBTileType::Ramp) {
            // Written only when the ground found is a ramp; after any other result groundNormal
            // still holds the value from an earlier ramp.
            groundNormal = hit.normal;
            isRamp = true;
        }
        return true;
    }
    return false;
}

engine::Vector3 ZBTileGroup::GetPlankDirection() const {
    // Any setting other than Right is treated as forward.
    return directionPlanks == PlanksDirections::Right ? engine::Vector3::right : engine::Vector3::forward;
}

// The two states exclude each other. With startPlanksActive true the real planks and the recollect
// points show, while the transparent planks and the build points are hidden; with false it is the
// reverse.
void ZBTileGroup::InitBuilderBlocks() {
    const engine::Vector3 d = GetPlankDirection();
    const engine::Quaternion facing = engine::Quaternion::LookRotation(d, engine::Vector3::up);
    if (engine::GameObject* go = planksTransparent.Get()) {
        go->transform()->SetRotation(facing);
        go->SetActive(!startPlanksActive);
    }
    if (engine::GameObject* go = planks.Get()) {
        go->transform()->SetRotation(facing);
        go->SetActive(startPlanksActive);
    }
    if (engine::GameObject* go = buildPOIs.Get()) go->SetActive(!startPlanksActive);
    if (engine::GameObject* go = recollectPOIs.Get()) go->SetActive(startPlanksActive);
    // The gap state is settled before the points are tested, because HasValidGround skips open
    // gaps.
    SetGapBlockSolid(startPlanksActive);
    ShowPointsOfInterest(true);
}

void ZBTileGroup::ShowPointsOfInterest(bool status) {
    for (const auto& ref : pointOfInterestForPawns) {
        engine::GameObject* point = PointObject(ref);
        if (!point) continue;
        bool valid = true;
        // Only builder gaps test the ground under their points; in other groups the points simply
        // follow status.
        if (isBuilderGapBlock) {
            ZBTileGroup* found = nullptr;
            bool isRamp = false;
            valid = HasValidGround(point->transform()->position(), found, isRamp);
            // On a ramp the builder stands on the ramp's top centre.
            if (valid && isRamp && found) point->transform()->SetPosition(found->GetTileTop());
        }
        point->SetActive(status && valid);
    }
}

// A look, so only the routine's frames call it, never the step that shows the notice.
void ZBTileGroup::FaceNoticeToCamera() {
    engine::GameObject* notice = noPlanksNotice.Get();
    const engine::Camera* cam = notice ? engine::Camera::main() : nullptr;
    if (!cam) return;
    const engine::Vector3 to = cam->transform()->position() - notice->transform()->position();
    // When the camera sits exactly at the notice there is no direction to look in, so the old
    // rotation is kept.
    if (to.sqrMagnitude() > 0.0f) notice->transform()->SetRotation(engine::Quaternion::LookRotation(to.normalized()));
}

void ZBTileGroup::ShowNoPlanksNotice() {
    engine::GameObject* notice = noPlanksNotice.Get();
    if (!notice) return;
    notice->SetActive(true);
    // A notice asked for again while showing starts its full time over. Left running, the earlier
    // routine would hide it too soon.
    if (noPlanksNoticeRoutine.IsRunning()) StopRoutine(noPlanksNoticeRoutine);
    // A routine is started only while the component is active and enabled; otherwise the handle is
    // left empty.
    noPlanksNoticeRoutine = IsActiveAndEnabled() ? StartRoutine(NoPlanksNoticeRoutine()) : engine::RoutineHandle{};
}

// Waits in two stretches that add up to the duration when it is at least as long as the hide time.
// With a duration of 3 and a hide time of 0.5 that is 2.5 and then 0.5 seconds. With a duration of
// 0.3 the first stretch is -0.2, so its loop never runs and the notice still lasts 0.5.
engine::Routine ZBTileGroup::NoPlanksNoticeRoutine() {
    // A duration shorter than the hide clip skips straight to hiding.
    const float showTime = noPlanksNoticeDuration - noPlanksHide;
    float timer = 0.0f;
    while (timer < showTime) {
        co_await engine::NextFrame{};
        FaceNoticeToCamera();
        timer += engine::Time::DeltaTime();
    }
    const float hideTime = noPlanksHide;
    timer = 0.0f;
    while (timer < hideTime) {
        co_await engine::NextFrame{};
        FaceNoticeToCamera();
        timer += engine::Time::DeltaTime();
    }
    // The notice is fetched again because frames have passed since the routine began and the
    // object may be gone.
    if (engine::GameObject* notice = noPlanksNotice.Get()) notice->SetActive(false);
    noPlanksNoticeRoutine = engine::RoutineHandle{};
}

// --- Danger ------------------------------------------------------------------------------

void ZBTileGroup::RegisterObjectUpdateItAsDangerous(engine::GameObject* obj) {
    if (!obj) return;
    // An object is listed once however often it registers, so a single removal is enough to drop
    // it.
    for (const auto& ref : objectsUpdateItAsDangerous)
        if (ref.Get() == obj) return;
    objectsUpdateItAsDangerous.emplace_back(obj);
    wasDangerousTile = false;
}

void ZBTileGroup::RemoveObjectUpdateItAsDangerous(engine::GameObject* obj) {
    if (!obj) return;
    for (size_t i = 0; i < objectsUpdateItAsDangerous.size(); ++i) {
        if (objectsUpdateItAsDangerous[i].Get() == obj) {
            objectsUpdateItAsDangerous.erase(objectsUpdateItAsDangerous.begin() + static_cast<std::ptrdiff_t>(i));
            // Whether danger remains depends on the entries left, so the check must come after the
            // erase.
            CheckStillDangerous();
            return;
        }
    }
}

// Entries whose reference no longer holds an object stay in the list but do not count. With a live
// one left the zone is set to DANGEROUS; with none, only wasDangerousTile is set and typeZone
// keeps its value.
void ZBTileGroup::CheckStillDangerous() {
    bool any = false;
    for (const auto& ref : objectsUpdateItAsDangerous) any = any || static_cast<bool>(ref);
    if (any)
        typeZone = TypeZone::DANGEROUS;
    else
        wasDangerousTile = true;
}

bool ZBTileGroup::IsDangerousForPawn(const iZBBoardPawn* pawn) const {
    if (typeZone != TypeZone::DANGEROUS) return false;
    // Immunity is tested before the type filter, so it wins even over AllPawnTypes.
    if (pawn && pawn->BoardIgnoresDangerousZones()) return false;
    // Without a pawn the type is Invalid, which still goes through the filter: AllPawnTypes
    // answers true, and OnlyGivenTypes answers false unless Invalid is listed.
    const ZBPawnType type = pawn ? pawn->BoardPawnType() : ZBPawnType::Invalid;
    bool listed = false;
    for (ZBPawnType t : pawnTypes) listed = listed || t == type;
    switch (pawnTypesFilterType) {
        case ZBPawnTargetFilters::AllPawnTypes: return true;
        // With PawnBasic as the only listed type, a basic pawn gets false here and other pawns get
        // true. The same list under OnlyGivenTypes gives the opposite. An empty list means
        // everyone here and no one there.
        case ZBPawnTargetFilters::AllExceptGivenTypes: return pawnTypes.empty() || !listed;
        case ZBPawnTargetFilters::OnlyGivenTypes: return !pawnTypes.empty() && listed;
    }
    return false;
}

// --- Navigation ------------------------------------------------------------------------

namespace {

bool IsEspecialPawnPath(const iZBBoardPawn* forPawn) {
    // No pawn counts as an ordinary path; any type other than PawnBasic counts as an especial one.
    return forPawn && forPawn->BoardPawnType() != ZBPawnType::PawnBasic;
}

}  // namespace

void ZBTileGroup::FindNavNeighbors() {
    // Four entries mean the links were already found, so the neighbour search is not repeated
    // until the list has another size. Only the link's state is recomputed per query, not its
    // target.
    if (neighborTileGroups.size() == 4) return;
    neighborTileGroups.assign(4, ZBTileLink{});
    for (int i = 0; i < 4; ++i) {
        const auto d = static_cast<ZBTileDirection>(i);
        ZBTileGroup* n = GetClosestNeighborInDir(ZBTilesUtils::ToVector(d));
        // The group stored is the one GetSurfaceTileForUndergroundTile returns, which need not be
        // the direct neighbour found above.
        if (n) n = ZBTilesUtils::GetSurfaceTileForUndergroundTile(board, n, true, false);
        // Each link sits at the index of its direction's enum value. NavLinkToward indexes the
        // list by that value and relies on it.
        neighborTileGroups[static_cast<size_t>(i)].direction = d;
        neighborTileGroups[static_cast<size_t>(i)].tile = n;
    }
}

void ZBTileGroup::RefreshNavLink(ZBTileLink& link, bool isEspecialPawnPath, bool findOccupant) {
    const engine::Vector3 dir = ZBTilesUtils::ToVector(link.direction);
    // Occupation is kept apart from the link type: a basic pawn in the way leaves the link Clear
    // with isOccupied true. When findOccupant is false, isOccupied false only means that no one
    // looked.
    link.isOccupied = false;
    const bool blocked =
        ObstacleInWalkDirection(dir, findOccupant ? &link.isOccupied : nullptr, false, isEspecialPawnPath);
    ZBTileGroup* n = link.tile.Get();
    // An obstacle is judged before the neighbour, so a wall at the edge of the level gives Blocked
    // rather than None.
    if (blocked) {
        link.linkType = ZBTileLinkType::Blocked;
    } else if (!n) {
        link.linkType = ZBTileLinkType::None;
    } else if (n->IsOpenGap()) {
        // Crossing an open gap needs something to land on below it.
        ZBTile* bottom = n->GetTileInDirection(engine::Vector3::down);
        ZBTile* below = bottom ? bottom->GetNeighborAtDir(ZBTileDir::Down) : nullptr;
        ZBTileGroup* belowGroup = below ? below->ParentGroup() : nullptr;
        // A tile without a group still counts as a landing. Nothing below, or another open gap
        // below, leaves no way across.
        link.linkType =
            (!below || (belowGroup && belowGroup->IsOpenGap())) ? ZBTileLinkType::None : ZBTileLinkType::Clear;
    } else {
        link.linkType = ZBTileLinkType::Clear;
    }
}

// Returns the group's own list, not a copy, so a later query for another pawn changes what the
// caller is holding.
std::vector<ZBTileGroup::ZBTileLink>& ZBTileGroup::GetNavNeighbors(const iZBBoardPawn* forPawn) {
    FindNavNeighbors();
    const bool especial = IsEspecialPawnPath(forPawn);
    for (ZBTileLink& link : neighborTileGroups) RefreshNavLink(link, especial, true);
    return neighborTileGroups;
}

ZBTileGroup::ZBTileLink ZBTileGroup::NavLinkToward(ZBTileDirection d, bool isEspecialPawnPath) {
    FindNavNeighbors();
    // Works on a copy, so asking does not disturb the links held in the list.
    ZBTileLink link = neighborTileGroups[static_cast<size_t>(d)];
    RefreshNavLink(link, isEspecialPawnPath, false);
    return link;
}

// Refreshes only the matching link; the other three keep the state of whichever query last touched
// them. A direction that matches none of the four refreshes nothing.
std::vector<ZBTileGroup::ZBTileLink>& ZBTileGroup::GetNavNeighborToward(const engine::Vector3& direction,
                                                                      const iZBBoardPawn* forPawn, bool findOccupant) {
    FindNavNeighbors();
    // The first link of that direction, the one a reader of the list finds.
    for (ZBTileLink& link : neighborTileGroups)
        if (ZBTilesUtils::VectorsEqual(ZBTilesUtils::ToVector(link.direction), direction)) {
            RefreshNavLink(link, IsEspecialPawnPath(forPawn), findOccupant);
            break;
        }
    return neighborTileGroups;
}

bool ZBTileGroup::ObstacleInWalkDirection(const engine::Vector3& direction, bool* isOcuppied,
                                          bool countEspecialPawnsAsObstacles, bool isEspecialPawnPath) {
    // The ray starts half a unit above the surface walked on: the top of a normal block, or the
    // bottom of an open gap, where the pawn would be down inside it.
    const engine::Vector3 origin = (IsOpenGap() ? GetTileBottom() : GetTileTop()) + engine::Vector3::up * 0.5f;
    // Cleared first because the returns for blocked ground come before any pawn is looked for, so
    // a blocked way reports no occupant.
    if (isOcuppied) *isOcuppied = false;
    std::vector<engine::RaycastHit>& hits = ObstaclesCheckUtilityList();

    const GroundCast& grounds = CastForGrounds(origin, direction);
    if (grounds.count > 0) {
        // One walkable ground among the hits is enough to excuse the rest. A non-wall ground plus
        // a plain collider passes, while the plain collider alone blocks.
        bool anyGround = false;
        for (int i = 0; i < grounds.count; ++i) {
            const engine::Collider* collider = grounds.colliders[static_cast<size_t>(i)];
            ZBGround* g = collider ? collider->GetComponent<ZBGround>() : nullptr;
            if (!g) continue;
            anyGround = true;
            ZBTileGroup* group = g->TileGroup();
            // The same ground may be a wall for one kind of pawn and open to the other, so the
            // caller's path kind selects the flag.
            const bool wall = isEspecialPawnPath ? g->wallForEspecialPawnsAi : g->wallForPlodletsAi;
            if ((group && group->IsOpenGap()) || !wall) continue;  // passable
            return true;
        }
        // Something solid that is not walkable ground stands in the way.
        if (!anyGround) return true;
    }

    // Only who stands in the way counts, not where, so the pawns' capsules are told in closed form.
    std::array<engine::Collider*, kObstacleHits> inWay{};
    // The pawn cast is skipped when the caller wants neither the occupant nor especial pawns as
    // obstacles, since its result would not be used.
    const bool lookForPawns = isOcuppied || countEspecialPawnsAsObstacles;
    const int n = lookForPawns ? engine::Physics::RaycastCollidersNonAlloc(origin, direction, inWay.data(),
                                                                           kObstacleHits, 4.2f, ZBLayer::PawnMask)
                               : 0;
    bool occupied = false;
    bool blockingSpecial = false;
    for (int i = 0; i < n; ++i) {
        const engine::Collider* collider = inWay[static_cast<size_t>(i)];
        if (!collider) continue;
        iZBBoardPawn* pawn = nullptr;
        // Stops at the first component that is a pawn. If none is, the last failed cast leaves
        // pawn null and the collider is skipped.
        for (const auto& c : collider->gameObject()->components())
            if ((pawn = engine::ComponentCast<iZBBoardPawn>(c.get()))) break;
        if (!pawn) continue;
        const ZBPawnType type = pawn->BoardPawnType();
        // A basic pawn occupies the way but never blocks it. An especial pawn counts only on
        // request: Ignore has no effect, splitPaths both occupies and blocks, and other settings
        // only occupy.
        if (type == ZBPawnType::PawnBasic) {
            occupied = true;
        } else if (countEspecialPawnsAsObstacles) {
            const int32_t setting = board ? ZBBoardServices::NavObsTypeForEspecialPawn(*board, type) : 0;
            if (setting != ZBBoardNavObsType::Ignore) occupied = true;
            if (setting == ZBBoardNavObsType::splitPaths) blockingSpecial = true;
        }
    }
    // Written before the return below, so the caller learns of the occupant even when a pawn
    // blocks the way.
    if (isOcuppied) *isOcuppied = occupied;
    if (blockingSpecial) return true;

    // Leaving a ramp on an especial path needs a second ray, one unit lower, which runs half a
    // unit below the ramp's top and so meets the block in front rather than the space above it.
    if (tileType == ZBTileType::Ramp && isEspecialPawnPath) {
        const int m =
            engine::Physics::RaycastNonAlloc(origin - engine::Vector3::up, direction, hits.data(), kObstacleHits, 3.0f,
                                             ZBLayer::GroundsMask, engine::QueryTriggerInteraction::Collide);
        bool pushable = false;
        bool closedGap = false;
        for (int i = 0; i < m; ++i) {
            const engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
            ZBGround* g = hit.collider ? hit.collider->GetComponent<ZBGround>() : nullptr;
            if (!g) continue;
            pushable = pushable || InPushableBlock(g->gameObject());
            ZBTileGroup* group = g->TileGroup();
            closedGap = closedGap || (group && group->tileType == ZBTileType::GapCube && group->gapBlockSolid);
        }
        // A pushable block in front blocks the way, unless the ray also meets a gap that has been
        // made solid.
        return pushable && !closedGap;
    }
    return false;
}

const ZBTileGroup::GroundCast& ZBTileGroup::CastForGrounds(const engine::Vector3& origin,
                                                           const engine::Vector3& direction) {
    // The version stands for the state of the ground layers. As long as it, the origin and the
    // direction are unchanged, the stored colliders are returned without casting.
    const uint64_t version = engine::Physics::QueryLayersVersion(ZBLayer::GroundsMask);
    GroundCast* slot = nullptr;
    for (GroundCast& c : groundCasts_)
        if (c.version != 0 && c.direction == direction) slot = &c;
    // A slot with the right direction but an old version or origin is not returned; it is refilled
    // in place below, so a direction never takes up two slots.
    if (slot && slot->version == version && slot->origin == origin) return *slot;
    if (!slot) {
        // A new direction takes the slots in turn, overwriting the oldest once all are filled. The
        // reference returned earlier for that slot then shows the new cast.
        slot = &groundCasts_[nextGroundCast_];
        nextGroundCast_ = static_cast<uint8_t>((nextGroundCast_ + 1) % groundCasts_.size());
    }
    std::vector<engine::RaycastHit>& hits = ObstaclesCheckUtilityList();
    slot->count = engine::Physics::RaycastNonAlloc(origin, direction, hits.data(), kObstacleHits, 2.2f,
                                                   ZBLayer::GroundsMask, engine::QueryTriggerInteraction::Collide);
    // The hit list is shared, so the colliders are copied into the slot to outlive the next cast.
    for (int i = 0; i < slot->count; ++i)
        slot->colliders[static_cast<size_t>(i)] = hits[static_cast<size_t>(i)].collider;
    slot->version = version;
    slot->origin = origin;
    slot->direction = direction;
    return *slot;
}

void ZBTileGroup::SetOverrideDirectionForPawnMov(ZBTileDirection dir) {
    overrideDirectionEnabled = true;
    overrideDirection = dir;
}

void ZBTileGroup::ClearOverrideDirectionForPawnMov() { overrideDirectionEnabled = false; }

engine::Vector3 ZBTileGroup::GetOverrideDirectionVectorForPawnMov() const {
    const int d = static_cast<int>(overrideDirection);
    // Only the values 0 to 3 have a vector here. Anything else is logged and gives zero, which
    // callers must be ready to receive as a direction.
    if (d < 0 || d > 3) {
        engine::Log::Error("Error when getting direction vector", this);
        return engine::Vector3::zero;
    }
    return ZBTilesUtils::ToVector(overrideDirection);
}

engine::Vector3 ZBTileGroup::GetCurrAlternatePawnDir(iZBBoardPawn* pawn, const engine::Vector3& pawnFwr,
                                                     bool changeAlternation) {
    const engine::Vector3 result = ZBUtils::Right(pawnFwr) * static_cast<float>(lastSendedDirForAlternatedPawnMov);
    // The sign flips after the result is taken, so it affects the next call. The same pawn asking
    // several times in a row flips it only once.
    if (changeAlternation && !(lastPawnChangingPathDirection == pawn)) {
        lastPawnChangingPathDirection = pawn;
        lastSendedDirForAlternatedPawnMov = -lastSendedDirForAlternatedPawnMov;
    }
    return result;
}

void ZBTileGroup::GetAllNeightbors(std::vector<ZBTileGroup*>& outTileGroups, std::vector<ZBTile*>& outTiles) {
    outTileGroups.clear();
    outTiles.clear();
    // The neighbour records are refreshed first, without propagating to other groups, so the lists
    // below reflect the current layout.
    UpdateNeighbors(false, nullptr, nullptr);
    for (const auto& ref : tiles) {
        ZBTile* tile = ref.Get();
        ZBTileNeighbors* record = tile ? tile->Neighbors() : nullptr;
        if (!record) continue;
        for (const auto& nref : record->neighbornTiles) {
            ZBTile* other = nref.Get();
            if (!other) continue;
            ZBTileGroup* group = other->ParentGroup();
            if (group) {
                // Tiles inside a group are neighbours of each other, so the group would otherwise
                // report itself.
                if (group == this) continue;
                bool seen = false;
                for (ZBTileGroup* g : outTileGroups) seen = seen || g == group;
                // A neighbouring group that touches several of this group's tiles is reported
                // once. Tiles without a group go to outTiles, also once each.
                if (!seen) outTileGroups.push_back(group);
            } else {
                bool seen = false;
                for (ZBTile* t : outTiles) seen = seen || t == other;
                if (!seen) outTiles.push_back(other);
            }
        }
    }
}

// --- Baking --------------------------------------------------------------------------

void ZBTileGroup::UpdateNeighbors(bool propagate, ZBTileGroup* sender, ZBTile* senderTile) {
    ZBTileGroupBaking::UpdateNeighbors(*this, propagate, sender, senderTile);
}

void ZBTileGroup::ValidateHalfWalls() { ZBTileGroupBaking::ValidateHalfWalls(*this); }

void ZBTileGroup::UpdateNeighborsAndVisibleFaces(bool propagate, ZBTileGroup* sender, ZBTile* senderTile) {
    ZBTileGroupBaking::UpdateNeighborsAndVisibleFaces(*this, propagate, sender, senderTile);
}

void ZBTileGroup::ResetFacesVisibility() { ZBTileGroupBaking::ResetFacesVisibility(*this); }

// --- Hint and registry -------------------------------------------------------------------

void ZBTileGroup::PuzzleHighlight() {
    ZBPlayEffect(puzzleStepVfx.Get());
}

void ZBTileGroup::SetLevelConstructor(ZBLevelConstructor* constructor) {
    // When the constructor is already set, the tiles are not visited again, so this call does not
    // pass it on to a tile added since.
    if (levelConstructor.Get() == constructor) return;
    levelConstructor = constructor;
    for (const auto& ref : tiles)
        if (ZBTile* tile = ref.Get()) tile->SetLevelConstructor(constructor);
}
