#pragma once

#include <string>

// `zb board walls|paths|static|materials SCENE`: one of the level builder's batch actions run
// over a scene file and written back into it. The scene's ZBLevelConstructor runs the action
// on the board built from the file (its neighbours baked first); what the action changed goes
// back into the file, the rest of it left as it was, and a file the action leaves alone is not
// rewritten.
//   walls      UpdateNeightborsAndWallsVisibility: neighbour records and wall visibility
//   paths      PaintAllPathTiles: the skins of skinned groups and tiles
//   static     ResetArtStaticFlag: the builder's static flag on built art and grounds
//   materials  PushNewProyectedMaterials: the biome's wall and top materials on projected faces
// False, naming the file and field, for a scene with errors, no builder, a materials run
// without a biome or wall materials, an action that logs an error, or a change the file has no
// place for (then nothing is written).
class ZBLevelConstructorFile {
public:
    enum class Action { Walls, Paths, Static, Materials };
    // The action a sub-command names; false for an unknown one.
    static bool Parse(const std::string& name, Action& action);
    static bool RunOnSceneFile(const std::string& scenePath, Action action, std::string& message);
};
