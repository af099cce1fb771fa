#pragma once

// The record is data that the camera's and the level's records hold, so it lives in profile;
// resolving it to a live object is the events' (ZBEventTargetInfo.cpp).
#include "profile/ZBEventTargetInfo.h"
