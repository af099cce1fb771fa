/*
 * Finds places where a pawn can drop from the edge of the board's surface to lower ground, and
 * builds navigation links there. Generate probes the open sides of the border tiles with physics
 * rays and stores each drop as an edge point and a landing point in world space. MakeLinks then
 * turns the stored drops into child objects and recentres each one between its ends. The two ray
 * tests share the single slot hitResults[0], so a result has to be copied out before the next test
 * runs.
 */
#include "ai/ZBNavMeshLinkGenerator.h"

#include <string>

#include "board/ZBTile.h"
#include "board/ZBTileGroup.h"
#include "board/ZBTileNeighbors.h"
#include "board/ZBTilesUtils.h"
#include "core/ZBLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

using engine::Vector3;

ZB_REGISTER_COMPONENT(ZBNavMeshLinkGenerator);

void ZBNavMeshLinkGenerator::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, navLinkTemplate);
    ZB_FIELD(v, generatedLinks);
    ZB_FIELD(v, maxDownDistance);
    ZB_FIELD(v, maxHorizontalOffset);
}

void ZBNavMeshLinkGenerator::Generate(ZBBoardLevel& board) {
    // Starts over, so a repeated run does not store the same drop twice.
    drops.clear();
    std::vector<ZBTile*> found;
    ZBTilesUtils::GetAllSurfaceBorderTiles(board, found);
    borderTiles.assign(found.begin(), found.end());
    for (ZBTile* tile : found) ProcessBorderTile(*tile);
}

bool ZBNavMeshLinkGenerator::ProcessBorderTile(ZBTile& tile) {
    const ZBTileNeighbors* record = tile.Neighbors();
    if (!record) return false;
    for (ZBTileDir dir : {ZBTileDir::Forward, ZBTileDir::Back, ZBTileDir::Left, ZBTileDir::Right}) {
        // A side with a neighbour is no edge; only Empty sides are probed.
        if (record->GetNeighborStateForTileDir(dir) != NeigborState::Empty) continue;
        // Probes outward one tile at a time and stops at the first offset with valid ground, even
        // if a wall then prevents the drop. With maxHorizontalOffset 2, ground found at 1 means 2
        // is never tried.
        for (int offset = 1; offset <= maxHorizontalOffset; ++offset) {
            Vector3 hitPoint;
            if (!TileHasValidUnderGround(tile, dir, hitPoint, offset)) continue;
            float top = 0.0f;
            if (!TileHasWall(tile, dir) && GroundTop(tile, top)) {
                // One tile out and half a tile back gives the border of the tile: with a tileSize
                // of 2, a tile at x = 10 facing +x has its edge at 11.
                Vector3 edge = ZBTilesUtils::MoveToDir(tile.Position(), dir, 1) +
                               ZBTilesUtils::ToVector(dir) * (-0.5f * static_cast<float>(ZBTilesUtils::tileSize));
                // The height comes from the ground collider's top instead of the tile's position,
                // so the link starts on the walkable surface.
                edge.y = top;
                drops.push_back({engine::Ref<ZBTile>(&tile), dir, edge, hitPoint});
            }
            break;
        }
    }
    return false;
}

bool ZBNavMeshLinkGenerator::GroundTop(ZBTile& tile, float& top) {
    engine::GameObject* groundObject = nullptr;
    // A grouped tile stands on its group's ground, and its own ground field is not consulted.
    if (ZBTileGroup* group = tile.ParentGroup())
        groundObject = group->ground.Get();
    else
        groundObject = tile.ground.Get();
    if (!groundObject) return false;
    const engine::Collider* collider = groundObject->GetComponent<engine::Collider>();
    if (!collider) collider = groundObject->GetComponentInChildren<engine::Collider>(true);
    if (!collider) return false;
    top = collider->bounds().max().y;
    return true;
}

bool ZBNavMeshLinkGenerator::TileHasValidUnderGround(ZBTile& tile, ZBTileDir dir, Vector3& hitPoint, int offsetAmount) {
    // Zeroed first, so the caller gets a defined point on every failure path.
    hitPoint = Vector3::zero;
    float reference = 0.0f;
    if (!GroundTop(tile, reference)) return false;
    Vector3 p = tile.Position();
    for (int i = 0; i < offsetAmount; ++i) p = ZBTilesUtils::MoveToDir(p, dir, 1);
    engine::RaycastHit& hit = hitResults[0];
    // The slot may still hold an earlier ray's hit, so it is cleared before the collider is read.
    hit = {};
    if (engine::Physics::RaycastNonAlloc(p, Vector3::down, hitResults.data(), 1, maxDownDistance,
                                         ZBLayer::Ground_InputElegiblesMask) == 0 ||
        !hit.collider)
        return false;
    // Ground within a unit of our own top is a walk, not a drop.
    if (engine::Mathf::Abs(hit.collider->bounds().max().y - reference) < 1.0f) return false;

    // Having passed the height test, the hit must still not belong to our own structure. Example
    // for that test: with our top at 3, ground topping out at 2.5 differs by 0.5 and is refused,
    // while ground at 1 differs by 2 and goes on to the checks below.
    engine::GameObject* hitObject = hit.collider->gameObject();
    ZBTileGroup* ownGroup = tile.ParentGroup();
    if (ZBTile* hitTile = hitObject->GetComponentInParent<ZBTile>()) {
        ZBTileGroup* theirGroup = hitTile->ParentGroup();
        // Both tiles must have a group for this to match; two ungrouped tiles do not count as the
        // same one.
        if (ownGroup && theirGroup && ownGroup == theirGroup) return false;
    } else if (ZBTileGroup* hitGroup = hitObject->GetComponentInParent<ZBTileGroup>(); hitGroup && ownGroup) {
        if (hitGroup == ownGroup) return false;
        // A ramp on either side whose groupForward equals dir rules the drop out. This is tested
        // only when the hit object has no tile above it but does have a group.
        auto rampFacing = [dir](const ZBTileGroup* g) {
            return g->tileType == ZBTileType::Ramp && g->groupForward == dir;
        };
        if (rampFacing(hitGroup) || rampFacing(ownGroup)) return false;
    }
    hitPoint = hit.point;
    return true;
}

