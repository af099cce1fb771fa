/*
 * Holds the states of the slots around a tile (four sides, four corners, up and down), relative to
 * a forward direction, beside a list of the neighbouring tiles, and compares such records under
 * rotation. A match copies the states into a working record owned by the object, turns that copy
 * and passes it to ZBTilesUtils::CheckMatch, so the returned pointer shows the orientation that
 * matched. The rotating, flipping and matching helpers reuse that one working record, so a result
 * lasts only until the next such call. The controller wraps a record as a component and adds
 * printing and resetting.
 */
#include "board/ZBTileNeighbors.h"

#include <string>

#include "board/ZBTile.h"
#include "board/ZBTilesUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

using N = ZBNeighborsDir;

ZB_REGISTER_COMPONENT(ZBTileNeighborsController);

ZBTileNeighbors::ZBTileNeighbors(const ZBTileNeighbors& other) { *this = other; }

// The working record is not copied: each object owns its own through a unique pointer and builds
// it when first needed.
ZBTileNeighbors& ZBTileNeighbors::operator=(const ZBTileNeighbors& other) {
    if (this == &other) return *this;
    CopyFrom(other);
    neighbornTiles = other.neighbornTiles;
    return *this;
}

// bakedPathForMatches is left out, since Scratch() can recreate it at any time.
void ZBTileNeighbors::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, forward);
    ZB_FIELD(v, front);
    ZB_FIELD(v, frontRight);
    ZB_FIELD(v, frontLeft);
    ZB_FIELD(v, Left);
    ZB_FIELD(v, right);
    ZB_FIELD(v, back);
    ZB_FIELD(v, backRight);
    ZB_FIELD(v, backLeft);
    ZB_FIELD(v, up);
    ZB_FIELD(v, down);
    ZB_FIELD(v, neighbornTiles);
}

NeigborState ZBTileNeighbors::State(ZBNeighborsDir slot) const {
    switch (slot) {
        case N::Front: return front;
        case N::FrontRight: return frontRight;
        case N::FrontLeft: return frontLeft;
        case N::Left: return Left;
        case N::Right: return right;
        case N::Back: return back;
        case N::BackRight: return backRight;
        case N::BackLeft: return backLeft;
        case N::Up: return up;
        case N::Down: return down;
    }
    return NeigborState::Empty;
}

void ZBTileNeighbors::SetState(ZBNeighborsDir slot, NeigborState state) {
    switch (slot) {
        case N::Front: front = state; break;
        case N::FrontRight: frontRight = state; break;
        case N::FrontLeft: frontLeft = state; break;
        case N::Left: Left = state; break;
        case N::Right: right = state; break;
        case N::Back: back = state; break;
        case N::BackRight: backRight = state; break;
        case N::BackLeft: backLeft = state; break;
        case N::Up: up = state; break;
        case N::Down: down = state; break;
    }
}

ZBNeighborsDir ZBTileNeighbors::SlotOf(ZBTileDir dir) {
    switch (dir) {
        case ZBTileDir::Forward: return N::Front;
        case ZBTileDir::Back: return N::Back;
        case ZBTileDir::Left: return N::Left;
        case ZBTileDir::Right: return N::Right;
        case ZBTileDir::Up: return N::Up;
        case ZBTileDir::Down: return N::Down;
    }
    // Values outside the enum land on Front, so callers holding unchecked directions test the
    // range first.
    return N::Front;
}

NeigborState ZBTileNeighbors::GetNeighborStateForTileDir(ZBTileDir dir) const {
    const int d = static_cast<int>(dir);
    // Without this test a value such as -1 would be answered with the state in front, through
    // SlotOf's fallback.
    if (d < 0 || d > 5) return NeigborState::Empty;
    return State(SlotOf(dir));
}

