#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "application/ZBHeadlessRun.h"

// Keeps recorded pointer scripts true when the camera changes: a play records, for every
// pointer event that is not over the interface, the world point under it; a play with the
// new camera then puts each event at the pixel where that point is seen at that moment.
// Gameplay is identical up to each event, so the camera is too. Interface events are kept.
class ZBScriptAim {
public:
    struct Point {
        int line = 0;         // in the script, from 1
        bool world = false;   // false: over the interface, kept as written
        engine::Vector3 at;   // the world point the event aimed at
    };

    // Hooks settings so that the play fills points.
    static void Record(ZBHeadlessRun::PlaySettings& settings, std::vector<Point>& points);
    // Hooks settings so that the play moves each world event of points to where its point is
    // seen, and fills screen with the pixels used (by line).
    static void Aim(ZBHeadlessRun::PlaySettings& settings, const std::vector<Point>& points,
                    std::map<int, engine::Vector2>& screen);

    static bool Save(const std::string& path, const std::vector<Point>& points, std::string& error);
    static bool Load(const std::string& path, std::vector<Point>& points, std::string& error);
    // Copies the script at from to to, with the pointer events of the given lines moved to
    // their pixels (rounded); comments and every other line are copied as they are.
    static bool WriteScript(const std::string& from, const std::string& to, const std::map<int, engine::Vector2>& screen,
                            std::string& error);
};
