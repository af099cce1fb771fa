/*
 * Numbers the boon kinds 0 to 3, COUNT being their total.
 */
#pragma once

#include <cstdint>

enum class BoonsType : int32_t { hint = 0, EnergyRefill = 1, thunderbolt = 2, reinforcements = 3, COUNT = 4 };
using ZBBoonType = BoonsType;