// Casts level from 2 units above the tile's position and 2 units far. It overwrites the shared hit
// slot, which is harmless because the landing point was already copied to the caller.
bool ZBNavMeshLinkGenerator::TileHasWall(ZBTile& tile, ZBTileDir dir) {
    engine::RaycastHit& hit = hitResults[0];
    hit = {};
    return engine::Physics::RaycastNonAlloc(tile.Position() + Vector3(0.0f, 2.0f, 0.0f), ZBTilesUtils::ToVector(dir),
                                            hitResults.data(), 1, 2.0f, ZBLayer::WallMask) > 0;
}

void ZBNavMeshLinkGenerator::CleanAllGeneratedLinks() {
    // References that no longer resolve are skipped, and the list is emptied either way.
    for (const engine::Ref<engine::NavMeshLink>& link : generatedLinks)
        if (engine::NavMeshLink* l = link.Get()) engine::DestroyImmediate(l->gameObject());
    generatedLinks.clear();
}

// Appends to generatedLinks without clearing it, so CleanAllGeneratedLinks has to run first when
// links are being replaced.
int ZBNavMeshLinkGenerator::MakeLinks() {
    const engine::NavMeshLink* settings = navLinkTemplate.Get();
    int made = 0;
    for (const Drop& drop : drops) {
        engine::GameObject* go = engine::GameObject::Create("NavLink" + std::to_string(made), transform());
        go->transform()->SetPosition(drop.edgePoint);
        // With no rotation, a world-space difference can serve directly as the local endPoint
        // below.
        go->transform()->SetRotation(engine::Quaternion::identity);
        engine::NavMeshLink* link = go->AddComponent<engine::NavMeshLink>();
        if (settings) {
            link->width = settings->width;
            link->bidirectional = settings->bidirectional;
            link->area = settings->area;
            link->agentTypeID = settings->agentTypeID;
            link->costModifier = settings->costModifier;
        } else {
            // A drop is one way: nothing climbs back up a ledge.
            link->width = static_cast<float>(ZBTilesUtils::tileSize);
            link->bidirectional = false;
        }
        link->startPoint = Vector3::zero;
        // An edge at (11, 3, 0) and a landing at (12, 0, 0) give (1, -3, 0).
        link->endPoint = drop.hitPoint - drop.edgePoint;
        AlignLinkTransformToEndPoints(*link);
        generatedLinks.emplace_back(link);
        ++made;
    }
    return made;
}

// Scale is left out, so a scaled parent does not stretch the link's points.
engine::Matrix4x4 ZBNavMeshLinkGenerator::UnscaledLocalToWorldMatrix(const engine::Transform& t) {
    return engine::Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one);
}

void ZBNavMeshLinkGenerator::AlignLinkTransformToEndPoints(engine::NavMeshLink& link) {
    engine::Transform& t = *link.transform();
    const engine::Matrix4x4 m = UnscaledLocalToWorldMatrix(t);
    // Both ends are fixed in world space before the transform changes, so they can be mapped back
    // to the same places afterwards.
    const Vector3 a = m.MultiplyPoint(link.startPoint);
    const Vector3 b = m.MultiplyPoint(link.endPoint);
    const Vector3 up = t.up();
    // Flattened against up, so the link turns toward its end without tilting down the drop.
    const Vector3 forward = Vector3::ProjectOnPlane(b - a, up);
    // A purely vertical link has no flat direction to look along, and keeps its rotation.
    if (forward.sqrMagnitude() > 0.0f) t.SetRotation(engine::Quaternion::LookRotation(forward, up));
    // For ends (11, 3, 0) and (12, 0, 0) the centre is (11.5, 1.5, 0); facing +x, the local points
    // become (0, 1.5, -0.5) and (0, -1.5, 0.5).
    t.SetPosition((a + b) * 0.5f);
    t.SetLocalScale(Vector3::one);
    const engine::Matrix4x4 back = UnscaledLocalToWorldMatrix(t).inverse();
    const Vector3 start = back.MultiplyPoint(a);
    const Vector3 end = back.MultiplyPoint(b);
    std::vector<engine::NavMeshLink*> links;
    link.gameObject()->GetComponents(links);
    // Links on one object share its transform, so every one of them receives the new points, not
    // just the one passed in.
    for (engine::NavMeshLink* other : links) {
        other->startPoint = start;
        other->endPoint = end;
    }
}
