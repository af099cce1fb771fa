#include <cmath>

#include "tools/artgen/Models.h"
#include "tools/artgen/Shapes.h"

namespace artgen {
namespace {

// Vertex colours only shade; the hue comes from the material each level's look names.
const Color kHazardLight(1.0f, 1.0f, 1.0f, 1.0f);
const Color kHazardShade(0.82f, 0.82f, 0.82f, 1.0f);
const Color kDark(0.12f, 0.12f, 0.14f, 1.0f);

void MeshNode(GltfWriter& w, const std::string& name, int material, const Primitive& p) {
    Primitive prim = p;
    prim.material = material;
    w.AddNode(name, -1, Vector3::zero, Quaternion::identity, w.AddMesh(name, {prim}));
}

}  // namespace

std::string BuildHazards() {
    GltfWriter w;
    const int m = w.AddMaterial("Hazard", Color(0.8f, 0.8f, 0.8f, 1.0f));

    // Unit shapes, scaled in the scenes to their object's collider.
    Primitive ball;  // radius 1 round the origin
    AddSphere(ball, Vector3::zero, Vector3::one, 12, 8, kHazardLight);
    MeshNode(w, "Ball", m, ball);

    Primitive disc;  // radius 1, lying on y = 0
    AddDisc(disc, 1.0f, 0.0f, 24, kHazardLight, kHazardShade);
    MeshNode(w, "Disc", m, disc);

    Primitive cylinder;  // radius 1, from y = 0 to y = 1
    AddCylinder(cylinder, 1.0f, 0.0f, 1.0f, 16, kHazardLight);
    MeshNode(w, "Cylinder", m, cylinder);

    Primitive block;  // a unit cube round the origin
    AddBox(block, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, kHazardLight, nullptr, 0.25f);
    MeshNode(w, "Block", m, block);

    Primitive sheet;  // a unit square on y = 0, for water surfaces
    AddQuad(sheet, {-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}, kHazardLight,
            kHazardShade, kHazardLight, kHazardShade);
    MeshNode(w, "Sheet", m, sheet);

    // A flat arrow on y = 0 pointing +z, one unit long and wide: a pale body on a dark rim, so
    // it reads on light and dark tiles alike once its material tints the body.
    Primitive arrow;
    const auto addArrow = [&arrow](float grow, float y, const Color& c) {
        const float shaft = 0.2f + grow, back = -0.5f - grow, neck = 0.05f, head = 0.5f + grow;
        const float tip = 0.5f + 1.6f * grow;
        AddQuad(arrow, {-shaft, y, back}, {-shaft, y, neck}, {shaft, y, neck}, {shaft, y, back}, c, c, c, c);
        AddTriangle(arrow, {-head, y, neck - grow}, {0.0f, y, tip}, {head, y, neck - grow}, c);
    };
    addArrow(0.08f, 0.0f, kDark);
    addArrow(0.0f, 0.01f, kHazardLight);
    MeshNode(w, "Arrow", m, arrow);

    // The same square in 24 x 24 cells, for water whose vertices ride its waves.
    Primitive waterSheet;
    constexpr int kWaterCells = 24;
    for (int i = 0; i < kWaterCells; ++i)
        for (int j = 0; j < kWaterCells; ++j) {
            const float x0 = -0.5f + static_cast<float>(i) / kWaterCells, x1 = x0 + 1.0f / kWaterCells;
            const float z0 = -0.5f + static_cast<float>(j) / kWaterCells, z1 = z0 + 1.0f / kWaterCells;
            AddQuad(waterSheet, {x0, 0.0f, z0}, {x0, 0.0f, z1}, {x1, 0.0f, z1}, {x1, 0.0f, z0}, kHazardLight,
                    kHazardLight, kHazardLight, kHazardLight);
        }
    MeshNode(w, "WaterSheet", m, waterSheet);

    // A cannon on its carriage: the bore's axis on the origin pointing +z, the carriage standing
    // on y = -0.45 so the look can sit on the ground with the barrel at the ball's height.
    Primitive cannon;
    AddBox(cannon, {-0.55f, -0.45f, -0.9f}, {0.55f, -0.15f, 0.5f}, kHazardShade, nullptr, 0.3f);
    for (const float x : {-0.62f, 0.62f})
        for (const float z : {-0.55f, 0.2f}) {
            const size_t first = cannon.vertices.size();
            AddCylinder(cannon, 0.3f, -0.06f, 0.06f, 10, kDark);
            Place(cannon, first, Quaternion::Euler(0.0f, 0.0f, 90.0f), Vector3(x, -0.15f, z));
        }
    const size_t barrel = cannon.vertices.size();
    AddCylinder(cannon, 0.42f, -1.2f, 0.4f, 14, kHazardLight);
    AddCylinder(cannon, 0.5f, 0.15f, 0.4f, 14, kHazardLight);  // the muzzle's lip
    AddDisc(cannon, 0.3f, 0.41f, 12, kDark, kDark);      // the bore
    Place(cannon, barrel, Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::zero);
    MeshNode(w, "Cannon", m, cannon);

    // A shark's back at the surface: a long low body round the origin along z, a tall fin
    // and a tail.
    Primitive shark;
    AddSphere(shark, Vector3::zero, Vector3(0.7f, 0.45f, 2.0f), 10, 6, kHazardLight);
    const size_t dorsal = shark.vertices.size();
    AddCone(shark, 1.0f, 0.0f, 1.0f, 4, kHazardShade);
    Place(shark, dorsal, Quaternion::identity, Vector3(0.0f, 0.3f, -0.1f), Vector3(0.12f, 1.2f, 0.6f));
    const size_t tail = shark.vertices.size();
    AddCone(shark, 1.0f, 0.0f, 1.0f, 4, kHazardShade);
    Place(shark, tail, Quaternion::identity, Vector3(0.0f, 0.0f, -2.0f), Vector3(0.08f, 0.8f, 0.45f));
    MeshNode(w, "Shark", m, shark);

    // A spook: a round head over a flared sheet, two dark eyes looking +z; stands on y = 0,
    // about 2 tall.
    Primitive spook;
    AddCone(spook, 1.0f, 0.0f, 1.9f, 12, kHazardShade);
    AddSphere(spook, Vector3(0.0f, 1.4f, 0.0f), Vector3(0.75f, 0.75f, 0.75f), 12, 8, kHazardLight);
    for (const float x : {-0.28f, 0.28f}) AddBox(spook, {x - 0.1f, 1.45f, 0.62f}, {x + 0.1f, 1.7f, 0.76f}, kDark);
    MeshNode(w, "Spook", m, spook);

    // A gem: an eight-faced stone of radius 1 round the origin.
    Primitive gem;
    AddSphere(gem, Vector3::zero, Vector3(0.7f, 1.0f, 0.7f), 4, 2, kHazardLight);
    MeshNode(w, "Gem", m, gem);

    // A portal: a raised ring of radius 1 on y = 0 round a darker pool.
    Primitive portal;
    AddRing(portal, 0.75f, 1.0f, 0.0f, 0.25f, 20, kHazardLight);
    AddDisc(portal, 0.75f, 0.08f, 20, kHazardShade, kHazardLight);
    MeshNode(w, "Portal", m, portal);

    // A fire zone: a flat disc of radius 1 on y = 0 with low flames round its middle.
    Primitive fire;
    AddDisc(fire, 1.0f, 0.0f, 24, kHazardLight, kHazardShade);
    for (int i = 0; i < 5; ++i) {
        const size_t first = fire.vertices.size();
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 5.0f;
        AddCone(fire, 0.16f, 0.0f, i % 2 ? 0.35f : 0.5f, 6, kHazardLight);
        Place(fire, first, Quaternion::identity, Vector3(0.4f * std::cos(a), 0.0f, 0.4f * std::sin(a)));
    }
    MeshNode(w, "FireZone", m, fire);

    // Spikes: a low plate of radius 1 on y = 0 bristling with tall points up to y = 1, so the
    // trap reads as one from above and from the side.
    Primitive spikes;
    AddCylinder(spikes, 1.0f, 0.0f, 0.12f, 16, kHazardShade);
    const float ring[][3] = {{0.0f, 0.0f, 1.0f}, {0.55f, 0.0f, 0.8f}, {-0.55f, 0.0f, 0.8f}, {0.0f, 0.55f, 0.8f},
                             {0.0f, -0.55f, 0.8f}, {0.42f, 0.42f, 0.65f}, {-0.42f, 0.42f, 0.65f},
                             {0.42f, -0.42f, 0.65f}, {-0.42f, -0.42f, 0.65f}};
    for (const auto& spike : ring) {
        const size_t first = spikes.vertices.size();
        AddCone(spikes, 0.2f, 0.1f, spike[2], 6, kHazardLight);
        Place(spikes, first, Quaternion::identity, Vector3(spike[0], 0.0f, spike[1]));
    }
    MeshNode(w, "Spikes", m, spikes);

    // A fan facing -z, radius 1 round the origin: its cage (rim, guard bars, motor and stand,
    // the stand's foot at y = -1.9) and, apart so they take their own colour, its blades.
    Primitive cage;
    for (const float turn : {90.0f, -90.0f}) {
        const size_t first = cage.vertices.size();
        AddRing(cage, 0.84f, 1.0f, -0.22f, 0.22f, 20, kHazardShade);
        AddRing(cage, 0.42f, 0.5f, 0.14f, 0.22f, 16, kHazardShade);
        Place(cage, first, Quaternion::Euler(turn, 0.0f, 0.0f), Vector3::zero);
    }
    for (const float a : {0.0f, 45.0f, 90.0f, 135.0f}) {
        const size_t first = cage.vertices.size();
        AddBox(cage, {-0.95f, -0.03f, -0.25f}, {0.95f, 0.03f, -0.19f}, kHazardShade);
        Place(cage, first, Quaternion::Euler(0.0f, 0.0f, a), Vector3::zero);
    }
    const size_t motor = cage.vertices.size();
    AddCylinder(cage, 0.32f, 0.0f, 0.55f, 12, kDark);
    Place(cage, motor, Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::zero);
    AddBox(cage, {-0.1f, -1.8f, 0.1f}, {0.1f, -0.25f, 0.35f}, kHazardShade);
    AddBox(cage, {-0.6f, -1.9f, -0.35f}, {0.6f, -1.75f, 0.75f}, kHazardShade, nullptr, 0.3f);
    MeshNode(w, "FanCage", m, cage);

    Primitive blades;
    const size_t nose = blades.vertices.size();
    AddCone(blades, 0.2f, 0.0f, 0.3f, 10, kHazardLight);
    Place(blades, nose, Quaternion::Euler(-90.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -0.05f));
    for (const float a : {20.0f, 110.0f, 200.0f, 290.0f}) {
        const size_t first = blades.vertices.size();
        AddBox(blades, {0.12f, -0.17f, -0.02f}, {0.8f, 0.17f, 0.02f}, kHazardLight, nullptr, 0.2f);
        Place(blades, first, Quaternion::Euler(0.0f, 0.0f, a) * Quaternion::Euler(25.0f, 0.0f, 0.0f),
              Vector3(0.0f, 0.0f, -0.05f));
    }
    MeshNode(w, "FanBlades", m, blades);

    // The fan's wind: thin streaks along -z in a unit box (x -0.5..0.5, y 0..1, z -1..0),
    // scaled in the scene to the stretch the fan blows along.
    Primitive wind;
    const float streaks[][4] = {{-0.36f, 0.25f, 0.0f, 0.55f}, {-0.12f, 0.6f, 0.08f, 0.7f},
                                {0.18f, 0.4f, 0.02f, 0.5f},   {0.38f, 0.75f, 0.15f, 0.8f},
                                {-0.28f, 0.85f, 0.45f, 0.95f}, {0.05f, 0.15f, 0.5f, 0.98f},
                                {0.3f, 0.3f, 0.55f, 0.9f},    {-0.42f, 0.5f, 0.6f, 1.0f}};
    for (const auto& s : streaks)
        AddBox(wind, {s[0] - 0.012f, s[1] - 0.02f, -s[3]}, {s[0] + 0.012f, s[1] + 0.02f, -s[2]}, kHazardLight);
    MeshNode(w, "WindStreaks", m, wind);
    return w.Finish();
}

}  // namespace artgen
