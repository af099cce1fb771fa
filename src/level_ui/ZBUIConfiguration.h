#pragma once

#include <string_view>

#include "engine/assets/DataAsset.h"
#include "engine/serialize/TypeName.h"

// Timings of the in-level interface, shared by every level of a run.
class ZBUIConfiguration : public engine::DataAsset {
    ZB_TYPE(ZBUIConfiguration, engine::DataAsset)
public:
    static constexpr std::string_view uiConfigurationPath = "UI/uiOptions";

    // The HUD's death streak: deaths closer than this keep counting (seconds)...
    float streakDeathTime = 1.0f;
    // ...and the label is reset after this long without one.
    float streakDeathTimeUIActive = 3.0f;

    void Fields(engine::FieldVisitor& v) override;

    // The loaded asset, cached; the defaults (logged once) when it cannot be loaded.
    static const ZBUIConfiguration& Get();
};
