#pragma once

// The camera's move records are data that the level and the scripted steps hold: in profile.
#include "profile/ZBCameraTweenConfigs.h"
