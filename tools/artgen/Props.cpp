#include <cmath>

#include "tools/artgen/Models.h"
#include "tools/artgen/Shapes.h"

namespace artgen {
namespace {

// A slight gradient across each face so a flat board still shows its tiles from above.
const Color kLight(1.0f, 1.0f, 1.0f, 1.0f);
const Color kShade(0.86f, 0.86f, 0.86f, 1.0f);

void MeshNode(GltfWriter& w, const std::string& name, const std::vector<Primitive>& prims,
              const std::vector<std::string>& targets = {}) {
    w.AddNode(name, -1, Vector3::zero, Quaternion::identity, w.AddMesh(name, prims, targets));
}

Primitive Face(int material, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    Primitive p;
    p.material = material;
    AddQuad(p, a, b, c, d, kLight, kShade, kShade, kLight);
    return p;
}

}  // namespace

std::string BuildTiles() {
    GltfWriter w;
    const int ground = w.AddMaterial("Ground", Color(0.55f, 0.75f, 0.35f, 1.0f));
    const int water = w.AddMaterial("Water", Color(0.25f, 0.5f, 0.85f, 1.0f));
    const int edge = w.AddMaterial("Edge", Color(0.45f, 0.35f, 0.25f, 1.0f));

    // 2x2 faces centred on the face object's origin; corners listed round the edge.
    MeshNode(w, "FaceUp", {Face(ground, {-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1})});
    MeshNode(w, "FaceDown", {Face(ground, {-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1})});
    MeshNode(w, "FaceForward", {Face(ground, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0})});
    MeshNode(w, "FaceBack", {Face(ground, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, 1, 0})});
    MeshNode(w, "FaceLeft", {Face(ground, {0, -1, -1}, {0, -1, 1}, {0, 1, 1}, {0, 1, -1})});
    MeshNode(w, "FaceRight", {Face(ground, {0, -1, 1}, {0, -1, -1}, {0, 1, -1}, {0, 1, 1})});

    // In a tile's own frame: rises from y = -1 at z = -1 to y = +1 at z = +1.
    MeshNode(w, "RampSlope", {Face(ground, {-1, -1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, -1, -1})});
    Primitive left, right;
    left.material = right.material = ground;
    AddTriangle(left, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, kShade);
    AddTriangle(right, {1, -1, -1}, {1, 1, 1}, {1, -1, 1}, kShade);
    MeshNode(w, "RampSideLeft", {left});
    MeshNode(w, "RampSideRight", {right});

    // A whole ramp cell (4 x 4, rising from y = -1 at x = -2 to y = +1 at x = +2), as its collider:
    // the slope is sub-mesh 0, the walls and the bottom sub-mesh 1.
    Primitive wedgeSides;
    wedgeSides.material = ground;
    AddQuad(wedgeSides, {2, -1, -2}, {2, 1, -2}, {2, 1, 2}, {2, -1, 2}, kShade);
    AddTriangle(wedgeSides, {-2, -1, -2}, {2, 1, -2}, {2, -1, -2}, kShade);
    AddTriangle(wedgeSides, {-2, -1, 2}, {2, -1, 2}, {2, 1, 2}, kShade);
    AddQuad(wedgeSides, {-2, -1, -2}, {2, -1, -2}, {2, -1, 2}, {-2, -1, 2}, kShade);
    MeshNode(w, "RampWedge", {Face(ground, {-2, -1, -2}, {-2, -1, 2}, {2, 1, 2}, {2, 1, -2}), wedgeSides});

    // A 4x4 grid so the ripple shape has vertices to move.
    Primitive sea;
    sea.material = water;
    constexpr int kCells = 4;
    std::vector<Vector3> ripple;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            Vertex v;
            v.position = Vector3(-1.0f + 2.0f * x / kCells, 0.0f, -1.0f + 2.0f * z / kCells);
            v.normal = Vector3::up;
            v.uv = Vector2(static_cast<float>(x) / kCells, static_cast<float>(z) / kCells);
            const float t = 0.9f + 0.1f * static_cast<float>((x + z) % 2);
            v.color = Color(t, t, 1.0f, 1.0f);
            sea.vertices.push_back(v);
            ripple.push_back(Vector3(0.0f, 0.06f * std::sin(1.5f * static_cast<float>(x + 2 * z)), 0.0f));
        }
    for (uint32_t z = 0; z < kCells; ++z)
        for (uint32_t x = 0; x < kCells; ++x) {
            const uint32_t i = z * (kCells + 1) + x;
            sea.indices.insert(sea.indices.end(), {i, i + kCells + 1, i + kCells + 2, i, i + kCells + 2, i + 1});
        }
    sea.morphPositions.push_back(ripple);
    MeshNode(w, "Water", {sea}, {"Ripple"});

    // A thin rim along x, lying on y = 0, for the open edges of the board.
    Primitive rim;
    rim.material = edge;
    AddBox(rim, {-1.0f, 0.0f, -0.06f}, {1.0f, 0.08f, 0.06f}, kLight, nullptr, 0.2f);
    MeshNode(w, "Edge", {rim});
    return w.Finish();
}