// The order of two perpendicular horizontal directions does not matter: Forward with Left and Left
// with Forward both give frontLeft. Any other pair falls back to the state of dir1 alone, so
// Forward with Up gives front, and Up with Left gives up.
NeigborState ZBTileNeighbors::GetNeighborStateForCornerDir(ZBTileDir dir1, ZBTileDir dir2) const {
    using D = ZBTileDir;
    switch (dir1) {
        case D::Forward: return dir2 == D::Left ? frontLeft : dir2 == D::Right ? frontRight : front;
        case D::Back: return dir2 == D::Left ? backLeft : dir2 == D::Right ? backRight : back;
        case D::Left: return dir2 == D::Back ? backLeft : dir2 == D::Forward ? frontLeft : Left;
        case D::Right: return dir2 == D::Back ? backRight : dir2 == D::Forward ? frontRight : right;
        case D::Up: return up;
        case D::Down: return down;
    }
    return NeigborState::Empty;
}

ZBTile* ZBTileNeighbors::GetNeighborTileForDir(ZBTileDir dir) const {
    const int d = static_cast<int>(dir);
    if (d < 0 || d > 5) return nullptr;
    return GetNeighborTileForDir(SlotOf(dir));
}

ZBTile* ZBTileNeighbors::GetNeighborTileForDir(ZBNeighborsDir dir) const {
    // The slot's number is the index into a serialized list, so renumbering ZBNeighborsDir would
    // make stored lists name the wrong sides.
    const size_t i = static_cast<size_t>(dir);
    // A record baked before up and down existed has only 8 slots.
    if (static_cast<int>(dir) < 0 || i >= neighbornTiles.size()) return nullptr;
    return neighbornTiles[i].Get();
}

// Steps through a cycle of three, so three calls lead back to the starting state.
NeigborState ZBTileNeighbors::SwitchState(NeigborState oldState) {
    switch (oldState) {
        case NeigborState::Empty: return NeigborState::Ocuppied;
        case NeigborState::Ocuppied: return NeigborState::Ignore;
        case NeigborState::Ignore: return NeigborState::Empty;
    }
    return oldState;
}

// Turns the facing, not the surroundings: after a clockwise turn, what was on the right is now in
// front, and what was in front is on the left. Up, down and neighbornTiles stay as they are.
void ZBTileNeighbors::RotateClockWise() {
    // All eight states are read before any is written, because the assignments form closed cycles
    // and would otherwise read values already replaced.
    const NeigborState f = front, r = right, b = back, l = Left;
    const NeigborState fr = frontRight, br = backRight, bl = backLeft, fl = frontLeft;
    front = r;
    right = b;
    back = l;
    Left = f;
    frontRight = br;
    backRight = bl;
    backLeft = fl;
    frontLeft = fr;
    forward = ZBTilesUtils::RotateClockwise(forward);
}

void ZBTileNeighbors::RotateCounterClockWise() {
    const NeigborState f = front, r = right, b = back, l = Left;
    const NeigborState fr = frontRight, br = backRight, bl = backLeft, fl = frontLeft;
    front = l;
    Left = b;
    back = r;
    right = f;
    frontLeft = bl;
    backLeft = br;
    backRight = fr;
    frontRight = fl;
    forward = ZBTilesUtils::Left(forward);
}

// Turns one way only, so going from Forward to Right takes three steps. The limit of four ends the
// loop for a direction no horizontal turn can reach, such as Up; by then the states are back where
// they began.
void ZBTileNeighbors::RotateTo(ZBTileDir newForward) {
    for (int turn = 0; turn < 4 && forward != newForward; ++turn) RotateCounterClockWise();
}

// Mirrors front and back with their corners, while left, right, up, down and forward keep their
// values.
void ZBTileNeighbors::FlipVertical() {
    std::swap(front, back);
    std::swap(frontRight, backRight);
    std::swap(frontLeft, backLeft);
}

// Copies only forward and the slot states. neighbornTiles is left alone, so a working record
// filled this way gets no tiles from its source.
void ZBTileNeighbors::CopyFrom(const ZBTileNeighbors& configToCopy) {
    forward = configToCopy.forward;
    for (int s = 0; s < kNeighborSlots; ++s)
        SetState(static_cast<N>(s), configToCopy.State(static_cast<N>(s)));
}

