/*
 * Out of line so that the template header needs no log include; GetRandom calls it before
 * returning a default.
 */
#include "core/ZBArray.h"

#include "engine/core/Log.h"

void ZBArray::WarnEmptyRandom() { engine::Log::Warning(kEmptyRandomWarning); }
