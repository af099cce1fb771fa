#pragma once

// The caveman's skeleton, shared by the animated model and the look's parts: the puppet binds
// the parts to its own bones by name, so both must have these bones at these rest positions.
#include <cmath>
#include <cstdint>

#include "tools/artgen/Shapes.h"

namespace artgen::caveman {

// clang-format off
enum Bone {
    Hips, Spine, Chest, Head,
    UpperArmL, LowerArmL, HandL, UpperArmR, LowerArmR, HandR,
    UpperLegL, LowerLegL, FootL, UpperLegR, LowerLegR, FootR,
    kBoneCount
};
// clang-format on

struct BoneDef {
    const char* name;
    int parent;
    Vector3 world;  // rest position; bones carry no rest rotation
};

// Feet at y = -1, head top at y = +1, facing +z; the character's left is -x.
inline constexpr BoneDef kBones[kBoneCount] = {
    {"Hips", -1, {0.0f, -0.1f, 0.0f}},
    {"Spine", Hips, {0.0f, 0.05f, 0.0f}},
    {"Chest", Spine, {0.0f, 0.3f, 0.0f}},
    {"Head", Chest, {0.0f, 0.62f, 0.0f}},
    {"UpperArm.L", Chest, {-0.32f, 0.55f, 0.0f}},
    {"LowerArm.L", UpperArmL, {-0.32f, 0.22f, 0.0f}},
    {"Hand.L", LowerArmL, {-0.32f, -0.06f, 0.0f}},
    {"UpperArm.R", Chest, {0.32f, 0.55f, 0.0f}},
    {"LowerArm.R", UpperArmR, {0.32f, 0.22f, 0.0f}},
    {"Hand.R", LowerArmR, {0.32f, -0.06f, 0.0f}},
    {"UpperLeg.L", Hips, {-0.13f, -0.15f, 0.0f}},
    {"LowerLeg.L", UpperLegL, {-0.13f, -0.55f, 0.0f}},
    {"Foot.L", LowerLegL, {-0.13f, -0.9f, 0.0f}},
    {"UpperLeg.R", Hips, {0.13f, -0.15f, 0.0f}},
    {"LowerLeg.R", UpperLegR, {0.13f, -0.55f, 0.0f}},
    {"Foot.R", LowerLegR, {0.13f, -0.9f, 0.0f}},
};

// Rigid to its bone, except the ring of vertices at the joint end (y == jointY), shared half
// with the parent so the joint bends instead of tearing.
inline Weigher Rigid(int bone, float jointY = NAN) {
    return [bone, jointY](Vertex& v) {
        v.joints = {static_cast<uint16_t>(bone), 0, 0, 0};
        v.weights = {1.0f, 0.0f, 0.0f, 0.0f};
        if (!std::isnan(jointY) && kBones[bone].parent >= 0 && std::fabs(v.position.y - jointY) < 1e-4f) {
            v.joints[1] = static_cast<uint16_t>(kBones[bone].parent);
            v.weights = {0.5f, 0.5f, 0.0f, 0.0f};
        }
    };
}

// One box over two bones, for far parts: its upper vertices (above y) follow upper, the rest
// lower, so a whole limb bends as one block.
inline Weigher Spans(int upper, int lower, float y) {
    return [upper, lower, y](Vertex& v) {
        v.joints = {static_cast<uint16_t>(v.position.y > y ? upper : lower), 0, 0, 0};
        v.weights = {1.0f, 0.0f, 0.0f, 0.0f};
    };
}

}  // namespace artgen::caveman