// Strict comparison: Ignore equals only Ignore, and the same surroundings stored under another
// forward count as different. The tile lists are not compared, and a null other gives false.
bool ZBTileNeighbors::AreNeighborsStateEqual(const ZBTileNeighbors* other) const {
    if (!other || other->forward != forward) return false;
    for (int s = 0; s < kNeighborSlots; ++s)
        if (State(static_cast<N>(s)) != other->State(static_cast<N>(s))) return false;
    return true;
}

// Relabels the facing without moving any state, unlike RotateTo, and does so on the working record
// too, creating it if needed.
void ZBTileNeighbors::ResetForward(ZBTileDir newForward) {
    forward = newForward;
    Scratch().forward = newForward;
}

// Answers from the tile list, not from the states, so a slot without a tile is not a ramp.
bool ZBTileNeighbors::SideIsRamp(ZBNeighborsDir slot) const {
    const ZBTile* tile = GetNeighborTileForDir(slot);
    return tile && tile->tileType == ZBTileType::Ramp;
}

bool ZBTileNeighbors::HasNeighborsInAllSides(bool includeUp, bool includeDown, bool includeCorners,
                                             bool ignoreRamps) const {
    constexpr NeigborState O = NeigborState::Ocuppied;
    // Only Ocuppied passes; Ignore fails just as Empty does. The ramp test covers these four sides
    // and never the corners, up or down.
    for (N side : {N::Front, N::Left, N::Right, N::Back}) {
        if (State(side) != O) return false;
        if (ignoreRamps && SideIsRamp(side)) return false;
    }
    if (includeCorners && (frontLeft != O || frontRight != O || backLeft != O || backRight != O)) return false;
    if (includeUp && up != O) return false;
    if (includeDown && down != O) return false;
    return true;
}

// Checks the side at dir and the two beside it, leaving out the opposite one: Forward needs front,
// left and right, whatever back holds. The corners are the two touching dir, here frontLeft and
// frontRight. Up and Down look at their single slot and disregard both flags.
bool ZBTileNeighbors::HasNeighborsInAllArcSide(ZBTileDir dir, bool includeCorners, bool ignoreRamps) const {
    using D = ZBTileDir;
    constexpr NeigborState O = NeigborState::Ocuppied;
    N arc[3];
    N corners[2];
    switch (dir) {
        case D::Forward: arc[0] = N::Front, arc[1] = N::Left, arc[2] = N::Right, corners[0] = N::FrontLeft, corners[1] = N::FrontRight; break;
        case D::Back: arc[0] = N::Back, arc[1] = N::Left, arc[2] = N::Right, corners[0] = N::BackLeft, corners[1] = N::BackRight; break;
        case D::Left: arc[0] = N::Left, arc[1] = N::Front, arc[2] = N::Back, corners[0] = N::FrontLeft, corners[1] = N::BackLeft; break;
        case D::Right: arc[0] = N::Right, arc[1] = N::Front, arc[2] = N::Back, corners[0] = N::FrontRight, corners[1] = N::BackRight; break;
        case D::Up: return up == O;
        case D::Down: return down == O;
        default: return true;
    }
    for (N side : arc) {
        if (State(side) != O) return false;
        if (ignoreRamps && SideIsRamp(side)) return false;
    }
    if (includeCorners && (State(corners[0]) != O || State(corners[1]) != O)) return false;
    return true;
}

ZBTileNeighbors& ZBTileNeighbors::Scratch() {
    // Created on first use, because a record that held another by value could not be defined.
    if (!bakedPathForMatches) bakedPathForMatches = std::make_unique<ZBTileNeighbors>();
    return *bakedPathForMatches;
}

