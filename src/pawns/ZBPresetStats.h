#pragma once

// A pawn kind's stats are data the profile's upgrade cards name: they live in profile.
#include "profile/ZBPresetStats.h"
