/*
 * Serves the HUD's death-streak timings from one asset, loaded on demand and kept in a static
 * reference, with a default-constructed object standing in when the load fails.
 */
#include "level_ui/ZBUIConfiguration.h"

#include "core/ZBUtils.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBUIConfiguration);

void ZBUIConfiguration::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, streakDeathTime);
    ZB_FIELD(v, streakDeathTimeUIActive);
}

const ZBUIConfiguration& ZBUIConfiguration::Get() {
    static engine::Ref<ZBUIConfiguration> cache;
    static bool reported = false;
    static const ZBUIConfiguration defaults;
    if (const ZBUIConfiguration* loaded = cache.Get()) return *loaded;
    if (reported) return defaults;
    // A missing asset is reported once; the HUD goes on with the defaults.
    const ZBUIConfiguration* loaded = ZBUtils::GetAsset(cache, uiConfigurationPath);
    // After a failed load, later calls skip the lookup and go on with the defaults.
    reported = loaded == nullptr;
    return loaded ? *loaded : defaults;
}
