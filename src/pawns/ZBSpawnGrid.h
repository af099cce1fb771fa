#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/serialize/FieldVisitor.h"

// The share of the spawn area's width (a column) or depth (a row), in whole percent. The
// previous value is kept so an edit can be told from a value that was always there.
struct ColumnOrRowConfigs {
    int32_t lastPercent = -1;
    int32_t percent = 0;

    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, lastPercent);
        ZB_FIELD(v, percent);
    }
};

// One column of the spawn grid: its width and one cell per row, in world space.
struct ZBSpawnColumn {
    float xSize = 0.0f;
    std::vector<engine::Bounds> rows;

    void Fields(engine::FieldVisitor& v);
};

// The share bookkeeping and cell layout of a spawner's grid, apart from the spawner so the
// arithmetic can be checked on its own.
namespace ZBSpawnGrid {

// Spreads delta over the other entries until the shares add up to exactly 100: forward
// from the edited entry, then wrapping round for a positive rest, then, while the sum is
// still off, again over every entry with nothing ignored or frozen. An empty list is left.
void CompensatePercent(std::vector<ColumnOrRowConfigs>& configs, int32_t delta, int indexToIgnore, bool freezeFirst);

// Clamps each edited share (percent != lastPercent) and compensates the others for it.
void UpdatePercents(std::vector<ColumnOrRowConfigs>& configs, bool freezeFirst);

// Equal shares, the first entry (the first unfrozen one with freezeFirst) taking the rest
// of the integer division. Returns the share and writes the rest.
int32_t MatchSizes(std::vector<ColumnOrRowConfigs>& configs, bool freezeFirst, int32_t& rest);

// Resizes columns to the configs and lays out the cells: columns left to right along x,
// rows front to back along z, each cell the full height of the area.
void LayoutCells(const engine::Bounds& area, const std::vector<ColumnOrRowConfigs>& columnsConfigs,
                 const std::vector<ColumnOrRowConfigs>& rowsConfigs, std::vector<ZBSpawnColumn>& columns);

}  // namespace ZBSpawnGrid
