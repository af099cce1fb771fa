// The caveman's body parts for the puppet's random look: skins by gender, beards, pants,
// wrist bands and necklaces, each near and far, a skeleton for the dissolve, hats that drop
// off and a blob shadow. Every skinned part shares the caveman's skeleton (bone names and rest
// positions of Caveman.gltf), so the puppet binds them to its own bones by name.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/CavemanRig.h"
#include "tools/artgen/Models.h"
#include "tools/artgen/Shapes.h"

namespace artgen {
namespace {

using namespace caveman;

const Color kLookSkin(1.0f, 1.0f, 1.0f, 1.0f);  // the pawn type's material colours the skin
const Color kLookEye(0.08f, 0.06f, 0.05f, 1.0f);
const Color kBrow(0.2f, 0.13f, 0.09f, 1.0f);
const Color kFoot(0.3f, 0.2f, 0.13f, 1.0f);
const Color kBone(0.93f, 0.9f, 0.82f, 1.0f);

Primitive Skinned(int material) {
    Primitive p;
    p.material = material;
    p.skinned = true;
    return p;
}

// x of a point given on the right (+x) side, mirrored for the left.
float X(float side, float a) { return side * a; }

// A box spanning x from a to b on the right side (mirrored for the left), y0..y1, z0..z1, with
// the faces given as on the right side.
void SideBox(Primitive& p, float side, float a, float b, float y0, float z0, float y1, float z1, const Color& c,
             const Weigher& weigh, float shade = 0.0f, unsigned faces = kAllFaces) {
    const float lo = side < 0.0f ? -b : a, hi = side < 0.0f ? -a : b;
    if (side < 0.0f) {
        const unsigned sides = faces & (kRight | kLeft);
        faces = (faces & ~(kRight | kLeft)) | ((sides & kRight) ? kLeft : 0u) | ((sides & kLeft) ? kRight : 0u);
    }
    AddBox(p, {lo, y0, z0}, {hi, y1, z1}, c, weigh, shade, faces);
}

// Faces left out where a part touches another: inside the next box up or down, or against the
// head or chest behind it.
constexpr unsigned kNoTop = kAllFaces & ~kTop;
constexpr unsigned kNoBottom = kAllFaces & ~kBottom;
constexpr unsigned kNoEnds = kAllFaces & ~(kTop | kBottom);
constexpr unsigned kNoBack = kAllFaces & ~kBack;

struct SkinStyle {
    float chest;  // half width of the chest
    float hips;   // half width of the hips
    Color hair;
    bool longHair;
    bool bald;
};

// The bare body: the pawn type's colour on white vertices, dark feet, a face that shows which
// way it looks, and a frown blend shape (the brows come down).
Primitive LookBody(int material, const SkinStyle& s) {
    Primitive p = Skinned(material);
    // The hips sit under the wider spine, the spine under the wider chest.
    AddBox(p, {-s.hips, -0.25f, -0.14f}, {s.hips, 0.05f, 0.14f}, kLookSkin, Rigid(Hips), 0.15f,
           s.chest - 0.02f > s.hips ? kNoTop : kAllFaces);
    AddBox(p, {-s.chest + 0.02f, 0.05f, -0.15f}, {s.chest - 0.02f, 0.3f, 0.15f}, kLookSkin, Rigid(Spine, 0.05f), 0.1f,
           kNoTop);
    AddBox(p, {-s.chest, 0.3f, -0.16f}, {s.chest, 0.6f, 0.16f}, kLookSkin, Rigid(Chest, 0.3f), 0.1f);
    AddBox(p, {-0.17f, 0.62f, -0.17f}, {0.17f, 0.98f, 0.17f}, kLookSkin, Rigid(Head, 0.62f), 0.05f);
    if (!s.bald) AddBox(p, {-0.18f, 0.88f, -0.19f}, {0.18f, 1.0f, 0.12f}, s.hair, Rigid(Head), 0.0f, kNoBottom);
    if (s.longHair) AddBox(p, {-0.19f, 0.55f, -0.21f}, {0.19f, 0.95f, -0.12f}, s.hair, Rigid(Head));
    for (const float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        SideBox(p, side, 0.24f, 0.4f, 0.22f, -0.08f, 0.58f, 0.08f, kLookSkin,
                Rigid(left ? UpperArmL : UpperArmR, 0.58f), 0.05f);
        // The forearm between the wider upper arm and hand; each leg box inside the hips or
        // under the wider one above, the shins on the wider feet.
        SideBox(p, side, 0.25f, 0.39f, -0.06f, -0.07f, 0.22f, 0.07f, kLookSkin,
                Rigid(left ? LowerArmL : LowerArmR, 0.22f), 0.05f, kNoEnds);
        SideBox(p, side, 0.24f, 0.4f, -0.2f, -0.08f, -0.06f, 0.08f, kLookSkin, Rigid(left ? HandL : HandR, -0.06f),
                0.1f);
        SideBox(p, side, 0.04f, 0.22f, -0.55f, -0.09f, -0.15f, 0.09f, kLookSkin,
                Rigid(left ? UpperLegL : UpperLegR, -0.15f), 0.1f, kNoTop);
        SideBox(p, side, 0.05f, 0.21f, -0.9f, -0.08f, -0.55f, 0.08f, kLookSkin,
                Rigid(left ? LowerLegL : LowerLegR, -0.55f), 0.05f, kNoEnds);
        SideBox(p, side, 0.04f, 0.22f, -1.0f, -0.1f, -0.9f, 0.22f, kFoot, Rigid(left ? FootL : FootR, -0.9f), 0.1f);
    }
    AddBox(p, {-0.04f, 0.72f, 0.17f}, {0.04f, 0.8f, 0.23f}, kLookSkin, Rigid(Head), 0.0f, kNoBack);  // nose
    // Eyes and brows are a centimetre deep: their fronts alone show.
    AddBox(p, {-0.11f, 0.82f, 0.17f}, {-0.05f, 0.86f, 0.18f}, kLookEye, Rigid(Head), 0.0f, kFront);
    AddBox(p, {0.05f, 0.82f, 0.17f}, {0.11f, 0.86f, 0.18f}, kLookEye, Rigid(Head), 0.0f, kFront);
    const size_t brows = p.vertices.size();
    AddBox(p, {-0.13f, 0.875f, 0.17f}, {-0.04f, 0.895f, 0.185f}, kBrow, Rigid(Head), 0.0f, kFront);
    AddBox(p, {0.04f, 0.875f, 0.17f}, {0.13f, 0.895f, 0.185f}, kBrow, Rigid(Head), 0.0f, kFront);
    std::vector<Vector3> frown(p.vertices.size(), Vector3::zero);
    for (size_t i = brows; i < frown.size(); ++i) frown[i] = {0.0f, -0.012f, 0.0f};
    p.morphPositions.push_back(frown);
    return p;
}

// The far body: the same outline in a few open blocks (a crowd far off is seen from above and
// its vertices cost the most): one torso, the head with its hair, whole arms and legs, feet.
Primitive FarBody(int material, const SkinStyle& s) {
    Primitive p = Skinned(material);
    AddOpenBox(p, {-s.chest, -0.25f, -0.15f}, {s.chest, 0.6f, 0.15f}, kLookSkin, Spans(Chest, Hips, 0.0f), 0.15f);
    AddOpenBox(p, {-0.17f, 0.62f, -0.17f}, {0.17f, 0.98f, 0.17f}, kLookSkin, Rigid(Head), 0.05f);
    if (!s.bald) AddOpenBox(p, {-0.18f, 0.88f, -0.19f}, {0.18f, 1.0f, 0.12f}, s.hair, Rigid(Head));
    if (s.longHair) AddOpenBox(p, {-0.19f, 0.55f, -0.21f}, {0.19f, 0.95f, -0.12f}, s.hair, Rigid(Head));
    for (const float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        SideBox(p, side, 0.24f, 0.4f, -0.2f, -0.08f, 0.58f, 0.08f, kLookSkin,
                Spans(left ? UpperArmL : UpperArmR, left ? HandL : HandR, 0.0f), 0.1f, kNoBottom);
        SideBox(p, side, 0.04f, 0.22f, -0.9f, -0.09f, -0.15f, 0.09f, kLookSkin,
                Spans(left ? UpperLegL : UpperLegR, left ? LowerLegL : LowerLegR, -0.5f), 0.1f, kNoBottom);
        SideBox(p, side, 0.04f, 0.22f, -1.0f, -0.1f, -0.9f, 0.22f, kFoot, Rigid(left ? FootL : FootR), 0.1f, kNoBottom);
    }
    return p;
}

Primitive Beard(int material, const Color& c, bool full, bool near) {
    Primitive p = Skinned(material);
    const float bottom = full ? 0.5f : 0.6f;
    if (!near) {
        AddOpenBox(p, {-0.16f, bottom, 0.1f}, {0.16f, 0.72f, 0.22f}, c, Rigid(Head));
        return p;
    }
    AddBox(p, {-0.16f, bottom, 0.1f}, {0.16f, 0.72f, 0.22f}, c, Rigid(Head));
    // The moustache rests on the beard against the face; the chin hangs under the beard.
    AddBox(p, {-0.12f, 0.72f, 0.17f}, {-0.04f, 0.76f, 0.2f}, c, Rigid(Head), 0.0f, kNoBack & kNoBottom);
    AddBox(p, {0.04f, 0.72f, 0.17f}, {0.12f, 0.76f, 0.2f}, c, Rigid(Head), 0.0f, kNoBack & kNoBottom);
    if (full) AddBox(p, {-0.1f, bottom - 0.08f, 0.12f}, {0.1f, bottom, 0.2f}, c, Rigid(Head), 0.0f, kNoTop);
    return p;
}

// Pants or a skirt: fur round the hips and thighs, with a darker band when near.
Primitive Pants(int material, const Color& c, const Color& band, float hips, bool skirt, bool near) {
    Primitive p = Skinned(material);
    if (!near) {
        // Far off, the fur round the hips reads as the whole garment.
        const float bottom = skirt ? -0.45f : -0.27f, width = skirt ? 0.05f : 0.02f;
        AddOpenBox(p, {-hips - width, bottom, -0.17f}, {hips + width, 0.08f, 0.17f}, c, Rigid(Hips), 0.15f);
        return p;
    }
    AddBox(p, {-hips - 0.02f, -0.27f, -0.16f}, {hips + 0.02f, 0.08f, 0.16f}, c, Rigid(Hips), 0.15f);
    if (skirt) {
        AddBox(p, {-hips - 0.05f, -0.45f, -0.18f}, {hips + 0.05f, -0.27f, 0.18f}, c, Rigid(Hips), 0.2f);
    } else {
        for (const float side : {-1.0f, 1.0f})
            SideBox(p, side, 0.03f, 0.23f, -0.45f, -0.1f, -0.15f, 0.1f, c,
                    Rigid(side < 0 ? UpperLegL : UpperLegR, -0.15f), 0.1f, kNoTop);
    }
    AddBox(p, {-hips - 0.03f, 0.0f, -0.17f}, {hips + 0.03f, 0.05f, 0.17f}, band, Rigid(Hips));
    return p;
}

Primitive Band(int material, const Color& c, float side, bool studs) {
    Primitive p = Skinned(material);
    const int bone = side < 0 ? LowerArmL : LowerArmR;
    SideBox(p, side, 0.235f, 0.405f, 0.0f, -0.085f, 0.08f, 0.085f, c, Rigid(bone));
    if (studs)
        AddBox(p, {X(side, 0.3f) - 0.03f, 0.02f, 0.08f}, {X(side, 0.3f) + 0.03f, 0.06f, 0.11f}, kBone, Rigid(bone));
    return p;
}

Primitive Necklace(int material, const Color& cord, const Color& charm, bool teeth, bool near) {
    Primitive p = Skinned(material);
    if (!near) {
        AddOpenBox(p, {-0.2f, 0.56f, 0.15f}, {0.2f, 0.6f, 0.18f}, cord, Rigid(Chest));
        return p;
    }
    AddBox(p, {-0.2f, 0.56f, 0.15f}, {0.2f, 0.6f, 0.18f}, cord, Rigid(Chest), 0.0f, kNoBack);
    // The charms hang under the cord against the chest.
    for (int i = -2; i <= 2; ++i) {
        const float x = 0.07f * static_cast<float>(i);
        const float drop = teeth ? 0.1f - 0.02f * std::fabs(static_cast<float>(i)) : 0.04f;
        AddBox(p, {x - 0.02f, 0.56f - drop, 0.16f}, {x + 0.02f, 0.56f, 0.2f}, teeth ? kBone : charm, Rigid(Chest), 0.0f,
               kNoBack & kNoTop);
    }
    return p;
}

// Bone-white boxes along each bone: what is left while the body dissolves.
Primitive Skeleton(int material) {
    Primitive p = Skinned(material);
    AddBox(p, {-0.15f, 0.64f, -0.15f}, {0.15f, 0.96f, 0.15f}, kBone, Rigid(Head));
    AddBox(p, {-0.1f, 0.7f, 0.15f}, {-0.03f, 0.78f, 0.16f}, kLookEye, Rigid(Head));
    AddBox(p, {0.03f, 0.7f, 0.15f}, {0.1f, 0.78f, 0.16f}, kLookEye, Rigid(Head));
    AddBox(p, {-0.03f, -0.2f, -0.1f}, {0.03f, 0.6f, -0.04f}, kBone, Rigid(Spine));
    for (int i = 0; i < 4; ++i) {
        const float y = 0.34f + 0.07f * static_cast<float>(i);
        AddBox(p, {-0.2f, y, -0.12f}, {0.2f, y + 0.03f, 0.12f}, kBone, Rigid(Chest));
    }
    AddBox(p, {-0.2f, -0.22f, -0.08f}, {0.2f, -0.1f, 0.08f}, kBone, Rigid(Hips));
    for (const float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        const float ax = X(side, 0.32f), lx = X(side, 0.13f);
        AddBox(p, {ax - 0.03f, 0.24f, -0.03f}, {ax + 0.03f, 0.56f, 0.03f}, kBone, Rigid(left ? UpperArmL : UpperArmR));
        AddBox(p, {ax - 0.03f, -0.04f, -0.03f}, {ax + 0.03f, 0.2f, 0.03f}, kBone, Rigid(left ? LowerArmL : LowerArmR));
        AddBox(p, {ax - 0.05f, -0.18f, -0.05f}, {ax + 0.05f, -0.06f, 0.05f}, kBone, Rigid(left ? HandL : HandR));
        AddBox(p, {lx - 0.035f, -0.53f, -0.035f}, {lx + 0.035f, -0.16f, 0.035f}, kBone,
               Rigid(left ? UpperLegL : UpperLegR));
        AddBox(p, {lx - 0.03f, -0.88f, -0.03f}, {lx + 0.03f, -0.57f, 0.03f}, kBone,
               Rigid(left ? LowerLegL : LowerLegR));
        AddBox(p, {lx - 0.06f, -1.0f, -0.06f}, {lx + 0.06f, -0.92f, 0.18f}, kBone, Rigid(left ? FootL : FootR));
    }
    return p;
}

// Hats sit on the head bone's origin (their item follows the head): y from 0.26 above it.
Primitive HatHorns(int material) {
    Primitive p;
    p.material = material;
    const Color fur(0.45f, 0.32f, 0.2f, 1.0f);
    AddBox(p, {-0.2f, 0.24f, -0.21f}, {0.2f, 0.42f, 0.2f}, fur, nullptr, 0.2f);
    for (const float side : {-1.0f, 1.0f}) {
        const size_t first = p.vertices.size();
        AddCone(p, 0.05f, 0.0f, 0.22f, 6, kBone);
        Place(p, first, Quaternion::Euler(0.0f, 0.0f, -side * 50.0f), {side * 0.2f, 0.36f, 0.0f});
    }
    return p;
}

Primitive HatFeather(int material) {
    Primitive p;
    p.material = material;
    AddBox(p, {-0.19f, 0.24f, -0.2f}, {0.19f, 0.31f, 0.2f}, Color(0.7f, 0.2f, 0.15f, 1.0f));
    AddBox(p, {0.1f, 0.28f, -0.2f}, {0.14f, 0.62f, -0.16f}, Color(0.95f, 0.85f, 0.3f, 1.0f));
    return p;
}

Primitive HatFlower(int material) {
    Primitive p;
    p.material = material;
    AddBox(p, {-0.19f, 0.3f, -0.2f}, {0.19f, 0.34f, 0.2f}, Color(0.3f, 0.55f, 0.25f, 1.0f));
    const size_t first = p.vertices.size();
    AddSphere(p, Vector3::zero, {0.08f, 0.05f, 0.08f}, 6, 3, Color(0.95f, 0.5f, 0.7f, 1.0f));
    Place(p, first, Quaternion::identity, {0.12f, 0.36f, 0.12f});
    return p;
}

Primitive Shadow(int material) {
    Primitive p;
    p.material = material;
    AddDisc(p, 0.45f, 0.0f, 12, Color(0.0f, 0.0f, 0.0f, 0.5f), Color(0.0f, 0.0f, 0.0f, 0.0f));
    return p;
}

struct Part {
    const char* name;
    Primitive prim;
};

}  // namespace

std::string BuildCavemanLook() {
    GltfWriter w;
    const int skin = w.AddMaterial("Skin", Color(0.85f, 0.65f, 0.48f, 1.0f));
    const int cloth = w.AddMaterial("Cloth", Color::white);
    int nodes[kBoneCount];
    std::vector<int> joints;
    for (int b = 0; b < kBoneCount; ++b) {
        const BoneDef& d = kBones[b];
        const Vector3 local = d.parent >= 0 ? d.world - kBones[d.parent].world : d.world;
        nodes[b] = w.AddNode(d.name, d.parent >= 0 ? nodes[d.parent] : -1, local);
        joints.push_back(nodes[b]);
    }
    const int rig = w.AddSkin("Caveman", joints, nodes[Hips]);

    const Color darkHair(0.25f, 0.17f, 0.12f, 1.0f), ginger(0.62f, 0.3f, 0.12f, 1.0f);
    const Color black(0.12f, 0.1f, 0.09f, 1.0f), blonde(0.8f, 0.66f, 0.35f, 1.0f);
    const Color fur(0.55f, 0.4f, 0.28f, 1.0f), furDark(0.38f, 0.26f, 0.17f, 1.0f);
    const Color hide(0.72f, 0.58f, 0.38f, 1.0f), leaf(0.35f, 0.55f, 0.25f, 1.0f), leather(0.42f, 0.25f, 0.14f, 1.0f);
    const SkinStyle maleA{0.28f, 0.25f, darkHair, false, false}, maleB{0.3f, 0.26f, ginger, false, true};
    const SkinStyle femaleA{0.24f, 0.23f, black, true, false}, femaleB{0.24f, 0.24f, blonde, true, false};

    std::vector<Part> parts;
    for (const auto& [name, style] : {std::pair{"SkinMaleA", maleA}, std::pair{"SkinMaleB", maleB},
                                      std::pair{"SkinFemaleA", femaleA}, std::pair{"SkinFemaleB", femaleB}}) {
        parts.push_back({name, LookBody(skin, style)});
        parts.push_back({nullptr, FarBody(skin, style)});
    }
    parts.push_back({"BeardFull", Beard(cloth, darkHair, true, true)});
    parts.push_back({nullptr, Beard(cloth, darkHair, true, false)});
    parts.push_back({"BeardShort", Beard(cloth, ginger, false, true)});
    parts.push_back({nullptr, Beard(cloth, ginger, false, false)});
    parts.push_back({"PantsFur", Pants(cloth, fur, furDark, 0.25f, false, true)});
    parts.push_back({nullptr, Pants(cloth, fur, furDark, 0.25f, false, false)});
    parts.push_back({"PantsHide", Pants(cloth, hide, leather, 0.25f, false, true)});
    parts.push_back({nullptr, Pants(cloth, hide, leather, 0.25f, false, false)});
    parts.push_back({"SkirtFur", Pants(cloth, fur, furDark, 0.24f, true, true)});
    parts.push_back({nullptr, Pants(cloth, fur, furDark, 0.24f, true, false)});
    parts.push_back({"SkirtLeaf", Pants(cloth, leaf, furDark, 0.24f, true, true)});
    parts.push_back({nullptr, Pants(cloth, leaf, furDark, 0.24f, true, false)});
    parts.push_back({"NecklaceTeeth", Necklace(cloth, leather, kBone, true, true)});
    parts.push_back({nullptr, Necklace(cloth, leather, kBone, true, false)});
    parts.push_back({"NecklaceBeads", Necklace(cloth, leather, Color(0.3f, 0.6f, 0.75f, 1.0f), false, true)});
    parts.push_back({nullptr, Necklace(cloth, leather, Color(0.3f, 0.6f, 0.75f, 1.0f), false, false)});
    // Bands are one box whatever the distance: the same mesh serves near and far.
    parts.push_back({"BandLeather.L", Band(cloth, leather, -1.0f, false)});
    parts.push_back({"BandLeather.R", Band(cloth, leather, 1.0f, false)});
    parts.push_back({"BandBone.L", Band(cloth, furDark, -1.0f, true)});
    parts.push_back({"BandBone.R", Band(cloth, furDark, 1.0f, true)});
    parts.push_back({"Skeleton", Skeleton(cloth)});

    std::string lastName;
    for (Part& part : parts) {
        const std::string name = part.name ? part.name : lastName + "Far";
        if (part.name) lastName = part.name;
        const std::vector<std::string> targets =
            part.prim.morphPositions.empty() ? std::vector<std::string>{} : std::vector<std::string>{"Frown"};
        const int node =
            w.AddNode(name, -1, Vector3::zero, Quaternion::identity, w.AddMesh(name, {part.prim}, targets));
        w.SetNodeSkin(node, rig);
    }
    for (const auto& [name, prim] : {std::pair{"HatHorns", HatHorns(cloth)}, std::pair{"HatFeather", HatFeather(cloth)},
                                     std::pair{"HatFlower", HatFlower(cloth)}, std::pair{"BlobShadow", Shadow(cloth)}})
        w.AddNode(name, -1, Vector3::zero, Quaternion::identity, w.AddMesh(name, {prim}));
    return w.Finish();
}

}  // namespace artgen
