// The quest window's god: an old, broad figure in a white robe with a long white beard, a gold
// laurel and a gold belt, standing on a cloud with a lightning bolt in his right hand, so a
// glance tells him from the cavemen (small, brown, bare-armed). A blue sash crosses the robe. Rigid parts on four nodes
// (body, head, arms); the clips turn those nodes. He faces +z like the pawns.
#include <cmath>
#include <functional>

#include "tools/artgen/Models.h"
#include "tools/artgen/Shapes.h"

namespace artgen {
namespace {

constexpr float kGodTau = 6.28318530717959f;

const Color kRobe(0.96f, 0.95f, 0.9f, 1.0f);
const Color kFold(0.25f, 0.42f, 0.82f, 1.0f);  // a sky-blue sash and sandals
const Color kGodSkin(0.95f, 0.68f, 0.52f, 1.0f);
const Color kBeard(0.8f, 0.82f, 0.86f, 1.0f);  // silver, to stand off the robe
const Color kGold(1.0f, 0.78f, 0.15f, 1.0f);
const Color kGodEye(0.1f, 0.2f, 0.45f, 1.0f);
const Color kCloud(0.9f, 0.94f, 1.0f, 1.0f);
const Color kBolt(1.0f, 0.92f, 0.25f, 1.0f);

// Where the nodes sit, in the parent's frame.
const Vector3 kHeadAt(0.0f, 1.95f, 0.0f);
const Vector3 kShoulderR(0.5f, 1.78f, 0.0f);
const Vector3 kShoulderL(-0.5f, 1.78f, 0.0f);

Primitive GodCloud(int material) {
    Primitive p;
    p.material = material;
    const Vector3 puffs[] = {{0.0f, 0.05f, 0.0f}, {0.55f, 0.0f, 0.1f}, {-0.55f, 0.0f, 0.1f},
                             {0.3f, 0.05f, -0.4f}, {-0.3f, 0.05f, -0.4f}, {0.0f, 0.0f, 0.45f}};
    for (const Vector3& at : puffs) AddSphere(p, at, {0.55f, 0.28f, 0.5f}, 10, 5, kCloud);
    return p;
}

// The robe from the cloud to the shoulders, wider at the hem, with a gold belt and a sash.
Primitive GodBody(int material) {
    Primitive p;
    p.material = material;
    AddBox(p, {-0.5f, 0.15f, -0.32f}, {0.5f, 0.95f, 0.32f}, kRobe, nullptr, 0.15f);
    AddBox(p, {-0.45f, 0.95f, -0.28f}, {0.45f, 1.85f, 0.28f}, kRobe, nullptr, 0.15f);
    AddBox(p, {-0.47f, 1.0f, -0.3f}, {0.47f, 1.12f, 0.3f}, kGold);  // the belt
    AddBox(p, {-0.52f, 0.3f, -0.34f}, {0.52f, 0.4f, 0.34f}, kGold);   // the hem
    // A fold of the robe over the left shoulder, down to the belt.
    const size_t sash = p.vertices.size();
    AddBox(p, {-0.09f, -0.55f, -0.02f}, {0.09f, 0.55f, 0.02f}, kFold);
    Place(p, sash, Quaternion::Euler(0.0f, 0.0f, -35.0f), {-0.05f, 1.45f, 0.29f});
    AddBox(p, {-0.3f, 0.15f, -0.34f}, {-0.05f, 0.3f, 0.34f}, kFold);  // sandals peeping out
    AddBox(p, {0.05f, 0.15f, -0.34f}, {0.3f, 0.3f, 0.34f}, kFold);
    return p;
}

// Head with the laurel, the long beard hanging over the chest and white hair behind.
Primitive GodHead(int material) {
    Primitive p;
    p.material = material;
    AddBox(p, {-0.24f, 0.0f, -0.24f}, {0.24f, 0.5f, 0.24f}, kGodSkin, nullptr, 0.08f);
    AddBox(p, {-0.26f, 0.3f, -0.27f}, {0.26f, 0.56f, 0.14f}, kBeard, nullptr, 0.1f);  // hair
    AddBox(p, {-0.27f, -0.05f, -0.27f}, {0.27f, 0.3f, -0.1f}, kBeard, nullptr, 0.1f);
    // The beard: a broad block from the cheeks to the belt, a point below it.
    AddBox(p, {-0.25f, -0.55f, 0.1f}, {0.25f, 0.2f, 0.33f}, kBeard, nullptr, 0.1f);
    AddBox(p, {-0.14f, -0.8f, 0.14f}, {0.14f, -0.5f, 0.3f}, kBeard, nullptr, 0.1f);
    AddBox(p, {-0.2f, 0.2f, 0.24f}, {0.2f, 0.27f, 0.3f}, kBeard);  // moustache
    AddBox(p, {-0.04f, 0.23f, 0.24f}, {0.04f, 0.34f, 0.3f}, kGodSkin);  // nose
    AddBox(p, {-0.15f, 0.34f, 0.24f}, {-0.07f, 0.4f, 0.25f}, kGodEye);
    AddBox(p, {0.07f, 0.34f, 0.24f}, {0.15f, 0.4f, 0.25f}, kGodEye);
    AddBox(p, {-0.18f, 0.43f, 0.24f}, {-0.04f, 0.46f, 0.26f}, kBeard);  // brows
    AddBox(p, {0.04f, 0.43f, 0.24f}, {0.18f, 0.46f, 0.26f}, kBeard);
    // The laurel: a gold band round the brow with leaves standing up from it.
    const size_t band = p.vertices.size();
    AddRing(p, 0.25f, 0.31f, 0.0f, 0.07f, 20, kGold);
    Place(p, band, Quaternion::identity, {0.0f, 0.44f, 0.0f});
    for (int i = 0; i < 10; ++i) {
        const float a = kGodTau * static_cast<float>(i) / 10.0f;
        const size_t leaf = p.vertices.size();
        AddBox(p, {-0.04f, 0.0f, -0.015f}, {0.04f, 0.13f, 0.015f}, kGold);
        Place(p, leaf, Quaternion::Euler(0.0f, a * 360.0f / kGodTau, 20.0f),
              {0.29f * std::sin(a), 0.48f, 0.29f * std::cos(a)});
    }
    return p;
}

// An arm hanging from its shoulder, the node's origin; the right hand holds the bolt upright.
Primitive GodArm(int material, bool right) {
    Primitive p;
    p.material = material;
    AddBox(p, {-0.14f, -0.45f, -0.14f}, {0.14f, 0.1f, 0.14f}, kRobe, nullptr, 0.1f);  // sleeve
    AddBox(p, {-0.11f, -0.85f, -0.11f}, {0.11f, -0.45f, 0.11f}, kGodSkin, nullptr, 0.05f);
    AddBox(p, {-0.12f, -1.0f, -0.12f}, {0.12f, -0.85f, 0.12f}, kGodSkin, nullptr, 0.1f);  // fist
    if (right) {
        // A zig-zag of three slanted blocks, its point down, held at its middle.
        const struct {
            Vector3 at;
            float lean;
        } strokes[] = {{{0.05f, -0.55f, 0.2f}, 25.0f}, {{-0.02f, -0.92f, 0.2f}, -30.0f}, {{0.05f, -1.3f, 0.2f}, 25.0f}};
        for (const auto& s : strokes) {
            const size_t first = p.vertices.size();
            AddBox(p, {-0.06f, -0.24f, -0.05f}, {0.06f, 0.24f, 0.05f}, kBolt);
            Place(p, first, Quaternion::Euler(0.0f, 0.0f, s.lean), s.at);
        }
        const size_t tip = p.vertices.size();
        AddCone(p, 0.09f, 0.0f, 0.3f, 6, kBolt);
        Place(p, tip, Quaternion::Euler(180.0f, 0.0f, 0.0f), {0.1f, -1.5f, 0.2f});
    }
    return p;
}

// A pose of the four nodes: Euler degrees, and the body's lift.
struct GodPose {
    Vector3 body, head, armR, armL;
    float lift = 0.0f;
};

void AddGodClip(GltfWriter& w, const int (&nodes)[4], const char* name, float length, int keys, bool loop,
                const std::function<void(float phase, GodPose&)>& pose) {
    Channel lift{nodes[0], Channel::Translation, false, {}};
    Channel turns[4] = {{nodes[0], Channel::Rotation, false, {}},
                        {nodes[1], Channel::Rotation, false, {}},
                        {nodes[2], Channel::Rotation, false, {}},
                        {nodes[3], Channel::Rotation, false, {}}};
    for (int k = 0; k < keys; ++k) {
        const float phase = static_cast<float>(k) / static_cast<float>(keys - 1);
        GodPose p;
        pose(phase, p);
        const float t = length * phase;
        lift.keys.push_back({t, {0.0f, 0.55f + p.lift, 0.0f}, {}});
        const Vector3 euler[4] = {p.body, p.head, p.armR, p.armL};
        for (int n = 0; n < 4; ++n) turns[n].keys.push_back({t, {}, Quaternion::Euler(euler[n])});
    }
    w.AddAnimation(name, {lift, turns[0], turns[1], turns[2], turns[3]}, loop);
}

float GodWave(float phase, float cycles = 1.0f) { return std::sin(kGodTau * phase * cycles); }
// 0 at both ends, 1 in the middle part: a gesture that goes up, holds and comes back.
float GodHold(float phase) { return std::fmin(1.0f, 3.0f * std::sin(0.5f * kGodTau * phase)); }

}  // namespace

std::string BuildGod() {
    GltfWriter w;
    const int mat = w.AddMaterial("God", Color(1.0f, 1.0f, 1.0f, 1.0f));
    w.AddNode("Cloud", -1, Vector3::zero, Quaternion::identity, w.AddMesh("Cloud", {GodCloud(mat)}));
    int nodes[4];
    nodes[0] = w.AddNode("Body", -1, {0.0f, 0.55f, 0.0f}, Quaternion::identity, w.AddMesh("GodBody", {GodBody(mat)}));
    nodes[1] = w.AddNode("Head", nodes[0], kHeadAt, Quaternion::identity, w.AddMesh("GodHead", {GodHead(mat)}));
    nodes[2] = w.AddNode("ArmR", nodes[0], kShoulderR, Quaternion::identity, w.AddMesh("GodArmR", {GodArm(mat, true)}));
    nodes[3] =
        w.AddNode("ArmL", nodes[0], kShoulderL, Quaternion::identity, w.AddMesh("GodArmL", {GodArm(mat, false)}));

    // Floating on the cloud, breathing, the bolt held a little out.
    AddGodClip(w, nodes, "idle", 3.0f, 25, true, [](float ph, GodPose& p) {
        p.lift = 0.05f * GodWave(ph);
        p.head = {3.0f * GodWave(ph), 4.0f * GodWave(ph, 0.5f), 0.0f};
        p.armR = {0.0f, 0.0f, 12.0f + 3.0f * GodWave(ph)};
        p.armL = {0.0f, 0.0f, -8.0f - 3.0f * GodWave(ph)};
    });
    // The bolt raised high over his head, shaken, and lowered.
    AddGodClip(w, nodes, "raise_bolt", 2.2f, 45, false, [](float ph, GodPose& p) {
        const float up = GodHold(ph);
        p.lift = 0.12f * up;
        p.head = {-12.0f * up, 0.0f, 0.0f};
        p.armR = {0.0f, 0.0f, 12.0f + 150.0f * up + 8.0f * up * GodWave(ph, 6.0f)};
        p.armL = {0.0f, 0.0f, -8.0f - 20.0f * up};
    });
    // A laugh: head back, the body shaking, hands on the belly.
    AddGodClip(w, nodes, "laugh", 1.8f, 37, false, [](float ph, GodPose& p) {
        const float on = GodHold(ph);
        p.lift = 0.04f * on * std::fabs(GodWave(ph, 5.0f));
        p.body = {-6.0f * on, 0.0f, 3.0f * on * GodWave(ph, 5.0f)};
        p.head = {-25.0f * on, 0.0f, 0.0f};
        p.armR = {-40.0f * on, 0.0f, 12.0f - 30.0f * on};
        p.armL = {-40.0f * on, 0.0f, -8.0f + 30.0f * on};
    });
    // Pointing at the player with the left hand, the head nodding.
    AddGodClip(w, nodes, "point", 2.0f, 41, false, [](float ph, GodPose& p) {
        const float on = GodHold(ph);
        p.head = {10.0f * on * GodWave(ph, 3.0f), 0.0f, 0.0f};
        p.armR = {0.0f, 0.0f, 12.0f};
        p.armL = {-80.0f * on, 0.0f, -8.0f};
    });
    return w.Finish();
}

}  // namespace artgen
