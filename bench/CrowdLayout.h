#pragma once

#include "engine/math/Vector3.h"

// Where the crowd benchmarks stand their pawns; the pawn step and its floor share it, so their
// ratio compares the same work.
//
// Pawns stand in patches of 5 x 5 at a fixed pitch, the patches well apart, so every pawn has
// the same neighbours whatever their number (its four axis neighbours overlap it: 0.9 < two
// radii of 0.5) and the cost per pawn measures the step, not the crowd's size. Piling
// hundreds onto the spawner's cells instead makes every query see every pawn.
namespace bench::crowd {

constexpr float kPitch = 0.9f;
constexpr int kPatchSide = 5;
constexpr int kPatchSize = kPatchSide * kPatchSide;
constexpr int kPatchesPerRow = 2;  // across the board's 20 units
// Farther apart than any pawn's neighbour reach, so patches never see each other.
constexpr float kPatchPitchX = 10.0f, kPatchPitchZ = 10.0f;
// A unit in from the board's edges, so a sway in place keeps every pawn over ground.
constexpr float kGridX = 1.0f, kGridZ = 1.0f;

inline engine::Vector3 Spot(int i, float y) {
    const int patch = i / kPatchSize, k = i % kPatchSize;
    return {kGridX + kPatchPitchX * static_cast<float>(patch % kPatchesPerRow) + kPitch * static_cast<float>(k % kPatchSide),
            y,
            kGridZ + kPatchPitchZ * static_cast<float>(patch / kPatchesPerRow) + kPitch * static_cast<float>(k / kPatchSide)};
}

// How far along z the patches of count pawns reach.
inline float Depth(int count) {
    const int rows = (count + kPatchSize * kPatchesPerRow - 1) / (kPatchSize * kPatchesPerRow);
    return kGridZ + kPatchPitchZ * static_cast<float>(rows);
}

}  // namespace bench::crowd
