/*
 * Keeps one scene object per entry of blocks, placed from the palette's templates under the grid.
 * Tick calls FastCheck, which decides from the dirty flag and the list sizes whether RefreshBlocks
 * has to run. blocks[i] and managedObjects[i] belong together, and the refresh relies on that
 * pairing to move existing objects and create the rest.
 */
#include "presentation/tile_art/ZBLevelGrid.h"

#include <string>

#include "board/ZBGround.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"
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

engine::Quaternion ZBLevelGrid::WorldRotation(const ZBLevelBlockData& block) {
    // Direction counts quarter turns about y: West, 3, gives 270 degrees.
    return engine::Quaternion::Euler(0.0f, 90.0f * static_cast<float>(block.direction), 0.0f);
}

// Cell {1, 0, -2} lands at world (4, 0, -8).
engine::Vector3 ZBLevelGrid::WorldPosition(const ZBLevelBlockData& block) {
    return {static_cast<float>(block.position[0]) * kCellSize, static_cast<float>(block.position[1]) * kCellSize,
            static_cast<float>(block.position[2]) * kCellSize};
}

void ZBLevelGrid::Tick() {
    engine::Log::Info("Tick!", this);
    FastCheck();
}

void ZBLevelGrid::FastCheck() {
    if (blocks.empty()) {
        blocks.push_back({});
        dirty = true;
    }
    if (managedObjects.size() != blocks.size()) dirty = true;
    if (dirty) RefreshBlocks();
}

void ZBLevelGrid::RefreshBlocks() {
    const ZBEditorPalette* p = palette.Get();
    if (!p) {
        engine::Log::Error("can't refresh level with empty palette", this);
        return;
    }
    engine::Transform* self = transform();
    if (static_cast<int>(managedObjects.size()) != self->childCount()) {
        engine::Log::Warning("children count mismatch", this);
        managedObjects.clear();
        // Runs from the last child down so that destroying one does not shift the index of those
        // still to go.
        for (int i = self->childCount() - 1; i >= 0; --i) engine::Lifecycle::DestroyNow(self->GetChild(i)->gameObject());
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const engine::Vector3 at = WorldPosition(blocks[i]);
        // Objects already managed are just moved; type is read only for the blocks past the end of
        // the list.
        if (i < managedObjects.size()) {
            if (engine::GameObject* go = managedObjects[i].Get()) go->transform()->SetPositionAndRotation(at, WorldRotation(blocks[i]));
            continue;
        }
        const int type = blocks[i].type;
        const engine::GameObject* source =
            type >= 0 && type < static_cast<int>(p->templates.size()) ? p->templates[static_cast<size_t>(type)].block.Get()
                                                                       : nullptr;
        if (!source) {
            engine::Log::Error("blocks[" + std::to_string(i) + "].type: no palette template " + std::to_string(type), this);
            // An empty entry holds the place, so the next object made still lands at the index of
            // its own block.
            managedObjects.emplace_back(nullptr);
            continue;
        }
        engine::GameObject* made = engine::Instantiate(*source, self);
        made->SetActive(true);
        made->transform()->SetPositionAndRotation(at, WorldRotation(blocks[i]));
        managedObjects.emplace_back(made);
    }
    dirty = false;
}

void ZBBlock::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, ground);
    ZB_FIELD(v, data);
}

// A ground already set is kept; an empty one is looked up on the same object.
void ZBBlock::Validate(engine::ValidationContext&) {
    if (!ground && gameObject()) ground = gameObject()->GetComponent<ZBGround>();
}
