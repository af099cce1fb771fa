#pragma once

// The goal's pool is declared among the level objects, where the AI's path walks read it.
#include "level_objects/ZBPawnCounter.h"
