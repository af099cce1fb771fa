#pragma once

#include <string>

// `zb board SCENE`: the editor grid's refresh, written into the scene file. Each root object
// with a ZBLevelGrid gets one child per block, the block's palette template at its grid
// position times 4 units; children it already manages are moved, not remade, so a second run
// leaves the file as it was. A grid with no blocks gets one at the origin; a grid whose
// managed list and children disagree is emptied and rebuilt (with the warning "children count
// mismatch"). False, naming the file and field, for a scene with errors, a grid without a
// palette ("can't refresh level with empty palette") or a block type past the palette.
class ZBLevelGridFile {
public:
    static bool BuildBoardFile(const std::string& scenePath, int& placed, std::string& message);
};
