#pragma once

#include <string>

// `zb navlinks`: the navigation links of a scene's board, made by its ZBNavMeshLinkGenerator
// (one with the defaults is added when the scene has none) and written back into the file
// as children of the generator's object, named in its `generatedLinks`. Everything else in
// the file stays as it was.
class ZBNavLinkTool {
public:
    // Loads the scene (a path under the data root, e.g. "scenes/Levels/Cliff"), runs the
    // border tests and replaces the links made earlier with the new ones, so a second run
    // writes the same file. False with a message naming the file; a scene that loads with
    // errors is not written. made is the number of links now in the file.
    static bool GenerateSceneFile(const std::string& scenePath, int& made, std::string& error);
    // Removes the generated links from the file and empties the list; removed is their number.
    static bool CleanSceneFile(const std::string& scenePath, int& removed, std::string& error);
};
