#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardFwd.h"
#include "board/ZBTileNeighbors.h"
#include "core/ZBTileTypes.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

// The board's art as data: biome art, skin libraries and the skin matrices matched against
// the neighbour records of a face's tiles. Only the level builder reads any of it; nothing
// here runs during play.

// Placement of one matched skin entry on its tile.
struct ZBTileArtSkinInfo {
    ZBTileDir faceRotation = ZBTileDir::Forward;
    engine::Vector3 positionOffset;
    engine::Vector3 rotationOffset;  // Euler angles, degrees
    bool isFlipped = false;

    void Fields(engine::FieldVisitor& v);
};

// What a skin puts on one face: a template, and how the dark cells of the checkerboard differ.
struct ZBTileArtFace {
    enum class SwapCheckerType : int32_t { material = 0, Template = 1 };

    ZBTileDir dir = ZBTileDir::Up;
    engine::Ref<engine::GameObject> tileTemplate;
    SwapCheckerType swapCheckerType = SwapCheckerType::material;
    engine::Ref<engine::GameObject> tileTemplateDark;
    engine::Ref<engine::Material> tileMaterialDark;
    // Names the art in logs and tests when no template is given.
    std::string label;

    void Fields(engine::FieldVisitor& v);
};

// One column of a face matrix: the tiles of the face, with one placement per tile.
struct ZBTileNeighborColumn {
    std::vector<engine::Ref<ZBTileNeighborsController>> tiles;
    std::vector<ZBTileArtSkinInfo> artSkinInfo;

    void Fields(engine::FieldVisitor& v);

    const ZBTileArtSkinInfo& GetArtSkinInfoAtIndex(int index) const { return artSkinInfo.at(index); }
    // A placement list whose length no longer matches the tiles is dropped first.
    void SetArtSkinInfoAtIndex(const ZBTileArtSkinInfo& skinInfo, int index);
};

// The tiles of one face of a group (or a lone tile), column by column.
struct ZBPathTileSkinMatrix {
    struct Size {
        int x = 0;  // entries per column
        int y = 0;  // columns
        void Fields(engine::FieldVisitor& v);
    };
    ZBTileDir currForward = ZBTileDir::Forward;
    Size size;
    std::vector<ZBTileNeighborColumn> tilesColumns;

    void Fields(engine::FieldVisitor& v);
    // size.y columns of size.x entries each.
    void Validate();
    bool Empty() const;

    // Some cells of the matrix taken together, with their tiles (a hole reads null).
    struct ZBTileCombination {
        struct Position {
            int column = 0;
            int cell = 0;
        };
        std::vector<Position> combinePositions;
        std::vector<engine::Ref<ZBTileNeighborsController>> tiles;
        // Logs "\tCombination " and " (column, cell) " for each position.
        void Print() const;
    };
    using Pair = std::array<ZBTileCombination::Position, 2>;
    // The four pairs of a 2 x 2 face, in the order its cover by pieces tries them: the two
    // rows, then the two columns.
    static constexpr std::array<Pair, 4> kPairsOf2x2 = {{{{{0, 0}, {1, 0}}}, {{{0, 1}, {1, 1}}},
                                                        {{{0, 0}, {0, 1}}}, {{{1, 0}, {1, 1}}}}};

    // The pairs of a 2 x 2 matrix with their tiles; none for another size.
    std::vector<ZBTileCombination> GetCombinationsOfTiles() const;
    // Whether every position lies inside the matrix.
    bool CanMakeTilesCombination(const std::vector<ZBTileCombination::Position>& positions) const;
    // The positions with their tiles; empty when one lies outside.
    ZBTileCombination MakeCombination(const std::vector<ZBTileCombination::Position>& positions) const;
    // Writes the tile at a position; an error names a position outside the matrix.
    bool SetTileInPosition(ZBTileNeighborsController* tile, int column, int cell);
    // The tile at (row = cell, column) of the matrix, or null.
    static ZBTileNeighborsController* GetTileInPosition(int row, int column, const ZBPathTileSkinMatrix& matrix);
    ZBTileNeighborsController* GetTileAt(int column, int cell) const { return GetTileInPosition(cell, column, *this); }
    // The position of a tile in the matrix; false when it is not there.
    bool GetIndexesForTile(const ZBTileNeighborsController* tile, int& column, int& cell) const;
    // Every cell of every column holds a tile.
    bool AreAllTilesDefined() const;
    // The facing, the size and the tiles (placements are the copy's own).
    void CopyFrom(const ZBPathTileSkinMatrix& other);
};

// A group's face matrix and the directions it serves.
struct ZBTileFaceGroupMatrixPerDir {
    std::string label;
    std::vector<ZBTileDir> aceptedDirs = {ZBTileDir::Forward};
    ZBPathTileSkinMatrix tilesMatrix;

    void Fields(engine::FieldVisitor& v);
    bool Accepts(ZBTileDir dir) const;
    void Validate();
};

// One entry of a skin: the neighbour pattern its tile must show and the art it places.
struct ZBTileSkinEntry {
    ZBTileNeighbors pattern;
    ZBTileArtFace artFace;
    // A hole in the skin's matrix: compared with nothing, places nothing.
    bool isEmpty = false;

    void Fields(engine::FieldVisitor& v);
};

struct ZBTileSkinColumn {
    std::vector<ZBTileSkinEntry> entries;
    void Fields(engine::FieldVisitor& v);
};

