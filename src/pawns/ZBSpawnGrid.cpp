/*
 * Keeps the whole-percent shares of a grid's columns and rows adding up to 100 and turns them into
 * boxes. An edit shows as a percent that differs from lastPercent; UpdatePercents finds it and
 * CompensatePercent passes the difference on through the other entries. LayoutCells only reads the
 * shares, so it has to run again after they change.
 */
#include "pawns/ZBSpawnGrid.h"

#include "engine/serialize/FieldVisitor.h"

#include <algorithm>

namespace {

// Bounds are saved as centre and full size, as the editor shows them.
struct SavedCell {
    engine::Vector3 center;
    engine::Vector3 size;
    void Fields(engine::FieldVisitor& v) {
        ZB_FIELD(v, center);
        ZB_FIELD(v, size);
    }
};

// One entry of a pass. Returns true when the pass ends here (the delta was absorbed).
bool TakeDelta(ColumnOrRowConfigs& c, int32_t& delta) {
    // The entry takes what fits and leaves the rest in delta: 30 with -50 becomes 0 and passes on
    // -20, while 30 with 20 becomes 50 and ends the pass.
    const int32_t a = c.percent + delta;
    bool ends = false;
    if (a > 100) {
        c.percent = 100;
        delta = a - 100;
    } else if (a < 0) {
        c.percent = 0;
        delta = a;
    } else {
        c.percent = a;
        delta = 0;
        ends = true;
    }
    // Keeping both values equal stops a compensated entry from being taken for an edit.
    c.lastPercent = c.percent;
    return ends || delta == 0;
}

}  // namespace

void ZBSpawnColumn::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, xSize);
    std::vector<SavedCell> saved;
    saved.reserve(rows.size());
    // The saved cells start from the current ones and are copied back only when reading.
    for (const engine::Bounds& b : rows) saved.push_back({b.center, b.size()});
    v.Field("rows", saved);
    if (v.IsReading()) {
        rows.clear();
        for (const SavedCell& c : saved) rows.emplace_back(c.center, c.size);
    }
}

namespace ZBSpawnGrid {

void CompensatePercent(std::vector<ColumnOrRowConfigs>& configs, int32_t delta, int indexToIgnore, bool freezeFirst) {
    // No shares can ever add up to 100.
    if (configs.empty()) return;
    const int n = static_cast<int>(configs.size());
    for (;;) {
        const int start = std::max(indexToIgnore, 0);
        auto skipped = [&](int i) { return i == indexToIgnore || (freezeFirst && i == 0); };
        bool ended = false;
        for (int i = start; i < n && !ended; ++i)
            if (!skipped(i)) ended = TakeDelta(configs[static_cast<size_t>(i)], delta);
        // A negative rest is left to the sum check below. With {20, 30, 80}, the last raised from
        // 50, nothing follows the edited entry, so the sum is 130; the free pass with -30 then
        // gives {0, 20, 80}.
        if (!ended && delta > 0)
            for (int i = 0; i < start && !ended; ++i)
                if (!skipped(i)) ended = TakeDelta(configs[static_cast<size_t>(i)], delta);

        int32_t sum = 0;
        for (const ColumnOrRowConfigs& c : configs) sum += c.percent;
        if (sum == 100) return;
        // With every entry free the next pass always closes the gap: each one can move
        // the whole way to 0 or 100.
        delta = 100 - sum;
        indexToIgnore = -1;
        freezeFirst = false;
    }
}

void UpdatePercents(std::vector<ColumnOrRowConfigs>& configs, bool freezeFirst) {
    for (size_t i = 0; i < configs.size(); ++i) {
        ColumnOrRowConfigs& c = configs[i];
        if (c.percent == c.lastPercent) continue;
        // Clamping comes before the difference is taken: 150 typed over 50 counts as 100, so the
        // others give up 50, not 100.
        c.percent = std::clamp(c.percent, 0, 100);
        CompensatePercent(configs, c.lastPercent - c.percent, static_cast<int>(i), freezeFirst);
        // The free pass may have changed the edited entry as well, so its final value is recorded.
        c.lastPercent = c.percent;
    }
}

int32_t MatchSizes(std::vector<ColumnOrRowConfigs>& configs, bool freezeFirst, int32_t& rest) {
    rest = 0;
    const size_t first = freezeFirst ? 1 : 0;
    // This also keeps count from being 0 in the division below.
    if (configs.size() <= first) return 0;
    const int32_t total = freezeFirst ? 100 - configs[0].percent : 100;
    const int32_t count = static_cast<int32_t>(configs.size() - first);
    const int32_t share = total / count;
    rest = total % count;
    // Three free entries get 34, 33 and 33. With the first of three frozen at 30, the other two
    // get 35 each.
    for (size_t i = first; i < configs.size(); ++i) configs[i].percent = share + (i == first ? rest : 0);
    for (ColumnOrRowConfigs& c : configs) c.lastPercent = c.percent;
    return share;
}

void LayoutCells(const engine::Bounds& area, const std::vector<ColumnOrRowConfigs>& columnsConfigs,
                 const std::vector<ColumnOrRowConfigs>& rowsConfigs, std::vector<ZBSpawnColumn>& columns) {
    columns.resize(columnsConfigs.size());
    for (ZBSpawnColumn& column : columns) column.rows.resize(rowsConfigs.size());

    const engine::Vector3 size = area.size();
    const engine::Vector3 lo = area.min();
    float x = lo.x;
    for (size_t k = 0; k < columns.size(); ++k) {
        ZBSpawnColumn& column = columns[k];
        // A width of 20 starting at x = -10 with shares of 25 and 75 gives widths 5 and 15,
        // centred at -7.5 and 2.5.
        column.xSize = size.x * static_cast<float>(columnsConfigs[k].percent) / 100.0f;
        float z = lo.z;
        for (size_t r = 0; r < rowsConfigs.size(); ++r) {
            const float depth = size.z * static_cast<float>(rowsConfigs[r].percent) / 100.0f;
            const engine::Vector3 center(x + column.xSize / 2.0f, area.center.y, z + depth / 2.0f);
            column.rows[r] = engine::Bounds(center, engine::Vector3(column.xSize, size.y, depth));
            z += depth;
        }
        x += column.xSize;
    }
}

}  // namespace ZBSpawnGrid
