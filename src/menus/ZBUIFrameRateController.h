#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"

// Picks the graphics quality on the first run. One persistent instance, made from the
// resource "ZBFrameRate".
class ZBUIFrameRateController : public engine::Script {
    ZB_TYPE(ZBUIFrameRateController, engine::Script)
public:
    static constexpr std::string_view kResourceName = "ZBFrameRate";

    static ZBUIFrameRateController* Get();

    // Once per install. No renderer, no quality levels to sample (a stand-in), so this ends
    // at once and leaves the check to be done (the "PERFORMANCE_CHECK" preference
    // stays unset).
    engine::Routine DoQualityCheckIfNeeded();

};