std::string BuildGoal() {
    GltfWriter w;
    const int m = w.AddMaterial("Goal", Color(0.95f, 0.85f, 0.3f, 1.0f));
    Primitive p;
    p.material = m;
    AddRing(p, 1.15f, 1.5f, 0.0f, 0.3f, 24, kLight);
    AddDisc(p, 1.15f, 0.12f, 24, Color(0.35f, 0.6f, 1.0f, 1.0f), Color(0.55f, 0.8f, 1.0f, 1.0f));
    MeshNode(w, "Goal", {p});
    return w.Finish();
}

std::string BuildSpawner() {
    GltfWriter w;
    const int m = w.AddMaterial("Spawner", Color(0.6f, 0.5f, 0.4f, 1.0f));
    Primitive p;
    p.material = m;
    // A hut of about 2 units centred on the origin, its dark doorway facing +z.
    AddBox(p, {-1.0f, -1.0f, -1.0f}, {1.0f, 0.3f, 1.0f}, kLight, nullptr, 0.25f);
    const Color roof(0.8f, 0.65f, 0.4f, 1.0f);
    const Vector3 apex(0.0f, 1.0f, 0.0f);
    AddTriangle(p, {-1.1f, 0.3f, 1.1f}, {1.1f, 0.3f, 1.1f}, apex, roof);
    AddTriangle(p, {1.1f, 0.3f, 1.1f}, {1.1f, 0.3f, -1.1f}, apex, roof);
    AddTriangle(p, {1.1f, 0.3f, -1.1f}, {-1.1f, 0.3f, -1.1f}, apex, roof);
    AddTriangle(p, {-1.1f, 0.3f, -1.1f}, {-1.1f, 0.3f, 1.1f}, apex, roof);
    const Color door(0.12f, 0.1f, 0.08f, 1.0f);
    AddQuad(p, {-0.45f, -1.0f, 1.01f}, {0.45f, -1.0f, 1.01f}, {0.45f, 0.0f, 1.01f}, {-0.45f, 0.0f, 1.01f}, door);
    MeshNode(w, "Spawner", {p});
    return w.Finish();
}

std::string BuildWayPoint() {
    GltfWriter w;
    const int m = w.AddMaterial("WayPoint", Color(0.9f, 0.2f, 0.6f, 1.0f));
    Primitive p;
    p.material = m;
    // Stands on y = 0: a pole and a pennant pointing +x.
    const Color pole(0.45f, 0.35f, 0.3f, 1.0f);
    AddBox(p, {-0.05f, 0.0f, -0.05f}, {0.05f, 2.0f, 0.05f}, pole);
    const Vector3 a(0.05f, 1.95f, 0.0f), b(0.05f, 1.35f, 0.0f), c(0.85f, 1.65f, 0.0f);
    AddTriangle(p, a, b, c, kLight);
    AddTriangle(p, a, c, b, kLight);  // the back side
    MeshNode(w, "WayPoint", {p});
    return w.Finish();
}