// One skin of a library: for a face direction, a tile kind and a size, the patterns its
// tiles must show (column by column, as the face matrix) and the placement it gives.
struct ZBTileGroupFaceSkin {
    ZBTileDir dir = ZBTileDir::Up;
    ZBTileType tileType = ZBTileType::Cube;
    engine::Vector3 size{1.0f, 1.0f, 1.0f};
    // Tried at the four quarter turns; otherwise only at the face's own facing.
    bool canRotate = true;
    // Also tried mirrored front to back.
    bool canFlip = false;
    engine::Vector3 positionOffset;
    engine::Vector3 rotationOffset;
    std::vector<ZBTileSkinColumn> columns;
    // Per-direction libraries (ZBTileSkinsPerDir) only: the way the authored matrix faces,
    // the facings never tried, and the group sizes the skin is limited to.
    ZBTileDir currForward = ZBTileDir::Forward;
    std::vector<ZBTileDir> limitedRotations;
    bool limitByTileGroupSize = false;
    std::vector<engine::Vector3> onlyForGroupSizes;
    // Set and cleared by FlipGroupVertically: the authored matrix is mirrored.
    bool isFlipped = false;

    // Editor tools on the authored matrix. A quarter turn as a matching try makes it (new
    // column i, cell k = old column k, cell (cells - 1 - i)), every pattern turned clockwise
    // and the facing stepped Forward, Right, Back, Left.
    void RotateGroup();
    // Column order reversed, every pattern mirrored front to back, isFlipped toggled.
    void FlipGroupVertically();
    // Every cell's art swaps its dark checker between material and template.
    void ChangeCheckerSwapType();

    void Fields(engine::FieldVisitor& v);
};

// The skins offered for some face directions.
struct ZBTileSkinsPerDir {
    std::vector<ZBTileDir> aceptedDirection;
    std::vector<ZBTileGroupFaceSkin> skins;

    void Fields(engine::FieldVisitor& v);
};

// A skin chosen for a face: per column and entry, the art and its placement. Laid out as
// the face matrix it was matched against.
struct ZBTileSkinMatch {
    const ZBTileGroupFaceSkin* skin = nullptr;
    std::vector<std::vector<ZBTileArtFace>> artFaces;
    std::vector<std::vector<ZBTileArtSkinInfo>> skinInfos;
};

// The skins of one look of a biome.
class ZBTileSkinsLibrary : public engine::DataAsset {
    ZB_TYPE(ZBTileSkinsLibrary, engine::DataAsset)
public:
    std::vector<ZBTileGroupFaceSkin> skins;
    // Skins by face direction, for cubes and for ramps (src/presentation/tile_art/): when
    // either is given the library matches through them, turning, mirroring and splitting.
    std::vector<ZBTileSkinsPerDir> cubeSkinsPerDir;
    std::vector<ZBTileSkinsPerDir> rampsSkinsPerDir;

    void Fields(engine::FieldVisitor& v) override;
    // Refuses a skin whose matrix has a hole in its layout (a column shorter or longer than
    // the first), which no pair of cells could be matched through.
    void Validate(engine::ValidationContext& ctx) override;
    bool UsesSkinsPerDir() const { return !cubeSkinsPerDir.empty() || !rampsSkinsPerDir.empty(); }

    // The first skin, from startIndex on and wrapping round, for that face, kind and size
    // whose patterns all match the matrix's tiles at one turn; for a 2 x 2 cube face that no
    // skin fits, a 1 x 1 skin per tile. False, with a warning, for a missing or empty matrix.
    bool GetSkinFor(ZBTileDir dir, ZBTileType tileType, const engine::Vector3& size, ZBTileDir forward,
                    const ZBPathTileSkinMatrix* neededMatrix, ZBTileSkinMatch& out, int startIndex = 0) const;
};

// One tile template of the builder's palette, with what the sort reads from it.
struct ZBTileDefinition {
    engine::Ref<engine::GameObject> tile;
    engine::Ref<engine::GameObject> preview;
    engine::Ref<engine::Texture2D> previewTexture;
    int32_t keyboardShortcut = 0;  // key code
    int32_t proyectedWallIndex = 0;
    bool proyectedSurface = false;
    int32_t skinIndex = 0;
    std::vector<ZBTileDir> skinDirections;
    std::string size;  // "XxYxZ" in world units
    engine::Vector3 sizeVector;
    ZBTileType tileType = ZBTileType::Cube;

    void Fields(engine::FieldVisitor& v);
};

// The tiles the level builder offers, in the palette's order (src/presentation/tile_art/).
class ZBTileConstructorLibrary : public engine::DataAsset {
    ZB_TYPE(ZBTileConstructorLibrary, engine::DataAsset)
public:
    std::vector<engine::Ref<engine::GameObject>> tiles;
    std::vector<ZBTileDefinition> availableTiles;
    void Fields(engine::FieldVisitor& v) override;

    // Every definition re-read from its template's group (or tile).
    void UpdateData();
    // UpdateData, then a stable sort: wall index up, projected surfaces first, kind order,
    // skin index up, skin-direction order, then the larger footprint (x times y) first.
    void Reorder();
    static int GetOrderTileType(ZBTileType type);
    static int GetOrderSkinDirections(const std::vector<ZBTileDir>& skinDirections);
    static bool HasDirections(const std::vector<ZBTileDir>& evaluateIn, const std::vector<ZBTileDir>& directions);
};

// The art of one biome.
class ZBBiomeArtData : public engine::DataAsset {
    ZB_TYPE(ZBBiomeArtData, engine::DataAsset)
public:
    std::string nameLabel;
    engine::Ref<ZBTileConstructorLibrary> tilesLibrary;
    // Indexed by a tile's or group's skinTypeIndex.
    std::vector<engine::Ref<ZBTileSkinsLibrary>> skinsLibraries;
    // Indexed by a tile's proyectedArtMaterial or a group's proyectedArtTypeIndex.
    std::vector<engine::Ref<engine::Material>> wallMaterials;
    engine::Ref<engine::Material> TopMaterial;

    void Fields(engine::FieldVisitor& v) override;
};
