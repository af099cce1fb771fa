/*
 * Traces lines around the border tiles that the water level cuts through and draws them with line
 * renderers. BuildPaths collects those tiles, then repeatedly picks a start tile and walks from
 * neighbour to neighbour, asking GetBestNeighborFor for each step, until the walk returns to the
 * start or finds no way on. The walk is kept as points holding tiles and the directions taken
 * between them, which RawDraw or SmoothDraw turns into line positions.
 */
#include "presentation/tile_art/ZBLevelRipplesPath.h"

#include <algorithm>
#include <string>

#include "board/ZBLevelConstructor.h"
#include "board/ZBTile.h"
#include "board/ZBTileNeighbors.h"
#include "board/ZBTilesUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_COMPONENT(ZBRipplesPathLineRenderer);
ZB_REGISTER_COMPONENT(ZBLevelRipplesPathConstructor);

namespace {

bool Contains(const std::vector<ZBTileDir>& dirs, ZBTileDir d) { return std::find(dirs.begin(), dirs.end(), d) != dirs.end(); }

constexpr float kHalfTile = static_cast<float>(ZBTilesUtils::tileSize / 2);

}  // namespace

engine::Vector3 ZBRipplesPathPoint::Position() const {
    const ZBTile* t = tile.Get();
    return t ? t->Position() : engine::Vector3();
}

// --- The path ------------------------------------------------------------------------------

void ZBRipplesPathLineRenderer::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, _path); }

engine::LineRenderer* ZBRipplesPathLineRenderer::Line() {
    if (engine::LineRenderer* line = _path.Get()) return line;
    return gameObject() ? gameObject()->GetComponent<engine::LineRenderer>() : nullptr;
}

ZBRipplesPathPoint* ZBRipplesPathLineRenderer::AddTilePoint(ZBTile* tile) {
    if (!tile) {
        engine::Log::Error("Trying to add a null point", this);
        return nullptr;
    }
    ZBRipplesPathPoint point;
    point.tile = tile;
    point.Index = static_cast<int32_t>(points.size());
    points.push_back(point);
    // Points into the vector, so the next AddTilePoint may move it; use it before adding another.
    return &points.back();
}

std::vector<ZBTileDir> ZBRipplesPathLineRenderer::GetNextDirectionsForTile(const ZBTile* tile, int excludeIndex) const {
    std::vector<ZBTileDir> out;
    // Stops before the last point, which has no step out of it yet. A tile can be visited more
    // than once, so several directions may come back.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i].HasTile(tile) && static_cast<int>(i) != excludeIndex) out.push_back(points[i].nextDir);
    return out;
}

std::vector<ZBTileDir> ZBRipplesPathLineRenderer::GetCameFromDirectionsForTile(const ZBTile* tile,
                                                                               int excludeIndex) const {
    std::vector<ZBTileDir> out;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i + 1].HasTile(tile) && static_cast<int>(i + 1) != excludeIndex)
            out.push_back(ZBTilesUtils::Invert(points[i].nextDir));
    return out;
}

bool ZBRipplesPathLineRenderer::ArePointsInLoop() const {
    return !points.empty() && points.front().tile.Get() == points.back().tile.Get();
}

void ZBRipplesPathLineRenderer::DrawOnePoint() {
    if (!points.empty()) return;
    if (engine::LineRenderer* line = Line()) {
        line->SetPositionCount(0);
        line->loop = false;
    }
}

void ZBRipplesPathLineRenderer::RawDraw(float yPos) {
    engine::LineRenderer* line = Line();
    if (!line) return;
    const bool looped = ArePointsInLoop();
    // The closing point repeats the first, so it is dropped and loop joins the ends: A, B, C, D, A
    // gives four positions.
    const size_t count = looped ? points.size() - 1 : points.size();
    line->positions.clear();
    for (size_t i = 0; i < count; ++i) {
        engine::Vector3 p = points[i].Position();
        p.y = yPos;
        line->positions.push_back(p);
    }
    line->loop = looped;
}