std::string BuildMarker() {
    GltfWriter w;
    const int m = w.AddMaterial("Marker", Color(1.0f, 1.0f, 1.0f, 1.0f));
    Primitive p;
    p.material = m;
    // A flat cross with an arrow head pointing +z, lying just above y = 0.
    AddBox(p, {-0.4f, 0.0f, -0.08f}, {0.4f, 0.06f, 0.08f}, kLight, nullptr, 0.2f);
    AddBox(p, {-0.08f, 0.0f, -0.4f}, {0.08f, 0.06f, 0.4f}, kLight, nullptr, 0.2f);
    AddTriangle(p, {0.2f, 0.07f, 0.4f}, {-0.2f, 0.07f, 0.4f}, {0.0f, 0.07f, 0.65f}, kLight);
    MeshNode(w, "Marker", {p});
    return w.Finish();
}

std::string BuildProps() {
    GltfWriter w;
    const int wood = w.AddMaterial("Wood", Color(0.62f, 0.42f, 0.22f, 1.0f));
    const int glow = w.AddMaterial("Beam", Color(1.0f, 1.0f, 1.0f, 1.0f));

    // A builder's bridge over a 4 x 4 gap: five boards across its span (z) on two stringers. The
    // plank collider's top is at y = +0.1, level with the gap's water face, so the boards stand
    // a little proud of it (to +0.16) and the water never shows through.
    Primitive deck;
    deck.material = wood;
    constexpr int kBoards = 5;
    constexpr float kPitch = 4.0f / kBoards;
    for (int i = 0; i < kBoards; ++i) {
        const float z0 = -2.0f + kPitch * static_cast<float>(i) + 0.05f;
        const float tint = i % 2 ? 0.92f : 1.0f;  // neighbours read apart from above
        AddBox(deck, {-1.9f, 0.06f, z0}, {1.9f, 0.16f, z0 + kPitch - 0.1f}, Color(tint, tint, tint, 1.0f), nullptr,
               0.25f);
    }
    for (const float x : {-1.4f, 1.4f})
        AddBox(deck, {x - 0.12f, -0.04f, -2.0f}, {x + 0.12f, 0.06f, 2.0f}, kShade, nullptr, 0.25f);
    MeshNode(w, "PlankBridge", {deck});

    // Painted path tiles over a 4 x 4 cell, authored facing +z as the path library's patterns:
    // a dirt strip 1.6 wide from the cell's middle out to each side the pattern goes on to,
    // lying just above the cell's top (the painter's origin).
    const int dirt = w.AddMaterial("PathDirt", Color(0.56f, 0.40f, 0.24f, 1.0f));
    const auto path = [&](const std::string& name, bool front, bool right, bool back, bool left) {
        Primitive p;
        p.material = dirt;
        constexpr float kHalf = 0.8f, kLo = 0.02f, kHi = 0.07f;
        AddBox(p, {-kHalf, kLo, -kHalf}, {kHalf, kHi, kHalf}, kLight, nullptr, 0.1f);
        if (front) AddBox(p, {-kHalf, kLo, kHalf}, {kHalf, kHi, 2.0f}, kLight, nullptr, 0.1f);
        if (back) AddBox(p, {-kHalf, kLo, -2.0f}, {kHalf, kHi, -kHalf}, kLight, nullptr, 0.1f);
        if (right) AddBox(p, {kHalf, kLo, -kHalf}, {2.0f, kHi, kHalf}, kShade, nullptr, 0.1f);
        if (left) AddBox(p, {-2.0f, kLo, -kHalf}, {-kHalf, kHi, kHalf}, kShade, nullptr, 0.1f);
        MeshNode(w, name, {p});
    };
    path("PathStraight", true, false, true, false);
    path("PathCorner", true, true, false, false);
    path("PathEnd", true, false, false, false);
    path("PathFork", true, true, false, true);
    path("PathCross", true, true, true, true);

    // A unit beam from z = 0 to z = 1, a unit across: scaled to a ray between two points.
    Primitive beam;
    beam.material = glow;
    AddBox(beam, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 1.0f}, kLight);
    MeshNode(w, "Beam", {beam});
    return w.Finish();
}

}  // namespace artgen
