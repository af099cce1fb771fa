/*
 * Turns, inverts and converts the board's directions, and compares neighbour states and records.
 * TurnRight and TurnLeft do the quarter turns for the public rotations and the local-direction
 * lookups; their fallback argument decides what a value outside the six directions becomes.
 * Conversions from vectors compare with the constants the ToVector overloads return, so a scaled
 * vector is not recognised. When no constant fits, they log and return a fallback value. Nothing
 * here keeps state, so calls need no particular order.
 */
#include "board/ZBTilesUtils.h"

#include <cstdio>
#include <string>

#include "board/ZBTileNeighbors.h"
#include "engine/core/Log.h"

using engine::Vector3;

namespace {

using D = ZBTileDir;


std::string VectorText(const Vector3& v) {
    char text[96];
    // Bounded by the buffer: very large components cut the text short at 95 characters instead of
    // overrunning it.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

// Quarter turn to the right on the horizontal plane; Up and Down as given.
ZBTileDir TurnRight(ZBTileDir dir, ZBTileDir fallback) {
    switch (dir) {
        case D::Forward: return D::Right;
        case D::Back: return D::Left;
        case D::Left: return D::Forward;
        case D::Right: return D::Back;
        case D::Up:
        case D::Down: return dir;
    }
    return fallback;
}

// Undoes TurnRight on the horizontal plane: Forward goes to Left, and TurnRight brings Left back
// to Forward.
ZBTileDir TurnLeft(ZBTileDir dir, ZBTileDir fallback) {
    switch (dir) {
        case D::Forward: return D::Left;
        case D::Back: return D::Right;
        case D::Left: return D::Back;
        case D::Right: return D::Forward;
        case D::Up:
        case D::Down: return dir;
    }
    return fallback;
}

}  // namespace

ZBTileDir ZBTilesUtils::Right(ZBTileDir dir) {
    // Unlike RotateClockwise, this one flips Up and Down.
    if (dir == D::Up) return D::Down;
    if (dir == D::Down) return D::Up;
    return TurnRight(dir, D::Forward);
}

ZBTileDir ZBTilesUtils::RotateClockwise(ZBTileDir dir) { return TurnRight(dir, dir); }

// Up and Down stay as they are, so Left undoes Right only for the horizontal directions.
ZBTileDir ZBTilesUtils::Left(ZBTileDir dir) { return TurnLeft(dir, dir); }

ZBTileDir ZBTilesUtils::Invert(ZBTileDir dir) {
    switch (dir) {
        case D::Forward: return D::Back;
        case D::Back: return D::Forward;
        case D::Left: return D::Right;
        case D::Right: return D::Left;
        case D::Up: return D::Down;
        case D::Down: return D::Up;
    }
    return D::Forward;
}

// Degrees clockwise from Forward, so each right turn adds 90 and Left's 270 wraps to 0. Up and
// Down also give 0 and cannot be told from Forward by the angle.
float ZBTilesUtils::GetRotationAngle(ZBTileDir dir) {
    switch (dir) {
        case D::Back: return 180.0f;
        case D::Left: return 270.0f;
        case D::Right: return 90.0f;
        default: return 0.0f;
    }
}

// Turns objForward by as much as globalDir is turned from Forward: with an object facing Right,
// Forward gives Right and Right gives Back. Up and Down ignore the object's facing.
ZBTileDir ZBTilesUtils::GetLocalDirFor(ZBTileDir globalDir, ZBTileDir objForward) {
    switch (globalDir) {
        case D::Forward: return objForward;
        case D::Back: return Invert(objForward);
        case D::Left: return TurnLeft(objForward, D::Forward);
        case D::Right: return TurnRight(objForward, D::Forward);
        case D::Up: return D::Up;
        case D::Down: return D::Down;
    }
    return D::Forward;
}

// Undoes GetLocalDirFor for horizontal directions by turning the other way: with an object facing
// Right, Back goes to Right and Right goes to Forward.
ZBTileDir ZBTilesUtils::GetLocalDirForGlobalDir(ZBTileDir globalDir, ZBTileDir objForward) {
    switch (objForward) {
        case D::Right: return TurnLeft(globalDir, globalDir);
        case D::Left: return TurnRight(globalDir, globalDir);
        // Seen from behind, Up and Down swap too: Invert flips every axis.
        case D::Back: return Invert(globalDir);
        default: return globalDir;
    }
}

Vector3 ZBTilesUtils::ToVector(ZBTileDir dir) {
    switch (dir) {
        case D::Back: return Vector3::back;
        case D::Left: return Vector3::left;
        case D::Right: return Vector3::right;
        case D::Up: return Vector3::up;
        case D::Down: return Vector3::down;
        default: return Vector3::forward;
    }
}

Vector3 ZBTilesUtils::ToVector(ZBTileDirection dir) {
    switch (dir) {
        case ZBTileDirection::X_Positive: return Vector3::right;
        case ZBTileDirection::X_Negative: return Vector3::left;
        case ZBTileDirection::Z_Positive: return Vector3::forward;
        case ZBTileDirection::Z_Negative: return Vector3::back;
        default: break;
    }
    engine::Log::Error("Invalid Direction");
    return Vector3::zero;
}

Vector3 ZBTilesUtils::ToVector(ZBNeighborsDir neighborDir) {
    using N = ZBNeighborsDir;
    switch (neighborDir) {
        case N::Front: return Vector3::forward;
        case N::Back: return Vector3::back;
        case N::Left: return Vector3::left;
        case N::Right: return Vector3::right;
        case N::Up: return Vector3::up;
        case N::Down: return Vector3::down;
        case N::FrontRight: return frontRight;
        case N::FrontLeft: return frontLeft;
        case N::BackRight: return backRight;
        case N::BackLeft: return backLeft;
    }
    engine::Log::Warning("Trying to find direction using vector: " + ToString(neighborDir) +
                         " But no tileDirection fits, returning down as default");
    return Vector3::down;
}

bool ZBTilesUtils::VectorsEqual(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }

// Only the four horizontal directions are tried, so Down is the answer for everything else, Up's
// vector included, and comes with a warning.
ZBTileDir ZBTilesUtils::ToTileDir(const Vector3& v) {
    for (ZBTileDir dir : {D::Forward, D::Back, D::Left, D::Right})
        if (VectorsEqual(v, ToVector(dir))) return dir;
    engine::Log::Warning("Trying to find direction using vector: " + VectorText(v) +
                         " But no tileDirection fits, returning down as default");
    return D::Down;
}

ZBNeighborsDir ZBTilesUtils::ToNeighborsDir(const Vector3& v) {
    using N = ZBNeighborsDir;
    const std::pair<Vector3, N> kOrder[] = {
        {Vector3::forward, N::Front}, {Vector3::back, N::Back},   {Vector3::right, N::Right},
        {Vector3::left, N::Left},     {Vector3::down, N::Down},   {Vector3::up, N::Up},
        {frontLeft, N::FrontLeft},    {frontRight, N::FrontRight}, {backRight, N::BackRight},
        {backLeft, N::BackLeft}};
    for (const auto& [vector, slot] : kOrder)
        if (VectorsEqual(v, vector)) return slot;
    engine::Log::Warning("Asking to convert vector: " + VectorText(v) + " to neighborDir, but no neighbor dir was found");
    // Front is also a genuine result, so only the log tells a failed lookup apart.
    return N::Front;
}

ZBTileDirection ZBTilesUtils::DirFromVector(const Vector3& v) {
    if (VectorsEqual(v, Vector3::right)) return ZBTileDirection::X_Positive;
    if (VectorsEqual(v, Vector3::left)) return ZBTileDirection::X_Negative;
    if (VectorsEqual(v, Vector3::forward)) return ZBTileDirection::Z_Positive;
    if (VectorsEqual(v, Vector3::back)) return ZBTileDirection::Z_Negative;
    engine::Log::Error("Invalid Direction");
    // COUNT marks the failure; ToVector answers it with another error and a zero vector, so check
    // for it before converting back.
    return ZBTileDirection::COUNT;
}

// A negative tileAmounts moves the opposite way and 0 stays put. Vertical moves use the same
// tileSize as horizontal ones.
Vector3 ZBTilesUtils::MoveToDir(const Vector3& startPosition, ZBTileDir dir, int tileAmounts) {
    return startPosition + ToVector(dir) * static_cast<float>(tileAmounts) * static_cast<float>(tileSize);
}

Vector3 ZBTilesUtils::GetEulerAnglesForRamps(ZBTileDir faceRotation) {
    return faceRotation == D::Back ? Vector3{270.0f, 180.0f, 0.0f} : Vector3::zero;
}

// Not symmetric: state1 is the pattern side, whose Ignore accepts anything. An Ignore in state2 is
// accepted only by an Ignore in state1, so Empty against Ignore fails.
bool ZBTilesUtils::CheckMatch(NeigborState state1, NeigborState state2) {
    switch (state1) {
        case NeigborState::Empty: return state2 == NeigborState::Empty;
        case NeigborState::Ocuppied: return state2 == NeigborState::Ocuppied;
        case NeigborState::Ignore: return true;
    }
    return false;
}

// Here the pattern is the second argument, so the states are handed on in swapped order. Up and
// down are not compared, and neither is the facing: both records must already be turned to the
// same frame, as slots are paired by name.
bool ZBTilesUtils::CheckMatch(const ZBTileNeighbors& tilePathToCheck, const ZBTileNeighbors& other) {
    using N = ZBNeighborsDir;
    for (N slot : {N::FrontLeft, N::Front, N::FrontRight, N::Left, N::Right, N::BackLeft, N::Back, N::BackRight})
        if (!CheckMatch(other.State(slot), tilePathToCheck.State(slot))) return false;
    return true;
}