ZBTileNeighbors* ZBTileNeighbors::CheckMatchOnAnyRotations(const ZBTileNeighbors& tilePathToCheck) {
    ZBTileNeighbors& scratch = Scratch();
    scratch.CopyFrom(*this);
    for (int turn = 0; turn < 4; ++turn) {
        // Compared before turning, so the current orientation is tried first and a match on the
        // third try returns a copy turned twice. This record itself is not turned.
        if (ZBTilesUtils::CheckMatch(scratch, tilePathToCheck)) return &scratch;
        scratch.RotateCounterClockWise();
    }
    return nullptr;
}

ZBTileNeighbors* ZBTileNeighbors::GetRotatedNeighbors(ZBTileDir dir) {
    // Turns this record itself, not just the copy, so its stored states and forward change with
    // the call.
    RotateTo(ZBTileDir::Forward);
    ZBTileNeighbors& scratch = Scratch();
    scratch.CopyFrom(*this);
    scratch.RotateTo(dir);
    return &scratch;
}

ZBTileNeighbors* ZBTileNeighbors::GetFlippedNeighbors() {
    ZBTileNeighbors& scratch = Scratch();
    scratch.CopyFrom(*this);
    scratch.FlipVertical();
    return &scratch;
}

// Tries the single orientation dir, where CheckMatchOnAnyRotations tries four; null means no match
// there.
ZBTileNeighbors* ZBTileNeighbors::CheckMatchForRotation(const ZBTileNeighbors& tilePathToCheck, ZBTileDir dir) {
    ZBTileNeighbors& scratch = Scratch();
    scratch.CopyFrom(*this);
    scratch.RotateTo(dir);
    engine::Log::Info("Setted dir to compare: " + ToString(dir));
    return ZBTilesUtils::CheckMatch(scratch, tilePathToCheck) ? &scratch : nullptr;
}

void ZBTileNeighbors::PrintAllNeighbors() const {
    auto mark = [](NeigborState s) -> std::string {
        switch (s) {
            case NeigborState::Empty: return "B";
            case NeigborState::Ocuppied: return "G";
            case NeigborState::Ignore: return "-";
        }
        return "?";
    };
    // Printed as seen from above with front on the top row and x for the tile itself; up and down
    // are not shown.
    engine::Log::Info(mark(frontLeft) + "  " + mark(front) + "  " + mark(frontRight));
    engine::Log::Info(mark(Left) + "  x  " + mark(right));
    engine::Log::Info(mark(backLeft) + "  " + mark(back) + "  " + mark(backRight));
}

void ZBTileNeighbors::PrintForward() const { engine::Log::Info(ToString(forward)); }

void ZBTileNeighborsController::Fields(engine::FieldVisitor& v) { ZB_FIELD(v, neighbors); }

ZBTile* ZBTileNeighborsController::Tile() {
    // A failed lookup is not remembered, so the next call searches again.
    if (!tile) tile = GetComponent<ZBTile>();
    return tile.Get();
}

void ZBTileNeighborsController::PrintNeighborsAndBakedNeighbors() {
    // Filled only when missing: an existing working record is printed as the last operation left
    // it, turned or flipped.
    if (!neighbors.bakedPathForMatches) neighbors.Scratch().CopyFrom(neighbors);
    neighbors.PrintAllNeighbors();
    neighbors.bakedPathForMatches->PrintAllNeighbors();
}

void ZBTileNeighborsController::PrintForwards() {
    if (!neighbors.bakedPathForMatches) neighbors.Scratch().CopyFrom(neighbors);
    neighbors.PrintForward();
    neighbors.bakedPathForMatches->PrintForward();
}

void ZBTileNeighborsController::ResetForwards() {
    // Copied before the reset, since ResetForward would otherwise create a working record without
    // this one's states.
    if (!neighbors.bakedPathForMatches) neighbors.Scratch().CopyFrom(neighbors);
    neighbors.ResetForward(ZBTileDir::Forward);
    neighbors.bakedPathForMatches->ResetForward(ZBTileDir::Forward);
}
