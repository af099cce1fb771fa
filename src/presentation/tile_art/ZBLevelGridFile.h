#pragma once

#include <memory>
#include <string>

#include "engine/serialize/Json.h"

namespace engine {
class Scene;
}

// A scene file opened by a board tool: its text and JSON, and the scene built from it
// (without the load-time bake check) so references resolve. Open fails, naming the file,
// for a bad path, unreadable JSON or a scene that builds with errors; Save writes only a
// file whose data changed, keeping its indent.
struct ZBSceneFileEdit {
    std::string file;
    std::string text;
    engine::Json data;
    std::unique_ptr<engine::Scene> built;

    ZBSceneFileEdit();
    ~ZBSceneFileEdit();
    bool Open(const std::string& scenePath, const char* tool, std::string& message);
    bool Save(std::string& message) const;
    // The index of a root object's first component of that type, or -1.
    static int ComponentIndex(const engine::Json& object, const char* type);
};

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
