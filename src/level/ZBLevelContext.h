#pragma once

// The level context sits with the objects it registers, so the pawns, the AI and the level
// objects read it without reaching up to the level; the level's own files keep this path.
#include "level_objects/ZBLevelContext.h"
