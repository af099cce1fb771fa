#pragma once

#include "core/ZBRoundState.h"