// Goes round the sides of a tile, from the side the path came in by to the side it leaves by, and
// places vertices at the corners passed on the way. The line so follows the tiles' outline, not
// the centres that RawDraw uses.
void ZBRipplesPathLineRenderer::SmoothDraw(const ZBLevelRipplesPathConstructor* constructor, float offset,
                                           float yPos) {
    if (!constructor) {
        engine::Log::Error("Cannot smooth draw if not constructor defined", this);
        return;
    }
    if (points.empty()) {
        DrawOnePoint();
        return;
    }
    engine::LineRenderer* line = Line();
    if (!line) return;
    const size_t n = points.size();
    const bool looped = ArePointsInLoop();
    const size_t count = looped ? n - 1 : n;
    auto orderFor = [&](size_t idx) {
        // In a loop the last point is the start tile again, so the step into point 0 is the one
        // stored in points[n - 2].
        if (idx == 0 && looped && n > 1) return ZBLevelRipplesPathConstructor::GetOrderValidateDirections(points[n - 2].nextDir);
        return ZBLevelRipplesPathConstructor::GetOrderValidateDirections(idx > 0 ? &points[idx - 1] : nullptr);
    };
    std::vector<engine::Vector3> vertices;
    ZBTileDir d = orderFor(0).front();
    for (size_t idx = 0; idx < count; ++idx) {
        const ZBRipplesPathPoint& p = points[idx];
        if (idx > 0 && p.tile.Get() == points[idx - 1].tile.Get()) continue;
        const ZBTile* tile = p.tile.Get();
        const ZBTileNeighbors* neighbors = tile ? tile->Neighbors() : nullptr;
        if (!neighbors) continue;
        const std::vector<ZBTileDir> order = orderFor(idx);
        const size_t m = order.size();
        // The pass with j = 0 just loads d with the entry side. Later passes look at the corner
        // between side d and side e; the modulo brings the last one back to the first side, so
        // four sides give four corners.
        for (size_t j = 0; j <= m; ++j) {
            const ZBTileDir e = order[j % m];
            if (j > 0) {
                const bool sdOcc = neighbors->GetNeighborStateForTileDir(d) == NeigborState::Ocuppied;
                const bool seOcc = neighbors->GetNeighborStateForTileDir(e) == NeigborState::Ocuppied;
                const bool x = seOcc != sdOcc;
                // One side is open and the other leads on to the next tile, so no vertex is placed
                // here. The next tile starts at the side it shares with this one and can place the
                // point on their common edge.
                if (e == p.nextDir && x && n > 1) break;
                if (neighbors->GetNeighborStateForCornerDir(d, e) != NeigborState::Ocuppied) {
                    // Where exactly one side is occupied, the vertex goes half a tile out along
                    // that side and offset along the open one: with d occupied and e open, a is
                    // kHalfTile and b is offset. Otherwise both use offset.
                    const float a = x && sdOcc ? kHalfTile : offset;
                    const float b = x && seOcc ? kHalfTile : offset;
                    engine::Vector3 v = p.Position() + ZBTilesUtils::ToVector(d) * a + ZBTilesUtils::ToVector(e) * b;
                    v.y = yPos;
                    vertices.push_back(v);
                }
                if (e == p.nextDir) {
                    d = e;
                    break;
                }
            }
            d = e;
        }
    }
    line->positions = std::move(vertices);
    line->loop = looped;
}

// --- The constructor -----------------------------------------------------------------------

void ZBLevelRipplesPathConstructor::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, levelConstructor);
    ZB_FIELD(v, useThisTransformAsWater);
    ZB_FIELD(v, customYWaterPos);
    ZB_FIELD(v, parentPaths);
    ZB_FIELD(v, pathTemplate);
    ZB_FIELD(v, paths);
    ZB_FIELD(v, drawSmoothPath);
    ZB_FIELD(v, offsetBorder);
    ZB_FIELD(v, yOffsetFromWater);
    ZB_FIELD(v, externalTiles);
}

float ZBLevelRipplesPathConstructor::GetYWaterPos() const {
    return useThisTransformAsWater && transform() ? transform()->position().y : customYWaterPos;
}

bool ZBLevelRipplesPathConstructor::IsTileFloatingInWater(const ZBTile& tile) const {
    return IsTileFloatingInWater(tile.Position(), tile.size);
}

