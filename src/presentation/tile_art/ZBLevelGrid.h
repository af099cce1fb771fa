#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"

class ZBGround;

enum class ZBDirection : int32_t { North = 0, East = 1, South = 2, West = 3 };

// One block of the editor grid: where (in grid cells of 4 units), which way, which palette entry.
struct ZBLevelBlockData {
    std::array<int32_t, 3> position{};
    ZBDirection direction = ZBDirection::North;
    int32_t type = 0;  // index into the palette's templates

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, position);
        ZB_FIELD(v, direction);
        ZB_FIELD(v, type);
    }
};

struct ZBTemplate {
    std::string idBlock;
    engine::Ref<engine::GameObject> block;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, idBlock);
        ZB_FIELD(v, block);
    }
};

// The block templates the grid places.
class ZBEditorPalette : public engine::DataAsset {
    ZB_TYPE(ZBEditorPalette, engine::DataAsset)
public:
    std::vector<ZBTemplate> templates;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, templates); }
};

// The older editor grid: places palette templates from a list of grid positions, in a scene
// being edited (Tick) or, through `zb board`, in a scene file (ZBLevelGridFile.h).
class ZBLevelGrid : public engine::Script {
    ZB_TYPE(ZBLevelGrid, engine::Script)
public:
    static constexpr float kCellSize = 4.0f;  // world units per grid cell on each axis

    engine::Ref<ZBEditorPalette> palette;
    std::vector<ZBLevelBlockData> blocks;
    std::vector<engine::Ref<engine::GameObject>> managedObjects;
    std::vector<engine::Ref<engine::GameObject>> objectList1, objectList2;  // kept, not used
    bool dirty = false;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext&) override { dirty = true; }

    static engine::Vector3 WorldPosition(const ZBLevelBlockData& block);
    // North faces the grid's +z; each step of direction turns a quarter clockwise seen from above.
    static engine::Quaternion WorldRotation(const ZBLevelBlockData& block);

    // The editor's update: logs "Tick!", then FastCheck.
    void Tick();
    // An empty grid gets one block at the origin; a grid whose managed objects and blocks
    // differ in count is dirty; a dirty grid refreshes.
    void FastCheck();
    // Each block's object at its place: managed ones are moved, missing ones made from the
    // palette under the grid (rebuilt from scratch when the managed list and the children
    // disagree); objects past the block count stay. Without a palette, an error and nothing.
    void RefreshBlocks();
};

// A placed block and its ground.
class ZBBlock : public engine::Script {
    ZB_TYPE(ZBBlock, engine::Script)
public:
    engine::Ref<ZBGround> ground;
    ZBLevelBlockData data;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext&) override;
};

// A level saved by the in-game level editor.
struct ZBLevelEditorBlock {
    std::string idBlock;
    engine::Vector3 position;
    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, idBlock);
        ZB_FIELD(v, position);
    }
};

class LevelEditorData : public engine::DataAsset {
    ZB_TYPE(LevelEditorData, engine::DataAsset)
public:
    std::vector<ZBLevelEditorBlock> levelData;
    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, levelData); }
};
