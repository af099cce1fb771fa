// The chest opener's chests, one per chest model, each a body and a lid. The lid is a mesh of
// its own whose origin is its hinge (the body's top back edge), so the opener turns it about x.
// The models must tell apart at a glance: the horned one is dark wood and iron with bone horns,
// the winged one pale wood and gold with white wings.
#include "tools/artgen/Models.h"
#include "tools/artgen/Shapes.h"

namespace artgen {
namespace {

void MeshNode(GltfWriter& w, const std::string& name, const std::vector<Primitive>& prims) {
    w.AddNode(name, -1, Vector3::zero, Quaternion::identity, w.AddMesh(name, prims));
}

// Body: x -1..1, y 0..1, z -0.72..0.72 (front at +z); the open top shows the treasure inside.
constexpr float kWidth = 1.0f, kDepth = 0.72f, kHeight = 1.0f;

struct ChestLook {
    Color wood, lid, band, trim, treasure;
};

Primitive Body(int material, const ChestLook& look) {
    Primitive p;
    p.material = material;
    AddBox(p, {-kWidth, 0.0f, -kDepth}, {kWidth, kHeight, kDepth}, look.wood, nullptr, 0.2f, kAllFaces & ~kTop);
    // The inside, a little below the rim: dark walls and a heap of gold.
    AddQuad(p, {-kWidth, 0.85f, kDepth}, {kWidth, 0.85f, kDepth}, {kWidth, 0.85f, -kDepth}, {-kWidth, 0.85f, -kDepth},
            look.treasure);
    for (float x : {-0.65f, 0.65f}) AddBox(p, {x - 0.1f, 0.0f, -kDepth - 0.03f}, {x + 0.1f, kHeight, kDepth + 0.03f}, look.band);
    AddBox(p, {-kWidth - 0.03f, 0.0f, -kDepth - 0.03f}, {kWidth + 0.03f, 0.1f, kDepth + 0.03f}, look.band);
    // The lock plate under the lid's front edge.
    AddBox(p, {-0.2f, 0.55f, kDepth}, {0.2f, 0.95f, kDepth + 0.07f}, look.trim);
    return p;
}

// In the hinge's frame: z 0..1.44 runs from the back edge to the front.
Primitive Lid(int material, const ChestLook& look) {
    Primitive p;
    p.material = material;
    const float front = 2.0f * kDepth + 0.04f;
    AddBox(p, {-kWidth - 0.02f, 0.0f, -0.02f}, {kWidth + 0.02f, 0.24f, front}, look.lid, nullptr, 0.15f);
    AddBox(p, {-kWidth + 0.08f, 0.24f, 0.12f}, {kWidth - 0.08f, 0.44f, front - 0.12f}, look.lid, nullptr, 0.1f);
    for (float x : {-0.65f, 0.65f}) AddBox(p, {x - 0.1f, 0.0f, -0.04f}, {x + 0.1f, 0.46f, front + 0.02f}, look.band);
    AddBox(p, {-0.14f, -0.3f, front}, {0.14f, 0.1f, front + 0.08f}, look.trim);  // the hasp
    return p;
}

}  // namespace

std::string BuildChests() {
    GltfWriter w;
    const int mat = w.AddMaterial("Chest", Color(1.0f, 1.0f, 1.0f, 1.0f));
    const Color gold(1.0f, 0.8f, 0.2f, 1.0f), bone(0.93f, 0.9f, 0.8f, 1.0f);

    // Horns: dark wood, iron bands, a pair of bone horns curling up from the lid's sides.
    const ChestLook horns{Color(0.45f, 0.28f, 0.15f, 1.0f), Color(0.36f, 0.22f, 0.12f, 1.0f),
                          Color(0.3f, 0.31f, 0.34f, 1.0f), bone, gold};
    MeshNode(w, "ChestHornsBody", {Body(mat, horns)});
    Primitive hornsLid = Lid(mat, horns);
    for (float side : {-1.0f, 1.0f}) {
        // Two cones a horn: the root leaning out, the tip bent back up.
        const size_t root = hornsLid.vertices.size();
        AddCone(hornsLid, 0.2f, 0.0f, 0.75f, 8, bone);
        Place(hornsLid, root, Quaternion::Euler(0.0f, 0.0f, -side * 55.0f), {side * 0.85f, 0.3f, 0.75f});
        const size_t tip = hornsLid.vertices.size();
        AddCone(hornsLid, 0.12f, 0.0f, 0.55f, 8, bone);
        Place(hornsLid, tip, Quaternion::Euler(0.0f, 0.0f, -side * 10.0f), {side * 1.35f, 0.62f, 0.75f});
    }
    MeshNode(w, "ChestHornsLid", {hornsLid});

    // Wings: pale wood, gold bands, a sky-blue lid and white wings spread from the body's sides.
    const ChestLook wings{Color(0.86f, 0.72f, 0.5f, 1.0f), Color(0.45f, 0.7f, 0.92f, 1.0f), gold,
                          Color(0.3f, 0.75f, 0.95f, 1.0f), gold};
    Primitive wingsBody = Body(mat, wings);
    const Color feather(0.98f, 0.98f, 1.0f, 1.0f);
    for (float side : {-1.0f, 1.0f}) {
        // Three feathers a wing, fanned upwards and outwards.
        for (int f = 0; f < 3; ++f) {
            const size_t first = wingsBody.vertices.size();
            const float length = 0.9f - 0.18f * static_cast<float>(f);
            AddBox(wingsBody, {0.0f, -0.09f, -0.05f}, {length, 0.09f, 0.05f}, feather, nullptr, 0.1f);
            const float lift = 45.0f - 22.0f * static_cast<float>(f);
            Place(wingsBody, first, Quaternion::Euler(0.0f, side < 0.0f ? 180.0f : 0.0f, lift),
                  {side * (kWidth + 0.02f), 0.75f - 0.14f * static_cast<float>(f), -0.1f});
        }
    }
    MeshNode(w, "ChestWingsBody", {wingsBody});
    Primitive wingsLid = Lid(mat, wings);
    const size_t gem = wingsLid.vertices.size();
    AddSphere(wingsLid, {0.0f, 0.0f, 0.0f}, {0.16f, 0.2f, 0.08f}, 6, 3, Color(0.3f, 0.75f, 0.95f, 1.0f));
    Place(wingsLid, gem, Quaternion::identity, {0.0f, 0.24f, 2.0f * kDepth + 0.06f});
    MeshNode(w, "ChestWingsLid", {wingsLid});
    return w.Finish();
}

}  // namespace artgen