bool ZBLevelRipplesPathConstructor::IsTileFloatingInWater(const engine::Vector3& position,
                                                          const engine::Vector3& size) const {
    // Half the tile's height, measured from its centre. The lower bound counts and the upper does
    // not, so water at the seam of two stacked tiles belongs to the upper one: with h = 2 and
    // centres at 0 and 4, water at 2 passes for the tile at 4.
    const float h = size.y * static_cast<float>(ZBTilesUtils::tileSize) / 2.0f;
    const float water = GetYWaterPos();
    return water < position.y + h && water >= position.y - h;
}

void ZBLevelRipplesPathConstructor::SetExternalTiles() {
    if (!levelConstructor) {
        engine::Log::Warning("Level constructor not defined, taking the default found one", this);
        std::vector<ZBLevelConstructor*> found;
        engine::SceneManager::ActiveScene().FindObjectsOfType(found, true);
        if (!found.empty()) levelConstructor = found.front();
    }
    // Cleared before the builder check, so without a builder the list is empty and BuildPaths
    // makes no path.
    externalTiles.clear();
    ZBLevelConstructor* builder = levelConstructor.Get();
    if (!builder) return;
    builder->EnsureData(false);
    for (const engine::Ref<ZBTile>& ref : builder->allTiles)
        if (ZBTile* t = ref.Get(); t && t->IsTileInBorders() && IsTileFloatingInWater(*t)) externalTiles.emplace_back(t);
}

// A tile with its front side occupied cannot start a path but can still be joined by one. Null,
// when no tile is left to start from, ends the loop in BuildPaths.
ZBTile* ZBLevelRipplesPathConstructor::GetValidFirstPathPointForTiles(const std::vector<engine::Ref<ZBTile>>& tiles) {
    for (const engine::Ref<ZBTile>& ref : tiles) {
        ZBTile* t = ref.Get();
        const ZBTileNeighbors* n = t ? t->Neighbors() : nullptr;
        if (n && n->front != NeigborState::Ocuppied) return t;
    }
    return nullptr;
}

std::vector<ZBTileDir> ZBLevelRipplesPathConstructor::GetOrderValidateDirections(const ZBRipplesPathPoint* previousPoint) {
    if (!previousPoint) return {std::begin(VALIDATE_DIR), std::end(VALIDATE_DIR)};
    return GetOrderValidateDirections(previousPoint->nextDir);
}

std::vector<ZBTileDir> ZBLevelRipplesPathConstructor::GetOrderValidateDirections(ZBTileDir nextDirPreviousPoint) {
    const ZBTileDir cameIn = ZBTilesUtils::Invert(nextDirPreviousPoint);
    // Rotates the fixed order to begin with the side the path came in by: if that is entry 2, the
    // result is entries 2, 3, 0, 1.
    size_t start = 0;
    for (size_t i = 0; i < 4; ++i)
        if (VALIDATE_DIR[i] == cameIn) start = i;
    std::vector<ZBTileDir> order;
    for (size_t i = 0; i < 4; ++i) order.push_back(VALIDATE_DIR[(start + i) % 4]);
    return order;
}

// Scores run from 0 down to -2. Going straight back loses both points when called from
// GetBestNeighborFor, as that side is then also in cameFromDir; a side used to enter on an earlier
// visit loses one.
int32_t ZBLevelRipplesPathConstructor::GetScoreForDirection(ZBTileDir dir, const std::vector<ZBTileDir>& cameFromDir,
                                                            const ZBRipplesPathPoint* previousPoint) {
    int32_t score = 0;
    if (Contains(cameFromDir, dir)) score -= 1;
    if (previousPoint && dir == ZBTilesUtils::Invert(previousPoint->nextDir)) score -= 1;
    return score;
}

