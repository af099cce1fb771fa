#include "presentation/tile_art/ZBLevelGrid.h"

#include "board/ZBGround.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBEditorPalette);
ZB_REGISTER_ASSET(LevelEditorData);
ZB_REGISTER_COMPONENT(ZBLevelGrid);
ZB_REGISTER_COMPONENT(ZBBlock);

void ZBLevelGrid::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, palette);
    ZB_FIELD(v, blocks);
    ZB_FIELD(v, managedObjects);
    ZB_FIELD(v, objectList1);
    ZB_FIELD(v, objectList2);
}

engine::Vector3 ZBLevelGrid::WorldPosition(const ZBLevelBlockData& block) {
    return {static_cast<float>(block.position[0]) * kCellSize, static_cast<float>(block.position[1]) * kCellSize,
            static_cast<float>(block.position[2]) * kCellSize};
}

void ZBBlock::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, ground);
    ZB_FIELD(v, data);
}

void ZBBlock::Validate(engine::ValidationContext&) {
    if (!ground && gameObject()) ground = gameObject()->GetComponent<ZBGround>();
}
