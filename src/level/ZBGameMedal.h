#pragma once

// The medals are declared with the pawns that list and restart them; their feats, popups and
// the root's counters they read are defined here (ZBGameMedal.cpp).
#include "pawns/ZBGameMedal.h"
