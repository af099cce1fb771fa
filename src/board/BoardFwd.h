#pragma once

#include <cstdint>

// Forward declarations of the types in src/board/, for headers that only name them.

struct ZBBoardLevel;
class ZBGround;
class ZBGroundDefinition;
class ZBGroundDynamic;
class ZBLevelConstructor;
class ZBTile;
class ZBTileFace;
class ZBTileGroup;
class ZBTileNeighbors;
class ZBTileNeighborsController;
enum class GroundSoundType : int32_t;
