/*
 * Registers the asset type and fetches its one named instance through a reference kept between
 * calls.
 */
#include "core/ZBLocalizationDataAsset.h"

#include "core/ZBUtils.h"
#include "engine/serialize/Register.h"

ZB_REGISTER_ASSET(ZBLocalizationDataAsset);

ZBLocalizationDataAsset* ZBLocalizationDataAsset::Get() {
    static engine::Ref<ZBLocalizationDataAsset> cache;
    return ZBUtils::GetAsset(cache, "localizationDataAsset");
}
