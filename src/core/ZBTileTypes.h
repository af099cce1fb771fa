#pragma once

#include <string>

// The board's direction and neighbour vocabularies. The numbers are stored in level
// scenes: never renumber them.

// Board direction; also the index of a tile's six faces.
enum class ZBTileDir : int { Forward = 0, Back = 1, Left = 2, Right = 3, Up = 4, Down = 5 };

// Axis direction of navigation links and movement overrides.
enum class ZBTileDirection : int { X_Positive = 0, X_Negative = 1, Z_Positive = 2, Z_Negative = 3, COUNT = 4 };

// Kind of a tile or tile group; a gap cube is a hole that can be opened or filled.
enum class ZBTileType : int { Cube = 0, Ramp = 1, GapCube = 2 };

// Art of a face: a material on the face's own mesh, an art template over it, or nothing.
enum class ZBTileArtType : int { Projected = 0, Skin = 1, None = 2 };

// Slot of a tile's neighbour array.
enum class ZBNeighborsDir : int {
    Front = 0,
    FrontRight = 1,
    FrontLeft = 2,
    Left = 3,
    Right = 4,
    Back = 5,
    BackRight = 6,
    BackLeft = 7,
    Up = 8,
    Down = 9
};

// State of one neighbour slot; Ignore only appears in art patterns and matches anything.
enum class NeigborState : int { Empty = 0, Ocuppied = 1, Ignore = 2 };

// Per tile or group override of a level-builder setting: Disable keeps the builder's value.
enum class ZBTileOverrideBool : int { Disable = 0, True = 1, False = 2 };

// Names for log lines; an out-of-range value prints its number.
std::string ToString(ZBTileDir dir);
std::string ToString(ZBTileDirection dir);
std::string ToString(ZBNeighborsDir dir);
std::string ToString(NeigborState state);

// The number of slots of a fully baked neighbour array (a never-baked one has 8).
inline constexpr int kNeighborSlots = 10;
