// Load-time checks of a skin library's per-direction lists (the library itself is board data,
// src/board/ZBTileArt.h).
#include <string>

#include "board/ZBTileArt.h"
#include "engine/serialize/Validation.h"

namespace {

// The caller passes the field's name so that a rejection points at the exact place in the data,
// such as "cubeSkinsPerDir[2].skins[0].columns[1].entries". The loops go on after a rejection, so
// one pass covers both lists.
void ValidateLists(const std::vector<ZBTileSkinsPerDir>& lists, const char* name, engine::ValidationContext& ctx) {
    for (size_t l = 0; l < lists.size(); ++l) {
        if (lists[l].aceptedDirection.empty())
            ctx.Reject(std::string(name) + "[" + std::to_string(l) + "].aceptedDirection",
                       "accepts no direction, so none of its skins is ever offered");
        for (size_t s = 0; s < lists[l].skins.size(); ++s) {
            const ZBTileGroupFaceSkin& skin = lists[l].skins[s];
            const std::string at = std::string(name) + "[" + std::to_string(l) + "].skins[" + std::to_string(s) + "]";
            // The order of the two tests matters, since columns[0] may be read only once columns
            // is known not to be empty. Skipping to the next skin keeps the comparison below from
            // reading a missing first column.
            if (skin.columns.empty() || skin.columns[0].entries.empty()) {
                ctx.Reject(at + ".columns", "a skin needs at least one column of cells");
                continue;
            }
            // The first column sets the count the others must match. Counts of 4, 4, 3 reject
            // columns[2] alone, while 3, 4, 4 reject columns[1] and columns[2], although the short
            // one is columns[0].
            const size_t cells = skin.columns[0].entries.size();
            for (size_t c = 1; c < skin.columns.size(); ++c)
                if (skin.columns[c].entries.size() != cells)
                    ctx.Reject(at + ".columns[" + std::to_string(c) + "].entries",
                               "has " + std::to_string(skin.columns[c].entries.size()) + " cells where columns[0] has " +
                                   std::to_string(cells) + ": a tile combination of the matrix is missing");
        }
    }
}

}  // namespace

void ZBTileSkinsLibrary::Validate(engine::ValidationContext& ctx) {
    ValidateLists(cubeSkinsPerDir, "cubeSkinsPerDir", ctx);
    ValidateLists(rampsSkinsPerDir, "rampsSkinsPerDir", ctx);
}
