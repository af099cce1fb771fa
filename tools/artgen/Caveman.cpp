/*
 * Builds the caveman as one glTF string: a skinned body of coloured boxes, a skeleton of bone
 * nodes and the animation clips that move it. BuildCaveman works in a fixed order because each
 * step hands indices to the next: material, body mesh, bone nodes, skin, clips, then Finish. A
 * clip is a small function from a phase of 0 to 1 to a Pose; AddClip samples it at evenly spaced
 * keys and turns the poses into channels on the bone nodes. Looping clips end in the pose they
 * began with, so they repeat without a jump. One bone number picks the rest position, the node,
 * the joint and the angles in a Pose, so these must keep the same order.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/artgen/CavemanRig.h"
#include "tools/artgen/Models.h"
#include "tools/artgen/Shapes.h"

namespace artgen {
namespace {

constexpr float kTau = 6.28318530717959f;

using namespace caveman;

const Color kSkin(1.0f, 1.0f, 1.0f, 1.0f);  // the material gives the skin its colour
// The body is one primitive with the skin material, and glTF multiplies vertex colour by material
// colour, so these show tinted: the tunic's red is 0.55 * 0.85, about 0.47.
const Color kTunic(0.55f, 0.4f, 0.28f, 1.0f);
const Color kHair(0.25f, 0.17f, 0.12f, 1.0f);
const Color kEye(0.08f, 0.06f, 0.05f, 1.0f);

// Boxes are placed in the model's rest position, soles at y = -1, top of the hair at y = 1, facing
// +z. Where Rigid gets a height, it is the y of the box's edge towards the body's middle (the
// bottom of the chest, the top of a shin), so a box that is moved needs that number moved too.
Primitive Body(int material) {
    Primitive p;
    p.material = material;
    p.skinned = true;
    AddBox(p, {-0.24f, -0.25f, -0.14f}, {0.24f, 0.05f, 0.14f}, kTunic, Rigid(Hips), 0.15f);
    AddBox(p, {-0.25f, 0.05f, -0.15f}, {0.25f, 0.3f, 0.15f}, kTunic, Rigid(Spine, 0.05f), 0.1f);
    AddBox(p, {-0.27f, 0.3f, -0.16f}, {0.27f, 0.6f, 0.16f}, kSkin, Rigid(Chest, 0.3f), 0.1f);
    AddBox(p, {-0.17f, 0.62f, -0.17f}, {0.17f, 0.98f, 0.17f}, kSkin, Rigid(Head, 0.62f), 0.05f);
    // A centimetre wider than the head so that it covers the head's sides, but it stops at z =
    // 0.12 while the face is at 0.17, which leaves the forehead bare.
    AddBox(p, {-0.18f, 0.86f, -0.19f}, {0.18f, 1.0f, 0.12f}, kHair, Rigid(Head));
    AddBox(p, {-0.04f, 0.72f, 0.17f}, {0.04f, 0.8f, 0.23f}, kSkin, Rigid(Head));  // nose: shows which way it faces
    AddBox(p, {-0.11f, 0.82f, 0.17f}, {-0.05f, 0.86f, 0.18f}, kEye, Rigid(Head));
    AddBox(p, {0.05f, 0.82f, 0.17f}, {0.11f, 0.86f, 0.18f}, kEye, Rigid(Head));
    for (const float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        // The caller swaps the arguments for the far corner, so the lower x stays in the first
        // corner on both sides. For 0.24 to 0.4 the right side gives 0.24 and 0.4; the left gives
        // x(0.24, 0.4) = -0.4 and x(0.4, 0.24) = -0.24.
        const auto x = [side](float a, float b) { return side < 0.0f ? -b : a; };  // mirrors a +x span
        AddBox(p, {x(0.24f, 0.4f), 0.22f, -0.08f}, {x(0.4f, 0.24f), 0.58f, 0.08f}, kSkin,
               Rigid(left ? UpperArmL : UpperArmR, 0.58f), 0.05f);
        AddBox(p, {x(0.25f, 0.39f), -0.06f, -0.07f}, {x(0.39f, 0.25f), 0.22f, 0.07f}, kSkin,
               Rigid(left ? LowerArmL : LowerArmR, 0.22f), 0.05f);
        AddBox(p, {x(0.24f, 0.4f), -0.2f, -0.08f}, {x(0.4f, 0.24f), -0.06f, 0.08f}, kSkin,
               Rigid(left ? HandL : HandR, -0.06f), 0.1f);
        AddBox(p, {x(0.04f, 0.22f), -0.55f, -0.09f}, {x(0.22f, 0.04f), -0.15f, 0.09f}, kTunic,
               Rigid(left ? UpperLegL : UpperLegR, -0.15f), 0.1f);
        AddBox(p, {x(0.05f, 0.21f), -0.9f, -0.08f}, {x(0.21f, 0.05f), -0.55f, 0.08f}, kSkin,
               Rigid(left ? LowerLegL : LowerLegR, -0.55f), 0.05f);
        AddBox(p, {x(0.04f, 0.22f), -1.0f, -0.1f}, {x(0.22f, 0.04f), -0.9f, 0.22f}, kHair,
               Rigid(left ? FootL : FootR, -0.9f), 0.1f);
    }
    return p;
}

// A pose: Euler degrees per bone (engine convention), and where the hips are.
struct Pose {
    Vector3 euler[kBoneCount];
    // Starts at the rest position, so a pose may shift it with += or -=. It is written as the
    // node's translation, which glTF takes relative to the parent; a world position fits there as
    // long as Hips is the root bone.
    Vector3 hips = kBones[Hips].world;
    // Scaling the hips node also scales the bones below it, which is how a whole body can shrink
    // or flatten.
    Vector3 hipsScale = Vector3::one;
};

// Every clip moves every bone, so nothing of the clip played before lingers.
void AddClip(GltfWriter& w, const int (&nodes)[kBoneCount], const char* name, float length, int keys, bool loop,
             const std::function<void(float phase, Pose&)>& pose, bool step = false,
             const std::vector<ClipEvent>& events = {}) {
    // Needs at least two keys, because the phase is divided by keys - 1. The pose function runs at
    // the keys alone, so movement that falls between two keys does not reach the clip.
    std::vector<Pose> poses;
    std::vector<float> times;
    for (int k = 0; k < keys; ++k) {
        // Both ends get a key: 2 seconds with 9 keys puts them 0.25 seconds apart, from 0 to 2.
        const float t = length * static_cast<float>(k) / static_cast<float>(keys - 1);
        // A fresh Pose for each key: a pose function sets just what differs from rest, and nothing
        // carries over from the key before.
        Pose p;
        pose(static_cast<float>(k) / static_cast<float>(keys - 1), p);
        poses.push_back(p);
        times.push_back(t);
    }
    std::vector<Channel> channels;
    // The hips alone are moved and scaled; the other bones keep their distance from their parent
    // and just turn.
    Channel move{nodes[Hips], Channel::Translation, step, {}}, scale{nodes[Hips], Channel::Scale, step, {}};
    for (int k = 0; k < keys; ++k) {
        move.keys.push_back({times[k], poses[k].hips, {}});
        scale.keys.push_back({times[k], poses[k].hipsScale, {}});
    }
    channels.push_back(move);
    channels.push_back(scale);
    for (int b = 0; b < kBoneCount; ++b) {
        // One rotation channel per bone, written even when the clip leaves that bone alone.
        // Dropping the unchanged ones would let an earlier clip's angle stay on the bone.
        Channel turn{nodes[b], Channel::Rotation, step, {}};
        for (int k = 0; k < keys; ++k)
            turn.keys.push_back({times[k], {}, Quaternion::Euler(poses[k].euler[b])});
        channels.push_back(turn);
    }
    // Event times are phases like those of the keys, not seconds: 0.75 in a clip of 0.5 seconds is
    // 0.375 seconds in.
    w.AddAnimation(name, channels, loop, events);
}

// The offset is in turns, not radians: 0.25 makes the sine a cosine and 0.5 flips its sign.
float Wave(float phase, float cycles = 1.0f, float offset = 0.0f) { return std::sin(kTau * (phase * cycles + offset)); }

// Legs and arms swinging in opposition; amplitudes in degrees.
void Stride(Pose& p, float phase, float legs, float knees, float arms) {
    // Call this before a clip's own changes: it assigns the hips' height and the forearms
    // outright, so anything set there earlier is lost. Callers then override or adjust what it
    // wrote.
    const float s = Wave(phase);
    p.euler[UpperLegL].x = -legs * s;
    p.euler[UpperLegR].x = legs * s;
    // The knees bend between 0 and the full amount and do not go backwards. With knees = 40 the
    // left one is at 0 at phase 0, 20 at 0.25 and 40 at 0.5, while the right one runs half a cycle
    // apart.
    p.euler[LowerLegL].x = knees * 0.5f * (1.0f - Wave(phase, 1.0f, 0.25f));
    p.euler[LowerLegR].x = knees * 0.5f * (1.0f + Wave(phase, 1.0f, 0.25f));
    p.euler[UpperArmL].x = arms * s;
    p.euler[UpperArmR].x = -arms * s;
    p.euler[LowerArmL].x = p.euler[LowerArmR].x = -15.0f;
    // Two bobs per stride, one for each step: highest at phases 0 and 0.5 where the legs pass,
    // lowest at 0.25 and 0.75 where they are furthest apart.
    p.hips.y = kBones[Hips].world.y + 0.03f * Wave(phase, 2.0f, 0.25f);
    p.euler[Hips].y = 5.0f * s;
    p.euler[Spine].y = -4.0f * s;
}

// What an idle pawn does now and then, once it has stood long enough: a stretch and a head scratch.
void AddActiveIdleClips(GltfWriter& w, const int (&nodes)[kBoneCount]) {
    AddClip(w, nodes, "idle_stretch", 2.0f, 9, false, [](float t, Pose& p) {
        // Half a sine: 0 at both ends and 1 in the middle, so the clip leaves the rest pose and
        // returns to it.
        const float up = std::sin(3.14159265f * t);
        p.euler[UpperArmL].z = -165.0f * up;
        // Raising both arms sideways takes opposite signs of z: negative on the left, positive on
        // the right.
        p.euler[UpperArmR].z = 165.0f * up;
        p.euler[LowerArmL].z = -20.0f * up;
        p.euler[LowerArmR].z = 20.0f * up;
        p.euler[Spine].x = -10.0f * up;
        p.euler[Head].x = -20.0f * up;
        p.hips.y += 0.04f * up;
    });
    AddClip(w, nodes, "idle_scratch", 2.0f, 9, false, [](float t, Pose& p) {
        // Scales every angle below, so this clip too begins and ends at rest.
        const float reach = std::sin(3.14159265f * t);
        p.euler[UpperArmR].x = -60.0f * reach;
        p.euler[UpperArmR].z = 110.0f * reach;
        p.euler[LowerArmR].x = -100.0f * reach + 15.0f * reach * Wave(t, 4.0f);
        p.euler[Head].z = 12.0f * reach;
        p.euler[Head].y = -10.0f * reach;
    });
}

// The clips of the pawn's other animation states: requests, falls, deaths and spell aiming.
void AddPawnActionClips(GltfWriter& w, const int (&nodes)[kBoneCount]) {
    // A const float is no constant expression, so the lambdas that read it have to capture it.
    const float kPi = 3.14159265f;
    AddClip(w, nodes, "birth", 0.8f, 7, false, [](float t, Pose& p) {
        const float crouch = 1.0f - t;  // up from a crouch
        p.hips.y -= 0.3f * crouch;
        // Thigh, shin and foot pitches add up to zero (-70 + 120 - 50), which keeps the soles
        // level at every stage of the crouch. Change one and another has to make up for it.
        p.euler[UpperLegL].x = p.euler[UpperLegR].x = -70.0f * crouch;
        p.euler[LowerLegL].x = p.euler[LowerLegR].x = 120.0f * crouch;
        p.euler[FootL].x = p.euler[FootR].x = -50.0f * crouch;
        p.euler[UpperArmL].z = -60.0f * t;
        p.euler[UpperArmR].z = 60.0f * t;
    });
    AddClip(w, nodes, "rest", 2.0f, 9, true, [](float t, Pose& p) {
        p.hips.y -= 0.3f;  // squatting on its heels
        p.euler[UpperLegL].x = p.euler[UpperLegR].x = -70.0f;
        p.euler[LowerLegL].x = p.euler[LowerLegR].x = 120.0f;
        p.euler[FootL].x = p.euler[FootR].x = -50.0f;
        p.euler[Spine].x = 15.0f;
        p.euler[Head].x = 5.0f * Wave(t);
        p.euler[UpperArmL].x = p.euler[UpperArmR].x = -40.0f;
    });
    AddClip(w, nodes, "shrug", 1.0f, 7, false, [kPi](float t, Pose& p) {
        const float up = std::sin(kPi * t);
        p.euler[UpperArmL].z = -35.0f * up;
        p.euler[UpperArmR].z = 35.0f * up;
        p.euler[LowerArmL].x = p.euler[LowerArmR].x = -80.0f * up;
        p.euler[LowerArmL].y = -40.0f * up;
        p.euler[LowerArmR].y = 40.0f * up;
        p.euler[Head].z = 12.0f * up;
        p.euler[Chest].y = 5.0f * up;
    });
    // The side hop is over at "EndDodge"; the rest settles, so the pawn's dodge time covers the hop.
    AddClip(w, nodes, "dodge", 0.5f, 9, false,
            [kPi](float t, Pose& p) {
                // Phases 0 to 0.75 are the hop, highest at 0.375. At 0.75 itself both curves are
                // 0, so the pawn is in its rest pose when the event comes; the settle then dips
                // deepest at 0.875 and is back at rest at 1.
                const float hop = t < 0.75f ? std::sin(kPi * t / 0.75f) : 0.0f;
                const float settle = t > 0.75f ? std::sin(kPi * (t - 0.75f) / 0.25f) : 0.0f;
                p.hips.y += 0.25f * hop - 0.05f * settle;
                p.euler[Hips].z = 25.0f * hop;
                p.euler[Spine].z = -15.0f * hop;
                p.euler[UpperLegL].z = -20.0f * hop;
                p.euler[UpperArmL].z = -70.0f * hop;
                p.euler[UpperArmR].z = 40.0f * hop;
                p.euler[UpperLegL].x = p.euler[UpperLegR].x = -20.0f * settle;
                p.euler[LowerLegL].x = p.euler[LowerLegR].x = 35.0f * settle;
            },
            false, {{"EndDodge", 0.75f}});
    AddClip(w, nodes, "climb", 0.8f, 9, true, [](float t, Pose& p) {
        // Opposite limbs work together: at s = 1 the right arm reaches to -180 while the left
        // thigh is drawn up to -70, and at s = -1 the sides change over.
        const float s = Wave(t);
        p.euler[UpperArmL].x = -150.0f + 30.0f * s;
        p.euler[UpperArmR].x = -150.0f - 30.0f * s;
        p.euler[LowerArmL].x = p.euler[LowerArmR].x = -30.0f;
        p.euler[UpperLegL].x = -45.0f - 25.0f * s;
        p.euler[UpperLegR].x = -45.0f + 25.0f * s;
        p.euler[LowerLegL].x = p.euler[LowerLegR].x = 70.0f;
        p.euler[Head].x = -20.0f;
    });
    AddClip(w, nodes, "slip", 0.6f, 9, true, [](float t, Pose& p) {
        p.euler[Spine].x = -20.0f;
        p.euler[UpperArmL].z = -110.0f + 40.0f * Wave(t, 2.0f);
        // The half-turn offset negates the wave, so the arms stay mirrored: when the left is at
        // -70 the right is at 70, and both flap up and down together.
        p.euler[UpperArmR].z = 110.0f + 40.0f * Wave(t, 2.0f, 0.5f);
        p.euler[UpperLegL].x = -30.0f * Wave(t);
        p.euler[UpperLegR].x = 30.0f * Wave(t);
        p.euler[Head].x = -15.0f;
    });
    AddClip(w, nodes, "power", 1.0f, 7, false, [kPi](float t, Pose& p) {
        const float reach = std::sin(kPi * t);
        p.euler[UpperArmL].x = p.euler[UpperArmR].x = -90.0f * reach;
        p.euler[LowerArmL].x = p.euler[LowerArmR].x = 0.0f;
        p.euler[Spine].x = -10.0f * reach;
        p.euler[Head].x = -10.0f * reach;
    });
    AddClip(w, nodes, "defend", 0.6f, 5, true, [](float t, Pose& p) {
        p.hips.y -= 0.08f;
        p.euler[UpperLegL].x = p.euler[UpperLegR].x = -25.0f;
        p.euler[LowerLegL].x = p.euler[LowerLegR].x = 45.0f;
        p.euler[UpperArmL].x = p.euler[UpperArmR].x = -70.0f;
        p.euler[LowerArmL].x = p.euler[LowerArmR].x = -60.0f;
        p.euler[LowerArmL].y = 30.0f;
        p.euler[LowerArmR].y = -30.0f;
        p.euler[Spine].x = 10.0f + 2.0f * Wave(t);
    });
    AddClip(w, nodes, "broke", 0.8f, 7, false, [](float t, Pose& p) {
        p.euler[Head].x = 25.0f;
        p.euler[Head].y = 20.0f * Wave(t, 2.0f);
        p.euler[UpperArmL].x = p.euler[UpperArmR].x = -45.0f;
        p.euler[LowerArmL].x = p.euler[LowerArmR].x = -50.0f;
    });
    // The arms are at -85 at phase 0.25, at -170 at 0.5 and at -40 at the end, so the clip
    // finishes on the blow, not at rest.
    AddClip(w, nodes, "smash", 0.8f, 9, false, [](float t, Pose& p) {
        // Both arms up over the head, then down on the barrel in front.
        const float arm = t < 0.5f ? -170.0f * (t / 0.5f) : -170.0f + 130.0f * ((t - 0.5f) / 0.5f);
        p.euler[UpperArmL].x = p.euler[UpperArmR].x = arm;
        p.euler[LowerArmL].x = p.euler[LowerArmR].x = -20.0f;
        p.euler[Spine].x = t < 0.5f ? -10.0f * t * 2.0f : 25.0f * (t - 0.5f) * 2.0f;
    });
    AddClip(w, nodes, "plank", 1.0f, 9, false, [kPi](float t, Pose& p) {
        const float bend = std::sin(kPi * t);
        p.euler[Spine].x = 50.0f * bend;
        p.euler[Chest].x = 20.0f * bend;
        p.euler[UpperArmL].x = p.euler[UpperArmR].x = -60.0f * bend;
        p.euler[UpperLegL].x = p.euler[UpperLegR].x = -20.0f * bend;
        p.euler[LowerLegL].x = p.euler[LowerLegR].x = 30.0f * bend;
        p.hips.y -= 0.06f * bend;
    });
    AddClip(w, nodes, "fence_push", 1.0f, 9, false, [kPi](float t, Pose& p) {
        const float shove = std::sin(kPi * t);
        // No arm swing is asked for, as the arms are set below; these lines must follow Stride,
        // which would reset the forearms to -15.
        Stride(p, t, 15.0f, 20.0f, 0.0f);
        p.euler[Spine].x = 25.0f * shove;
        p.euler[UpperArmL].x = p.euler[UpperArmR].x = -90.0f;
        // The elbows straighten as the shove grows: -40 at the ends, 0 at mid-clip.
        p.euler[LowerArmL].x = p.euler[LowerArmR].x = -40.0f * (1.0f - shove);
    });
    AddClip(w, nodes, "ground_lightning", 0.6f, 9, true, [](float t, Pose& p) {
        p.euler[UpperArmR].z = 170.0f + 5.0f * Wave(t, 3.0f);  // the rod held up high
        p.euler[UpperArmL].z = -30.0f - 5.0f * Wave(t, 3.0f, 0.5f);
        p.euler[Spine].z = 3.0f * Wave(t, 3.0f);
        p.euler[Head].x = -20.0f;
    });
    AddClip(w, nodes, "cast_idle", 1.5f, 9, true, [](float t, Pose& p) {
        p.euler[Head].x = -20.0f;  // looking up at the hand in the sky
        p.euler[UpperArmL].z = -20.0f - 5.0f * Wave(t);
        p.euler[UpperArmR].z = 20.0f + 5.0f * Wave(t);
        p.hips.y += 0.01f * Wave(t, 2.0f);
    });
    AddClip(w, nodes, "choose_me", 0.6f, 9, true, [](float t, Pose& p) {
        p.euler[UpperArmR].z = 160.0f + 20.0f * Wave(t);  // waving to be picked
        p.euler[LowerArmR].z = 20.0f * Wave(t, 1.0f, 0.25f);
        // The absolute value makes two hops out of one wave, at phases 0.25 and 0.75, and keeps
        // the pawn from sinking below its standing height.
        p.hips.y += 0.05f * std::fabs(Wave(t));
        p.euler[Head].x = -10.0f;
    });
    AddClip(w, nodes, "cry", 1.0f, 9, false, [](float t, Pose& p) {
        p.euler[Head].x = 30.0f;
        p.euler[Spine].x = 15.0f;
        p.euler[UpperArmL].x = p.euler[UpperArmR].x = -100.0f;
        p.euler[LowerArmL].x = p.euler[LowerArmR].x = -110.0f;
        p.euler[Chest].x = 4.0f * Wave(t, 4.0f);  // sobbing
    });
    AddClip(w, nodes, "limp", 1.2f, 9, true, [](float t, Pose& p) {
        Stride(p, t, 25.0f, 20.0f, 15.0f);
        // Scales what Stride has just written, so the order matters: a swing of 25 degrees becomes
        // 7.5.
        p.euler[UpperLegR].x *= 0.3f;  // the hurt leg barely swings
        p.euler[Spine].z = 8.0f;
        p.euler[Spine].x = 10.0f;
        // Deepest at phases 0.25 and 0.75, where Stride's own bob is lowest too: 0.03 and 0.04 add
        // up to a dip of 0.07.
        p.hips.y -= 0.04f * std::fabs(Wave(t));
    });
    AddClip(w, nodes, "flee", 0.5f, 9, true, [](float t, Pose& p) {
        // An arm swing of 0 leaves the upper arms' x at 0, so they are held up by the z angles
        // alone.
        Stride(p, t, 55.0f, 80.0f, 0.0f);
        p.euler[UpperArmL].z = -150.0f + 20.0f * Wave(t, 2.0f);
        p.euler[UpperArmR].z = 150.0f + 20.0f * Wave(t, 2.0f, 0.5f);
        p.euler[Head].x = -15.0f;
    });
    AddClip(w, nodes, "pool_jump", 0.8f, 9, false, [kPi](float t, Pose& p) {
        // The leap peaks at phase 0.4 and is over at 0.8. Without the min the sine would turn
        // negative after that and pull the hips under their rest height, by about 0.35 at the end.
        const float air = std::sin(kPi * std::min(1.0f, t * 1.25f));
        p.hips.y += 0.5f * air;
        p.euler[Hips].x = 60.0f * t;  // head first
        p.euler[UpperArmL].x = p.euler[UpperArmR].x = -170.0f * t;
        p.euler[UpperLegL].x = p.euler[UpperLegR].x = 20.0f * t;
    });
    AddClip(w, nodes, "ascend", 1.0f, 9, true, [](float t, Pose& p) {
        p.euler[UpperArmL].z = -120.0f + 10.0f * Wave(t);
        p.euler[UpperArmR].z = 120.0f - 10.0f * Wave(t);
        p.euler[Head].x = -25.0f;
        p.euler[LowerLegL].x = p.euler[LowerLegR].x = 30.0f;
        p.euler[FootL].x = p.euler[FootR].x = 30.0f;
        p.hips.y += 0.05f * Wave(t);
    });
    AddClip(w, nodes, "death_spikes", 0.8f, 9, false, [](float t, Pose& p) {
        // Two stages: the jolt grows over the first quarter and stays at 1, then the slump runs
        // from 0 to 1. The hips are 0.15 up at phase 0.25 and 0.45 down at the end, while the arms
        // go out to 100 degrees and sink back to 60.
        const float jolt = t < 0.25f ? t / 0.25f : 1.0f;
        const float slump = t < 0.25f ? 0.0f : (t - 0.25f) / 0.75f;
        p.hips.y += 0.15f * jolt * (1.0f - slump) - 0.45f * slump;
        p.euler[UpperArmL].z = -100.0f * jolt + 40.0f * slump;
        p.euler[UpperArmR].z = 100.0f * jolt - 40.0f * slump;
        p.euler[UpperLegL].x = p.euler[UpperLegR].x = -70.0f * slump;
        p.euler[LowerLegL].x = p.euler[LowerLegR].x = 110.0f * slump;
        p.euler[Spine].x = 40.0f * slump;
        p.euler[Head].x = 30.0f * slump;
    });
    AddClip(w, nodes, "death_pray", 1.2f, 9, false, [](float t, Pose& p) {
        p.hips.y -= 0.42f * t;  // down on its knees, arms to the sky
        p.euler[UpperLegL].x = p.euler[UpperLegR].x = -10.0f * t;
        // With the thigh at -10 the shin ends 85 degrees from upright, almost flat along the
        // ground.
        p.euler[LowerLegL].x = p.euler[LowerLegR].x = 95.0f * t;
        p.euler[UpperArmL].z = -160.0f * t;
        p.euler[UpperArmR].z = 160.0f * t;
        p.euler[Head].x = -30.0f * t;
    });
}

}  // namespace

std::string BuildCaveman() {
    GltfWriter w;
    const int skin = w.AddMaterial("Skin", Color(0.85f, 0.65f, 0.48f, 1.0f));
    const int body = w.AddNode("Body", -1, Vector3::zero, Quaternion::identity, w.AddMesh("Body", {Body(skin)}));
    int nodes[kBoneCount];
    std::vector<int> joints;
    // A parent must come before its children in kBones, because its node index is read here while
    // the array is still being filled.
    for (int b = 0; b < kBoneCount; ++b) {
        const BoneDef& d = kBones[b];
        // The table holds positions in the model, while a node wants the offset from its parent;
        // plain subtraction is enough because the bones are added without a rotation.
        const Vector3 local = d.parent >= 0 ? d.world - kBones[d.parent].world : d.world;
        nodes[b] = w.AddNode(d.name, d.parent >= 0 ? nodes[d.parent] : -1, local);
        joints.push_back(nodes[b]);
    }
    // The body's node was added before the bones existed, so its skin is attached afterwards. The
    // joints are listed in bone order.
    w.SetNodeSkin(body, w.AddSkin("Caveman", joints, nodes[Hips]));

    AddClip(w, nodes, "idle", 2.0f, 9, true, [](float t, Pose& p) {
        p.euler[Chest].x = 2.0f * Wave(t);
        // The offset puts the head out of step with the breathing; the clip begins and ends with
        // the head turned by about 4.7 degrees.
        p.euler[Head].y = 8.0f * Wave(t, 1.0f, 0.1f);
        p.euler[UpperArmL].z = -4.0f - 2.0f * Wave(t);
        p.euler[UpperArmR].z = 4.0f + 2.0f * Wave(t);
        p.hips.y += 0.01f * Wave(t, 2.0f);
    });
    AddClip(w, nodes, "walk", 1.0f, 9, true, [](float t, Pose& p) { Stride(p, t, 35.0f, 40.0f, 35.0f); });
    AddClip(w, nodes, "run", 0.6f, 9, true, [](float t, Pose& p) {
        Stride(p, t, 55.0f, 80.0f, 50.0f);
        p.euler[Spine].x = 12.0f;
        // Has to follow Stride, which bends the forearms by a mere 15 degrees.
        p.euler[LowerArmL].x = p.euler[LowerArmR].x = -70.0f;
    });
    AddClip(w, nodes, "fall", 0.6f, 7, true, [](float t, Pose& p) {
        p.euler[UpperArmL].z = -140.0f + 20.0f * Wave(t);
        p.euler[UpperArmR].z = 140.0f + 20.0f * Wave(t, 1.0f, 0.5f);
        p.euler[UpperLegL].x = -20.0f * Wave(t);
        p.euler[UpperLegR].x = 20.0f * Wave(t);
        p.euler[LowerLegL].x = p.euler[LowerLegR].x = 25.0f;
        p.euler[Head].x = 10.0f;
    });
    AddClip(w, nodes, "land", 0.4f, 5, false, [](float t, Pose& p) {
        const float squat = std::sin(3.14159265f * t);  // down and back up, feet flat on the ground
        p.hips.y -= 0.22f * squat;
        // The same level-sole rule as in a crouch: -50 + 90 - 40 = 0.
        p.euler[UpperLegL].x = p.euler[UpperLegR].x = -50.0f * squat;
        p.euler[LowerLegL].x = p.euler[LowerLegR].x = 90.0f * squat;
        p.euler[FootL].x = p.euler[FootR].x = -40.0f * squat;
    });
    AddClip(w, nodes, "push", 1.2f, 9, true, [](float t, Pose& p) {
        Stride(p, t, 25.0f, 30.0f, 0.0f);
        p.euler[Spine].x = 20.0f;
        p.euler[UpperArmL].x = p.euler[UpperArmR].x = -80.0f + 5.0f * Wave(t, 2.0f);
        p.euler[LowerArmL].x = p.euler[LowerArmR].x = -10.0f;
        p.euler[Head].x = -15.0f;
    });
    AddClip(w, nodes, "cheer", 0.8f, 9, true, [](float t, Pose& p) {
        p.euler[UpperArmL].z = -160.0f + 15.0f * Wave(t, 2.0f);
        p.euler[UpperArmR].z = 160.0f - 15.0f * Wave(t, 2.0f);
        p.euler[LowerArmL].z = -10.0f;
        p.euler[LowerArmR].z = 10.0f;
        p.hips.y += 0.08f * std::fabs(Wave(t));
        p.euler[Head].x = -10.0f;
    });
    AddClip(w, nodes, "death_fall", 1.0f, 6, false, [](float t, Pose& p) {
        // Squared so that the fall gathers speed: at phase 0.6 the body has tipped by 32 of its 90
        // degrees.
        const float fall = t * t;
        p.euler[Hips].x = -90.0f * fall;                 // over onto the back
        p.hips.y = kBones[Hips].world.y - 0.58f * fall;  // the back on the ground
        p.euler[UpperArmL].z = -80.0f * t;
        p.euler[UpperArmR].z = 80.0f * t;
        p.euler[UpperLegL].x = p.euler[UpperLegR].x = -15.0f * t;
        p.euler[Head].x = -20.0f * t;
    });
    AddClip(w, nodes, "death_burn", 1.2f, 13, false, [](float t, Pose& p) {
        p.euler[Hips].y = 15.0f * Wave(t, 6.0f);
        p.hips.y = kBones[Hips].world.y - 0.53f * t;
        // Ends at 0.8 of the width and 0.6 of the height.
        p.hipsScale = Vector3(1.0f - 0.2f * t, 1.0f - 0.4f * t, 1.0f - 0.2f * t);
        p.euler[UpperLegL].x = p.euler[UpperLegR].x = -60.0f * t;
        p.euler[LowerLegL].x = p.euler[LowerLegR].x = 100.0f * t;
        p.euler[FootL].x = p.euler[FootR].x = -40.0f * t;
        p.euler[UpperArmL].z = -120.0f + 30.0f * Wave(t, 6.0f);
        p.euler[UpperArmR].z = 120.0f + 30.0f * Wave(t, 6.0f, 0.5f);
    });
    // Flattened at once and kept flat: step keys.
    AddClip(
        w, nodes, "death_squash", 0.3f, 3, false,
        [](float t, Pose& p) {
            // The first key keeps the rest pose; the two later keys are the same flat pose.
            if (t <= 0.0f) return;
            p.hipsScale = Vector3(1.4f, 0.15f, 1.4f);
            // 0.9 stands for the hips' height above the soles at y = -1, and 0.15 is the height
            // scale set above: the hips end at -0.865. Either number has to follow a change to the
            // rest pose or the scale.
            p.hips.y = -1.0f + 0.9f * 0.15f;  // feet stay on the ground
        },
        true);
    // The club lands at "AttackMoment", between the strike's keys 3 and 4.
    AddClip(w, nodes, "attack", 0.6f, 7, true,
            [](float t, Pose& p) {
                // Club arm up and over, strike down in front, back to rest.
                static const float kArm[] = {0.0f, -110.0f, -160.0f, -100.0f, -40.0f, -20.0f, 0.0f};
                static const float kLean[] = {0.0f, -5.0f, -10.0f, 10.0f, 20.0f, 10.0f, 0.0f};
                // Turns the phase back into a key number from 0 to 6. Rounding matters, as a
                // product just under a whole number would be cut down to the key before. The
                // tables hold one entry per key, so a new key count needs new tables and a new
                // look at the event's phase.
                const int k = static_cast<int>(std::lround(t * 6.0f));
                p.euler[UpperArmR].x = kArm[k];
                p.euler[LowerArmR].x = -30.0f;
                p.euler[Spine].x = kLean[k];
                // The free arm swings the other way at a third of the strength or so: 48 degrees
                // when the club arm is at -160.
                p.euler[UpperArmL].x = -0.3f * kArm[k];
            },
            false, {{"AttackMoment", 0.625f}});
    AddActiveIdleClips(w, nodes);
    AddPawnActionClips(w, nodes);
    // Comes last, once the mesh, skin and clips have all been added.
    return w.Finish();
}

}  // namespace artgen
