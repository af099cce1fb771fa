#pragma once

#include <string>

#include "application/ZBHeadlessRun.h"

namespace zbtest {

// Tutorial2 played with the bomber sent to the wrong cell: the basic pawns walk on to the edge
// and fall off it, in the level's own 40 s.
inline ZBHeadlessRun::PlaySettings Tutorial2WrongCell() {
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = "Tutorial2";
    settings.inputScript = std::string(ZB_FIXTURES_DIR) + "/play/Tutorial2WrongCell.txt";
    settings.seconds = 40.0f;
    return settings;
}

}  // namespace zbtest
