/*
 * Builds one navigation mesh per agent type with Recast and Detour and answers queries against it.
 * Build gathers triangles and links, BuildTileData turns them into the bytes of a single Detour
 * tile, and the finished BuiltMesh replaces the previous one in the shared State only after the
 * steps before it succeed, so a failed build leaves the old mesh in use. Position and path queries
 * find the mesh by agent type, turn the area mask and current costs into a Detour filter, and snap
 * their points to polygons through NearestCollector. Nothing here locks, so calls must not overlap
 * across threads.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "engine/math/Mathf.h"
#include "engine/nav/NavGeometry.h"

namespace engine {
namespace {

// Detour areas: 0..31 are ours, 32..63 are links with their own cost (one per distinct
// area and cost pair). The poly flags hold the area's bit, which is what masks test.
constexpr int kFirstCostSlot = 32;
// Detour keeps a polygon's area in six bits, hence 64 values.
constexpr int kDetourAreas = 64;
// Detour's own polygon limit is also 6, and dtCreateNavMeshData refuses a larger nvp.
constexpr int kMaxVertsPerPoly = 6;
// Size of the search's node pool. A search that runs out short of the goal still yields its best
// path so far, which CalculatePath reports as partial.
constexpr int kMaxNodes = 4096;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 1024;
// Recast packs span heights in 13 bits and the grid should stay a few million cells.
constexpr int kMaxSpanHeight = 8000;
constexpr int64_t kMaxCells = int64_t(4096) * 4096;

// One overload per library type, since each object has to go back through its matching Recast or
// Detour free function.
struct NavFree {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using NavPtr = std::unique_ptr<T, NavFree>;

// The query keeps a raw pointer to the mesh. Members are destroyed in reverse order, so query must
// stay declared after mesh to go first.
struct BuiltMesh {
    NavMeshBuildSettings settings;
    NavPtr<dtNavMesh> mesh;
    NavPtr<dtNavMeshQuery> query;
    std::array<float, kDetourAreas> slotCost{};  // per link cost slot; 0 for our areas
    std::array<int, kDetourAreas> areaOfSlot{};  // the area a Detour area stands for
    float boundsMin[3] = {}, boundsMax[3] = {};
    uint64_t hash = 0;
    uint64_t serial = 0;
};

// Area costs sit beside the meshes, not in them: they apply to all agent types and survive a
// rebuild.
struct State {
    std::map<int, std::unique_ptr<BuiltMesh>> meshes;  // by agent type
    std::array<float, NavMesh::kMaxAreas> areaCost;
    uint64_t builds = 0;
    State() { areaCost.fill(1.0f); }
};

State& S() {
    static State state;
    return state;
}

// Keeps Recast's error messages for the caller.
class BuildContext : public rcContext {
public:
    // rcContext(true) switches on logging and timers together; only the log is wanted.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(len));
    }
};

// Each byte is xored in and then multiplied through, so the order of bytes counts as well as their
// values.
uint64_t Fnv1a(const unsigned char* data, int size) {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Detour turns query boxes into integers; a NaN there is undefined behaviour.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

BuiltMesh* Find(int agentTypeID) {
    auto it = S().meshes.find(agentTypeID);
    return it == S().meshes.end() ? nullptr : it->second.get();
}

// Area 3 gives flag 8. An area out of range gives 0, which no include mask can match.
unsigned short AreaFlags(int area) {
    return area >= 0 && area < NavMesh::kMaxAreas ? static_cast<unsigned short>(1u << area) : 0;
}

// Made afresh for a query, so a SetAreaCost call takes effect without a rebuild, while link slots
// keep the cost fixed at build time. Detour's flags are 16 bits wide, so only the low half of the
// mask counts; -1 becomes 0xffff.
void MakeFilter(const BuiltMesh& m, int areaMask, dtQueryFilter& filter) {
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<uint32_t>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    for (int a = 0; a < kDetourAreas; ++a) {
        const int area = m.areaOfSlot[static_cast<size_t>(a)];
        const float cost = a >= kFirstCostSlot ? m.slotCost[static_cast<size_t>(a)]
                           : area < NavMesh::kMaxAreas ? S().areaCost[static_cast<size_t>(area)]
                                                       : 1.0f;
        filter.setAreaCost(a, cost);
    }
}

// Collects the nearest point of the ground polygons a box touches. Ties keep the first
// polygon met, and Detour meets them in the same order every time.
class NearestCollector : public dtPolyQuery {
public:
    // Keeps the reference and the pointer, not copies, so the query and the position must outlive
    // the collector.
    NearestCollector(const dtNavMeshQuery& q, const float* pos) : query_(q), pos_(pos) {}
    dtPolyRef ref = 0;
    float point[3] = {};
    float distSqr = std::numeric_limits<float>::infinity();

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool over = false;
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], pos_, closest, &over))) continue;
            // Height counts like the other axes: a point 0.4 above one floor and 2.6 below another
            // picks the lower floor.
            const float dx = closest[0] - pos_[0], dy = closest[1] - pos_[1], dz = closest[2] - pos_[2];
            const float d = dx * dx + dy * dy + dz * dz;
            if (d < distSqr) {
                distSqr = d;
                ref = refs[i];
                point[0] = closest[0];
                point[1] = closest[1];
                point[2] = closest[2];
            }
        }
    }

private:
    const dtNavMeshQuery& query_;
    const float* pos_;
};

bool Nearest(const BuiltMesh& m, const dtQueryFilter& filter, const Vector3& p, const float* halfExtents,
             NearestCollector& out) {
    // queryPolygons also succeeds when the box touches nothing, so only a nonzero ref means a hit.
    // Passing &p.x relies on x, y and z lying next to each other in Vector3.
    return dtStatusSucceed(m.query->queryPolygons(&p.x, halfExtents, &filter, &out)) && out.ref != 0;
}

// The box that reaches the whole mesh from p.
void ExtentsToCover(const BuiltMesh& m, const Vector3& p, float* halfExtents) {
    // For bounds 0 to 10 and p at 13 the half extent is max(13, 3) + 1 = 14, so the box spans -1
    // to 27. The extra unit keeps the far edge off the box's border.
    for (int i = 0; i < 3; ++i)
        halfExtents[i] = Mathf::Max(Mathf::Abs(p[i] - m.boundsMin[i]), Mathf::Abs(m.boundsMax[i] - p[i])) + 1.0f;
}

// Uses the polygon's outline, not its detail triangles, so bumps inside one polygon do not show.
// An invalid ref gives up.
Vector3 PolyNormal(const dtNavMesh& mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount < 3) return Vector3::up;
    // Newell's normal of the outline; Detour winds polygons clockwise seen from above.
    Vector3 n;
    for (int i = 0; i < poly->vertCount; ++i) {
        const float* a = &tile->verts[poly->verts[i] * 3];
        const float* b = &tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3];
        n.x += (a[1] - b[1]) * (a[2] + b[2]);
        n.y += (a[2] - b[2]) * (a[0] + b[0]);
        n.z += (a[0] - b[0]) * (a[1] + b[1]);
    }
    // Makes the result independent of winding, as a walkable surface faces up.
    if (n.y < 0.0f) n = -n;
    const float len = n.magnitude();
    // An outline without area has a zero normal and cannot be normalised.
    return len > 0.0f ? n / len : Vector3::up;
}

int PolyArea(const BuiltMesh& m, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(m.mesh->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    // Goes through the slot table, so a link in a cost slot reports the area it was given rather
    // than 32 or above.
    return m.areaOfSlot[poly->getArea()];
}

// Runs Recast over the input and returns the Detour tile data, or null with error set.
unsigned char* BuildTileData(const NavMeshBuildSettings& st, const NavBuildInput& in, BuiltMesh& out, int& dataSize,
                             std::string& error) {
    const int nv = static_cast<int>(in.vertices.size() / 3);
    const int nt = static_cast<int>(in.triangles.size() / 3);
    if (nt == 0) {
        error = "no collider in the layer mask gives any triangle to walk on";
        return nullptr;
    }
    rcConfig cfg{};
    cfg.cs = st.cellSize;
    cfg.ch = st.cellHeight;
    cfg.walkableSlopeAngle = st.agentSlope;
    // Rounding goes against the agent: height and radius up, climb down. Height 2 over cells of
    // 0.3 becomes 7 cells, while a climb of 0.4 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / st.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(st.agentClimb / st.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / st.cellSize));
    // Border edges are split at 12 world units, which is 48 cells at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / st.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Both in cells: islands under minRegionArea go, regions under 20 x 20 cells merge.
    cfg.minRegionArea = static_cast<int>(Mathf::Min(st.minRegionArea / (st.cellSize * st.cellSize), 1e9f));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = st.cellSize * 6.0f;
    cfg.detailSampleMaxError = st.cellHeight;
    rcCalcBounds(in.vertices.data(), nv, cfg.bmin, cfg.bmax);
    // Link ends lie on the mesh's edge; the tile must hold them to keep the links.
    for (const NavBuildInput::Link& l : in.links)
        for (const Vector3& p : {l.start, l.end})
            for (int i = 0; i < 3; ++i) {
                cfg.bmin[i] = Mathf::Min(cfg.bmin[i], p[i]);
                cfg.bmax[i] = Mathf::Max(cfg.bmax[i], p[i]);
            }
    // Room above the highest floor for the agent to stand.
    cfg.bmax[1] += st.agentHeight;
    // Has to follow the changes to the bounds above, since width and height are derived from them.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken in 64 bits: 70000 x 70000 cells would overflow an int and could slip
    // under the limit. The comma in the return stores the message, then yields null.
    if (int64_t(cfg.width) * cfg.height > kMaxCells)
        return error = "cellSize: the level is " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                       " cells, too many; use larger cells",
               nullptr;
    // At a cell height of 0.2 this allows 1600 units from bottom to top.
    if ((cfg.bmax[1] - cfg.bmin[1]) / cfg.ch > static_cast<float>(kMaxSpanHeight))
        return error = "cellHeight: the level is too tall for cells this low; use higher cells", nullptr;

    BuildContext ctx;
    auto fail = [&](const char* step) -> unsigned char* {
        error = std::string("recast: ") + step + (ctx.lastError.empty() ? "" : ": " + ctx.lastError);
        return nullptr;
    };
    NavPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    // Zero is Recast's unwalkable area, and the marking call changes only triangles within the
    // slope limit. The others are rasterized too, which is how walls and steep faces block.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(), nv, in.triangles.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, in.vertices.data(), nv, in.triangles.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb))
        return fail("rasterize");
    // Order counts. This filter makes low obstacles walkable where the agent can step onto them;
    // the next two take away ledges and spots without headroom. Run last, it could bring back
    // spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    NavPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact heightfield");
    // The compact field holds its own data, so the voxels can go early to lower peak memory.
    solid.reset();
    // Erosion pulls the floor back from walls and drops by the agent's radius. It must come before
    // the distance field and regions, which are computed from the area that remains.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erode");
    // rcBuildRegions grows its regions from this field and needs it in place.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    NavPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("contours");
    // An empty result is no error to Recast, so it gets its own message here.
    if (contours->nconts == 0) {
        error = "nothing walkable: no floor is wide, flat and clear enough for the agent";
        return nullptr;
    }
    NavPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return fail("poly mesh");
    NavPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    // Samples heights from chf, which therefore has to live until this step is done.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh");
    if (pmesh->npolys == 0) {
        error = "nothing walkable: no floor is wide, flat and clear enough for the agent";
        return nullptr;
    }
    // Every Recast polygon is ground: area 0.
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Recast leaves its walkable value 63 here, which would read as a link cost slot, and
        // flags of 0, which a filter would reject.
        pmesh->areas[i] = 0;
        pmesh->flags[i] = AreaFlags(0);
    }

    // The first 32 slots stand for themselves. The rest are placeholders until the loop below
    // claims them for links.
    for (int a = 0; a < kDetourAreas; ++a) out.areaOfSlot[static_cast<size_t>(a)] = a < kFirstCostSlot ? a : 0;
    std::vector<float> conVerts, conRad;
    std::vector<unsigned short> conFlags;
    std::vector<unsigned char> conAreas, conDir;
    std::vector<unsigned int> conIds;
    int nextSlot = kFirstCostSlot;
    for (size_t i = 0; i < in.links.size(); ++i) {
        const NavBuildInput::Link& l = in.links[i];
        if (l.area < 0 || l.area >= NavMesh::kMaxAreas) continue;  // no mask bit could ever select it
        int detourArea = l.area;
        if (l.costModifier >= 0.0f) {
            // Raised to at least 1 for the same reason as in SetAreaCost: a modifier of 0.5
            // becomes 1.
            const float cost = Mathf::Max(1.0f, l.costModifier);
            detourArea = -1;
            // Links with equal area and cost share a slot. Three links of area 2 with costs 3, 3
            // and 5 get slots 32, 32 and 33.
            for (int s = kFirstCostSlot; s < nextSlot; ++s)
                if (out.areaOfSlot[static_cast<size_t>(s)] == l.area && out.slotCost[static_cast<size_t>(s)] == cost)
                    detourArea = s;
            if (detourArea < 0 && nextSlot < kDetourAreas) {
                detourArea = nextSlot++;
                out.areaOfSlot[static_cast<size_t>(detourArea)] = l.area;
                out.slotCost[static_cast<size_t>(detourArea)] = cost;
            }
            if (detourArea < 0) detourArea = l.area;  // out of slots: the area's own cost
        }
        for (const Vector3& p : {l.start, l.end}) conVerts.insert(conVerts.end(), {p.x, p.y, p.z});
        conRad.push_back(l.radius);
        // The flag comes from the link's own area, not its cost slot, so area masks treat links
        // with and without a cost alike.
        conFlags.push_back(AreaFlags(l.area));
        conAreas.push_back(static_cast<unsigned char>(detourArea));
        conDir.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // The ID is the index in in.links, not in these arrays, so it still names the right link
        // after a skip: if link 0 is left out, entry 0 carries ID 1.
        conIds.push_back(static_cast<unsigned int>(i));
    }

    dtNavMeshCreateParams params{};
    // The params only borrow these pointers; the meshes and link vectors must stay alive and
    // unchanged until dtCreateNavMeshData returns.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.offMeshConVerts = conVerts.data();
    params.offMeshConRad = conRad.data();
    params.offMeshConFlags = conFlags.data();
    params.offMeshConAreas = conAreas.data();
    params.offMeshConDir = conDir.data();
    params.offMeshConUserID = conIds.data();
    params.offMeshConCount = static_cast<int>(conRad.size());
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = st.agentHeight;
    params.walkableRadius = st.agentRadius;
    params.walkableClimb = st.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // Lets box queries descend a tree instead of testing the tile's polygons one by one.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    // Detour allocates the block. Returning it passes ownership to Build.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "detour: the mesh has too many vertices or polygons for one tile; use larger cells";
        return nullptr;
    }
    rcVcopy(out.boundsMin, pmesh->bmin);
    rcVcopy(out.boundsMax, pmesh->bmax);
    return data;
}

}  // namespace

Result<void> NavMesh::Build(const NavMeshBuildSettings& settings) {
    const std::string agent = "agent type " + std::to_string(settings.agentTypeID) + ": ";
    if (std::string bad = settings.Validate(); !bad.empty()) return Fail(agent + bad);
    NavBuildInput input;
    CollectBuildInput(settings, input);

    auto built = std::make_unique<BuiltMesh>();
    built->settings = settings;
    int dataSize = 0;
    std::string error;
    // A raw owning pointer until the navmesh takes it; DT_TILE_FREE_DATA then makes the mesh free
    // it along with the tile.
    unsigned char* data = BuildTileData(settings, input, *built, dataSize, error);
    if (!data) return Fail(agent + error);
    // Hashed before Detour links the tile in place.
    built->hash = Fnv1a(data, dataSize);
    built->mesh.reset(dtAllocNavMesh());
    if (!built->mesh || dtStatusFailed(built->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        // Without a mesh object nobody has taken the data, so it is released here.
        if (!built->mesh) dtFree(data);
        return Fail(agent + "detour: could not take the mesh");
    }
    built->query.reset(dtAllocNavMeshQuery());
    // The query stores the mesh's address. That stays valid when `built` is moved into the map,
    // because the object itself does not move.
    if (!built->query || dtStatusFailed(built->query->init(built->mesh.get(), kMaxNodes)))
        return Fail(agent + "detour: could not start the query");
    // Counted only once everything has succeeded, and from 1, so 0 is left to mean no mesh.
    built->serial = ++S().builds;
    // Destroys the agent type's previous mesh, if there is one.
    S().meshes[settings.agentTypeID] = std::move(built);
    return {};
}

void NavMesh::Remove(int agentTypeID) { S().meshes.erase(agentTypeID); }

// Also puts the area costs back to 1, which Remove does not. The build counter carries on, so a
// serial seen before is not handed out again.
void NavMesh::Clear() {
    S().meshes.clear();
    S().areaCost.fill(1.0f);
}

bool NavMesh::HasMesh(int agentTypeID) { return Find(agentTypeID) != nullptr; }

const NavMeshBuildSettings* NavMesh::Settings(int agentTypeID) {
    const BuiltMesh* m = Find(agentTypeID);
    // Points into the stored mesh: a later Build or Remove for this agent type, or a Clear, leaves
    // it dangling.
    return m ? &m->settings : nullptr;
}

uint64_t NavMesh::BuildSerial(int agentTypeID) {
    const BuiltMesh* m = Find(agentTypeID);
    return m ? m->serial : 0;
}

uint64_t NavMesh::ContentHash(int agentTypeID) {
    const BuiltMesh* m = Find(agentTypeID);
    return m ? m->hash : 0;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask,
                             int agentTypeID) {
    hit = NavMeshHit{};
    const BuiltMesh* m = Find(agentTypeID);
    // Written as a negated >= so that a NaN distance is refused as well as a negative one.
    if (!m || !(maxDistance >= 0.0f) || !Finite(source)) return false;
    dtQueryFilter filter;
    MakeFilter(*m, areaMask, filter);
    float ext[3];
    ExtentsToCover(*m, source, ext);
    // Capping by the mesh's reach keeps the box finite even when maxDistance is infinite.
    for (float& e : ext) e = Mathf::Min(e, maxDistance);
    NearestCollector nearest(*m->query, &source.x);
    if (!Nearest(*m, filter, source, ext, nearest)) return false;
    const float d = std::sqrt(nearest.distSqr);
    // The box reaches further at its corners than the distance allows: with a limit of 1, a point
    // 0.9 away on both x and z is inside it but 1.27 away.
    if (d > maxDistance) return false;
    hit.position = Vector3(nearest.point[0], nearest.point[1], nearest.point[2]);
    hit.normal = PolyNormal(*m->mesh, nearest.ref);
    hit.distance = d;
    hit.mask = 1 << PolyArea(*m, nearest.ref);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path,
                            int agentTypeID) {
    path.ClearCorners();
    const BuiltMesh* m = Find(agentTypeID);
    if (!m || !Finite(from) || !Finite(to)) return false;
    dtQueryFilter filter;
    MakeFilter(*m, areaMask, filter);
    // How far off the mesh an end may be: walls keep the mesh a radius away, floors a climb.
    const float reach[3] = {2.0f * m->settings.agentRadius, m->settings.agentHeight, 2.0f * m->settings.agentRadius};
    // The start has to be near the mesh. Only the goal gets the second, wider search.
    NearestCollector start(*m->query, &from.x);
    if (!Nearest(*m, filter, from, reach, start)) return false;
    NearestCollector close(*m->query, &to.x), far(*m->query, &to.x);
    const NearestCollector* end = &close;
    bool partial = false;
    if (!Nearest(*m, filter, to, reach, close)) {
        // The goal is off the mesh: head for the mesh point nearest to it.
        float all[3];
        ExtentsToCover(*m, to, all);
        // Fails when no ground polygon passes the filter, for instance with a mask of 0.
        if (!Nearest(*m, filter, to, all, far)) return false;
        end = &far;
        partial = true;
    }

    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus st =
        m->query->findPath(start.ref, end->ref, start.point, end->point, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    float endPos[3] = {end->point[0], end->point[1], end->point[2]};
    // When the goal cannot be reached, findPath ends at the polygon it found nearest to it. The
    // end point must then move onto that polygon, as end->point lies outside the corridor.
    if (polys[npolys - 1] != end->ref) {
        partial = true;
        if (dtStatusFailed(m->query->closestPointOnPoly(polys[npolys - 1], &to.x, endPos, nullptr))) return false;
    }
    // These details come with a success status, so dtStatusFailed does not report them.
    if (dtStatusDetail(st, DT_PARTIAL_RESULT) || dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) partial = true;

    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int ncorners = 0;
    // Pulls the polygon corridor tight into its turning points. Option 0 adds no extra corners
    // where the path merely crosses from one polygon to the next. The first corner is the snapped
    // start, not `from` itself.
    if (dtStatusFailed(m->query->findStraightPath(start.point, endPos, polys, npolys, corners, flags, refs, &ncorners,
                                                  kMaxCorners, 0)) ||
        ncorners == 0)
        return false;
    path.corners.reserve(static_cast<size_t>(ncorners));
    for (int i = 0; i < ncorners; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

void NavMesh::Triangulate(NavMeshTriangulation& out, int agentTypeID) {
    out.vertices.clear();
    out.indices.clear();
    out.areas.clear();
    const BuiltMesh* m = Find(agentTypeID);
    if (!m) return;
    const dtNavMesh& mesh = *m->mesh;
    // Build creates a single tile, so tile 0 holds the whole mesh.
    const dtMeshTile* tile = mesh.getTile(0);
    if (!tile || !tile->header) return;
    const int tileVerts = tile->header->vertCount;
    // Outline vertices come first and detail vertices after them; the index arithmetic below
    // depends on this order. The tile's vertices include link ends, so some may belong to no
    // triangle.
    for (int i = 0; i < tileVerts; ++i)
        out.vertices.emplace_back(tile->verts[i * 3], tile->verts[i * 3 + 1], tile->verts[i * 3 + 2]);
    for (int i = 0; i < tile->header->detailVertCount; ++i)
        out.vertices.emplace_back(tile->detailVerts[i * 3], tile->detailVerts[i * 3 + 1], tile->detailVerts[i * 3 + 2]);
    for (int p = 0; p < tile->header->polyCount; ++p) {
        const dtPoly& poly = tile->polys[p];
        // Links have no entry in detailMeshes, so they must be skipped before it is indexed.
        if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
        const dtPolyDetail& pd = tile->detailMeshes[p];
        for (int t = 0; t < pd.triCount; ++t) {
            // Four bytes per detail triangle: three corner indices and a byte of edge flags.
            const unsigned char* tri = &tile->detailTris[(pd.triBase + static_cast<unsigned int>(t)) * 4];
            for (int k = 0; k < 3; ++k) {
                // Below the polygon's vertex count a detail index names an outline vertex.
                const int detail = static_cast<int>(pd.vertBase) + (tri[k] - poly.vertCount);
                // With 4 outline vertices and vertBase 10, corner 5 is the polygon's second detail
                // vertex: 10 + (5 - 4) = 11, stored as tileVerts + 11.
                out.indices.push_back(tri[k] < poly.vertCount ? poly.verts[tri[k]] : tileVerts + detail);
            }
            // One area per triangle, so areas is a third as long as indices.
            out.areas.push_back(m->areaOfSlot[poly.getArea()]);
        }
    }
}

void NavMesh::SetAreaCost(int area, float cost) {
    // NaN and infinity are ignored along with bad areas, leaving the old cost in place.
    if (area < 0 || area >= kMaxAreas || !std::isfinite(cost)) return;
    // Below 1 the planner's distance estimate would overshoot and miss shorter paths.
    S().areaCost[static_cast<size_t>(area)] = Mathf::Max(1.0f, cost);
}

float NavMesh::GetAreaCost(int area) {
    // An area out of range reports 1, the cost areas start with.
    return area >= 0 && area < kMaxAreas ? S().areaCost[static_cast<size_t>(area)] : 1.0f;
}

}  // namespace engine
