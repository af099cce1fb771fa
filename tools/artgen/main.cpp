// Writes the stand-in art: zb-artgen <output folder>, e.g. data/resources/Models.
#include <cstdio>
#include <string>

#include "tools/artgen/Models.h"
#include "tools/artgen/Shapes.h"

// Exits with 2 on wrong usage, 1 at the first file or set that fails, and 0 when all are written.
// Files written before a failure stay in the folder.
int main(int argc, char** argv) {
    // argv[0] is the program itself, so 2 means exactly one argument.
    if (argc != 2) {
        std::fprintf(stderr, "usage: zb-artgen <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Model {
        const char* file;
        std::string (*build)();
    };
    // Pairs each file name with its builder. The table holds only pointers: a builder runs when
    // the loop reaches its row, so a failed write also skips the later builders and the PNG
    // writers below.
    const Model models[] = {{"Tiles.gltf", artgen::BuildTiles},     {"Goal.gltf", artgen::BuildGoal},
                            {"Spawner.gltf", artgen::BuildSpawner}, {"WayPoint.gltf", artgen::BuildWayPoint},
                            {"Marker.gltf", artgen::BuildMarker},   {"Caveman.gltf", artgen::BuildCaveman},
                            {"Props.gltf", artgen::BuildProps},     {"Hazards.gltf", artgen::BuildHazards},
                            {"CavemanLook.gltf", artgen::BuildCavemanLook}, {"Map.gltf", artgen::BuildMap},
                            {"Chests.gltf", artgen::BuildChests},    {"God.gltf", artgen::BuildGod}};
    for (const Model& m : models)
        if (!artgen::WriteFile(dir + "/" + m.file, m.build())) return 1;
    if (!artgen::WriteBloodSplatSheet(dir + "/BloodSplat.png")) return 1;
    if (!artgen::WriteIcons(dir)) return 1;
    if (!artgen::WriteSpellIcons(dir)) return 1;
    if (!artgen::WriteMapIcons(dir)) return 1;
    if (!artgen::WriteQuestGodSprites(dir)) return 1;
    return 0;
}
