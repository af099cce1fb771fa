#pragma once

#include <string>

namespace artgen {

// Each returns the whole text of one .gltf file.
std::string BuildTiles();
std::string BuildGoal();
std::string BuildSpawner();
std::string BuildWayPoint();
std::string BuildMarker();
std::string BuildCaveman();
std::string BuildCavemanLook();  // the puppet's body parts, skeleton, hats and shadow
std::string BuildProps();    // a builder's plank bridge and a beam for rays
std::string BuildHazards();  // the level objects' looks: balls, discs, a cannon, a shark, a spook
std::string BuildMap();      // the world map: level buttons, island ground, sea, paths, palms, walkers
std::string BuildChests();
std::string BuildGod();      // the quest window's god on his cloud, with his clips   // the chest opener's chests: a body and a hinged lid per chest model

// A flipbook sheet of a blood splat, 4 x 2 frames, as a PNG file.
bool WriteBloodSplatSheet(const std::string& path);
// The interface's icons (IconStar.png, IconBoons.png, one per boon) into that folder.
bool WriteIcons(const std::string& dir);
// The spell glyphs of the menus' cards: Spell<ShortName>.png.
bool WriteSpellIcons(const std::string& dir);
// The world map's buildings and the storm cloud.
bool WriteMapIcons(const std::string& dir);
// The quest window's god sprites: each god's background and claimed plate, and the bar edge.
bool WriteQuestGodSprites(const std::string& dir);

}  // namespace artgen