std::optional<ZBLevelRipplesPathConstructor::ZBNeighborScore> ZBLevelRipplesPathConstructor::GetBestNeighborFor(
    const ZBRipplesPathLineRenderer& path, ZBTile& tile, const ZBRipplesPathPoint* previousPoint) const {
    const std::vector<ZBTileDir> used = path.GetNextDirectionsForTile(&tile);
    const std::vector<ZBTileDir> cameFrom = path.GetCameFromDirectionsForTile(&tile);
    const ZBTileNeighbors* neighbors = tile.Neighbors();
    std::vector<ZBNeighborScore> candidates;
    for (ZBTileDir dir : GetOrderValidateDirections(previousPoint)) {
        if (Contains(used, dir)) continue;
        // On a first visit turning straight back is allowed, which lets the path leave a dead end;
        // once the tile has been left before, it is not.
        if (!used.empty() && previousPoint && dir == ZBTilesUtils::Invert(previousPoint->nextDir)) continue;
        if (!neighbors) continue;
        const ZBTileDir local = ZBTilesUtils::GetLocalDirForGlobalDir(dir, tile.forward);
        if (neighbors->HasNeighborsInAllArcSide(local, true, true)) continue;
        ZBTile* next = neighbors->GetNeighborTileForDir(local);
        // The test on next keeps an empty reference in the list from matching a missing neighbour.
        const bool external = std::any_of(externalTiles.begin(), externalTiles.end(),
                                          [&](const engine::Ref<ZBTile>& t) { return next && t.Get() == next; });
        if (!external) continue;
        ZBNeighborScore score;
        score.SetDirection(dir, GetScoreForDirection(dir, cameFrom, previousPoint));
        score.SetTile(next, GetScoreForTileNeighbor(next));
        candidates.push_back(score);
    }
    if (candidates.empty()) {
        engine::Log::Info("No neighbors found for: " + (tile.gameObject() ? tile.gameObject()->name : std::string()), &tile);
        return std::nullopt;
    }
    // Direction decides first and the tile score breaks ties. The sort is stable, so full ties
    // keep the order of GetOrderValidateDirections.
    std::stable_sort(candidates.begin(), candidates.end(), [](const ZBNeighborScore& a, const ZBNeighborScore& b) {
        if (a.dirScore != b.dirScore) return a.dirScore > b.dirScore;
        return a.tileScore > b.tileScore;
    });
    return candidates.front();
}

void ZBLevelRipplesPathConstructor::BuildPaths() {
    SetExternalTiles();
    paths.clear();
    std::vector<engine::Ref<ZBTile>> remaining = externalTiles;
    // Each step leaves a tile by a direction it has not used, at most four per tile, so a walk
    // fits within the limit; 10 tiles give 44.
    const size_t guard = externalTiles.size() * 4 + 4;
    const float y = GetYWaterPos() + yOffsetFromWater;
    while (ZBTile* start = GetValidFirstPathPointForTiles(remaining)) {
        ZBRipplesPathLineRenderer* path = nullptr;
        if (const ZBRipplesPathLineRenderer* t = pathTemplate.Get())
            path = engine::Instantiate(*t, parentPaths.Get());
        if (!path) {
            engine::GameObject* go = engine::GameObject::Create("RipplesPath");
            if (parentPaths) go->transform()->SetParent(parentPaths.Get(), false);
            go->AddComponent<engine::LineRenderer>();
            path = go->AddComponent<ZBRipplesPathLineRenderer>();
        }
        path->Reset();
        path->AddTilePoint(start);
        ZBTile* current = start;
        for (size_t step = 0; step < guard; ++step) {
            const ZBRipplesPathPoint* previous = path->points.size() > 1 ? &path->points[path->points.size() - 2] : nullptr;
            const std::optional<ZBNeighborScore> best = GetBestNeighborFor(*path, *current, previous);
            if (!best) break;
            // Set before the next point is added, since back() would then be the new point.
            path->points.back().SetNextDir(best->dir);
            path->AddTilePoint(best->tile.Get());
            current = best->tile.Get();
            if (current == start) break;
        }
        // The start tile is among the points, so each round removes at least one tile and the
        // outer loop ends. Later paths may still cross tiles taken here, because the neighbour
        // search looks at externalTiles.
        std::erase_if(remaining, [&](const engine::Ref<ZBTile>& t) {
            return std::any_of(path->points.begin(), path->points.end(),
                               [&](const ZBRipplesPathPoint& p) { return p.tile.Get() == t.Get(); });
        });
        if (drawSmoothPath)
            path->SmoothDraw(this, offsetBorder, y);
        else
            path->RawDraw(y);
        paths.emplace_back(path);
    }
}
