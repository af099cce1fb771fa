/*
 * Turns colliders and links into the flat vertex, index and link arrays that the mesh build reads.
 * CollectBuildInput hands the world shape of an accepted collider to AppendShapeTriangles, which
 * picks the box, round or mesh routine, and all of them append to one shared NavBuildInput. Solids
 * go through AddOutward, which settles winding by geometry, not by the order corners are listed
 * in. Winding matters because Recast's slope test reads the sign of the normal's y: a face turned
 * down is not walkable.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Round shapes become this many segments around and rings from pole to pole: coarse,
// since only their top cap is ever walked and their outline blocks.
constexpr int kSegments = 16;
// Must stay even. With 7, no ring would satisfy ring * 2 == kRings in AppendRound, and a capsule's
// wall would join rings 3 and 4 at about 0.97 of the radius.
constexpr int kRings = 8;

// Not normalised: the length is twice the triangle's area, so the tests of its square against
// 1e-12 drop triangles of about 5e-7 square units or less.
Vector3 FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c) { return Vector3::Cross(b - a, c - a); }

int AddVertex(NavBuildInput& in, const Vector3& v) {
    const int index = static_cast<int>(in.vertices.size() / 3);
    in.vertices.push_back(v.x);
    in.vertices.push_back(v.y);
    in.vertices.push_back(v.z);
    return index;
}

Vector3 VertexAt(const NavBuildInput& in, int i) {
    const size_t k = static_cast<size_t>(i) * 3;
    return {in.vertices[k], in.vertices[k + 1], in.vertices[k + 2]};
}

// Adds a triangle of existing vertices, turned so its normal points away from `inside`.
void AddOutward(NavBuildInput& in, int a, int b, int c, const Vector3& inside) {
    const Vector3 pa = VertexAt(in, a), pb = VertexAt(in, b), pc = VertexAt(in, c);
    const Vector3 n = FaceNormal(pa, pb, pc);
    if (n.sqrMagnitude() <= 1e-12f) return;  // degenerate: nothing to rasterize
    const Vector3 centroid = (pa + pb + pc) / 3.0f;
    // Swapping two corners reverses the normal. The test needs `inside` to lie behind the face, as
    // an interior point of a convex solid does.
    if (Vector3::Dot(n, centroid - inside) < 0.0f) std::swap(b, c);
    in.triangles.insert(in.triangles.end(), {a, b, c});
}

void AppendBox(const Vector3& centre, const Quaternion& rotation, const Vector3& h, NavBuildInput& in) {
    int v[8];
    // Bits 0, 1 and 2 of the corner number pick the sign on x, y and z: corner 5, binary 101, is
    // (+h.x, -h.y, +h.z).
    for (int i = 0; i < 8; ++i) {
        const Vector3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        v[i] = AddVertex(in, centre + rotation * local);
    }
    // Two triangles per face, the face given by the corners that share one bit.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // Corners are listed around the face's outline, so 0-1-2 and 0-2-3 split it along one diagonal
    // without overlap.
    for (const auto& f : kFaces) {
        AddOutward(in, v[f[0]], v[f[1]], v[f[2]], centre);
        AddOutward(in, v[f[0]], v[f[2]], v[f[3]], centre);
    }
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // Both ends coincide for a sphere; returning a avoids dividing zero by zero.
    if (len2 <= 0.0f) return a;
    return a + ab * Mathf::Clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// A sphere, or a capsule when halfSegment > 0: the upper hemisphere is raised and the
// lower one lowered along the axis, the equator ring doubled to make the cylinder.
void AppendRound(const Vector3& centre, const Quaternion& rotation, int direction, float radius, float halfSegment,
                 NavBuildInput& in) {
    if (radius <= 0.0f) return;
    auto localAxis = [&](int i) {
        const Vector3 e = i == 0 ? Vector3::right : i == 2 ? Vector3::forward : Vector3::up;
        return rotation * e;
    };
    // The two cross axes follow the main one cyclically: direction 1 (y) gives u = z and w = x.
    const Vector3 axis = localAxis(direction), u = localAxis((direction + 1) % 3), w = localAxis((direction + 2) % 3);
    const Vector3 top = centre + axis * halfSegment, bottom = centre - axis * halfSegment;

    std::vector<std::vector<int>> rings;  // interior rings, top to bottom
    const int northPole = AddVertex(in, top + axis * radius);
    for (int ring = 1; ring < kRings; ++ring) {
        const float theta = Mathf::PI * static_cast<float>(ring) / static_cast<float>(kRings);
        const float y = Mathf::Cos(theta) * radius, across = Mathf::Sin(theta) * radius;
        // Ring 4 of 8 is the equator, where y is 0 and across is the full radius. A capsule places
        // it once around top and once around bottom, and the band between the copies is the
        // cylinder wall. So a sphere has 7 interior rings and a capsule 8.
        const int copies = (halfSegment > 0.0f && ring * 2 == kRings) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const Vector3 base = (ring * 2 < kRings || (ring * 2 == kRings && copy == 0)) ? top : bottom;
            std::vector<int> ringVerts;
            for (int s = 0; s < kSegments; ++s) {
                const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(kSegments);
                const Vector3 p = base + axis * y + u * (Mathf::Cos(phi) * across) + w * (Mathf::Sin(phi) * across);
                ringVerts.push_back(AddVertex(in, p));
            }
            rings.push_back(std::move(ringVerts));
        }
    }
    const int southPole = AddVertex(in, bottom - axis * radius);

    // Measures outwardness from the nearest point of the core segment, so the test runs nearly
    // straight through the surface. For a sphere that point is the centre.
    auto inside = [&](int a, int b, int c) {
        const Vector3 centroid = (VertexAt(in, a) + VertexAt(in, b) + VertexAt(in, c)) / 3.0f;
        return ClosestOnSegment(bottom, top, centroid);
    };
    auto add = [&](int a, int b, int c) { AddOutward(in, a, b, c, inside(a, b, c)); };
    for (int s = 0; s < kSegments; ++s) {
        // Segment 15 wraps to 0, which closes the seam with shared vertices.
        const int t = (s + 1) % kSegments;
        add(northPole, rings.front()[s], rings.front()[t]);
        add(southPole, rings.back()[s], rings.back()[t]);
        for (size_t k = 0; k + 1 < rings.size(); ++k) {
            add(rings[k][s], rings[k + 1][s], rings[k + 1][t]);
            add(rings[k][s], rings[k + 1][t], rings[k][t]);
        }
    }
}

void AppendMesh(const ColliderShape& s, bool convex, NavBuildInput& in) {
    // Both the box below, which starts from vertices[0], and the centroid's division need at least
    // one vertex.
    if (s.vertices.empty()) return;
    const bool hasTriangles = s.triangles && !s.triangles->empty();
    if (convex && !hasTriangles) {
        // A hull from points alone: its box in the collider's own frame stands in.
        Vector3 lo = s.vertices[0], hi = lo;
        for (const Vector3& v : s.vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        AppendBox(s.position + s.rotation * ((lo + hi) * 0.5f), s.rotation, (hi - lo) * 0.5f, in);
        return;
    }
    if (!hasTriangles) return;
    // The shape's indices count from its own first vertex, so they are shifted by what is already
    // stored: index 2 after one 8-corner box becomes 10.
    const int first = static_cast<int>(in.vertices.size() / 3);
    Vector3 centroid;
    for (const Vector3& v : s.vertices) {
        const Vector3 w = s.position + s.rotation * v;
        centroid += w;
        AddVertex(in, w);
    }
    // The mean of a convex hull's points lies inside it, which AddOutward relies on. Only the
    // convex branch uses it.
    centroid /= static_cast<float>(s.vertices.size());
    const std::vector<int32_t>& tris = *s.triangles;
    const int count = static_cast<int>(s.vertices.size());
    // A trailing group of one or two indices is ignored. Writing i + 2 < size also avoids the
    // unsigned wrap of size - 2 on a short list.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const int a = tris[i], b = tris[i + 1], c = tris[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;  // bad data: skip
        if (convex) {
            AddOutward(in, first + a, first + b, first + c, centroid);
            continue;
        }
        const Vector3 pa = VertexAt(in, first + a), pb = VertexAt(in, first + b), pc = VertexAt(in, first + c);
        const Vector3 n = FaceNormal(pa, pb, pc);
        if (n.sqrMagnitude() <= 1e-12f) continue;
        if (n.y < 0.0f)
            in.triangles.insert(in.triangles.end(), {first + a, first + c, first + b});
        else
            in.triangles.insert(in.triangles.end(), {first + a, first + b, first + c});
    }
}

}  // namespace

void AppendShapeTriangles(const ColliderShape& s, NavBuildInput& in) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: AppendBox(s.position, s.rotation, s.halfExtents, in); break;
        // A sphere is a capsule without a segment; the axis only decides where the poles sit.
        case ColliderShape::Kind::Sphere: AppendRound(s.position, s.rotation, 1, s.radius, 0.0f, in); break;
        case ColliderShape::Kind::Capsule:
            AppendRound(s.position, s.rotation, s.direction, s.radius, s.halfSegment, in);
            break;
        case ColliderShape::Kind::ConvexMesh: AppendMesh(s, true, in); break;
        case ColliderShape::Kind::TriangleMesh: AppendMesh(s, false, in); break;
    }
}

// Appends without clearing, so the caller passes in an empty input.
void CollectBuildInput(const NavMeshBuildSettings& settings, NavBuildInput& in) {
    for (Collider* c : PhysicsWorld::Instance().colliders()) {
        if (c->isTrigger || !c->enabled() || !c->gameObject()) continue;
        if (!settings.layerMask.Contains(c->gameObject()->layer)) continue;
        AppendShapeTriangles(c->WorldShape(), in);
    }
    std::vector<NavMeshLink*> links;
    SceneManager::FindObjectsOfType(links);
    for (NavMeshLink* link : links) {
        if (!link->IsActiveAndEnabled() || link->agentTypeID != settings.agentTypeID) continue;
        NavBuildInput::Link l;
        l.start = link->WorldStartPoint();
        l.end = link->WorldEndPoint();
        // Half the link's width plus slack for the gap the agent radius leaves at the mesh's edge
        // and two cells of voxel rounding. Radius 0.5, width 2 and cell size 0.25 give 0.5 + 1 +
        // 0.5 = 2. A negative width counts as 0.
        l.radius = settings.agentRadius + Mathf::Max(0.0f, link->width) * 0.5f + 2.0f * settings.cellSize;
        l.bidirectional = link->bidirectional;
        l.area = link->area;
        l.costModifier = link->costModifier;
        // The position in this list becomes the connection's user ID in BuildTileData, so the
        // order carries meaning.
        in.links.push_back(l);
    }
}

}  // namespace engine
