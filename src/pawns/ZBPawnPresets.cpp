#include "pawns/ZBPawnPresets.h"

#include <string_view>

#include "ai/ZBAICaveman.h"
#include "engine/assets/Resources.h"
#include "pawns/ZBMovementPreset.h"
#include "pawns/ZBPresetAttackMelee.h"

namespace {

// Quiet: a level on a test's own data has no defaults and plays without them; the bundled
// data has all three (their own tests hold it).
template <class T> T* Loaded(engine::Ref<T>& cache, std::string_view path) {
    if (!cache) cache = engine::Resources::Load<T>(path);
    return cache.Get();
}

}  // namespace

ZBPawnPresets ZBPawnPresets::Bundled() {
    return {Loaded(ZBMovementPreset::instance, ZBMovementPreset::ASSET_PATH),
            Loaded(ZBPresetAttackMelee::instance, ZBPresetAttackMelee::ASSET_PATH),
            Loaded(ZBAICaveman::instance, ZBAICaveman::ASSET_PATH)};
}
