/*
 * Lists the serialized fields of the store's assets and turns authored hours, minutes and seconds
 * into millisecond durations. Both getDuration methods keep their result in the asset's duration
 * field, with 0 meaning not computed yet. They differ in overflow: the timed chest wraps each
 * product to 32 bits, the biome bundle doesn't.
 */
#include "profile/economy/ZBStoreData.h"

#include "core/ZBUtils.h"
#include "engine/serialize/Register.h"
#include "profile/ZBUpgradeData.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"

ZB_REGISTER_ASSET(ZBUIStoreCurrencyPack);
ZB_REGISTER_ASSET(ZBUIStoreTimedChest);
ZB_REGISTER_ASSET(ZBStoreBiomeBundle);

void ZBUIStoreCurrencyPack::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, localizedName);
    ZB_FIELD(v, reward);
    ZB_FIELD(v, rewardType);
    ZB_FIELD(v, cost);
    ZB_FIELD(v, costType);
    ZB_FIELD(v, image);
}

// duration is not visited, since getDuration derives it from seconds, minutes and hours at run
// time.
void ZBUIStoreTimedChest::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, id);
    ZB_FIELD(v, chest);
    ZB_FIELD(v, seconds);
    ZB_FIELD(v, minutes);
    ZB_FIELD(v, hours);
    ZB_FIELD(v, image);
    ZB_FIELD(v, localizedName);
    ZB_FIELD(v, notificationTitle);
    ZB_FIELD(v, notificationBody);
    ZB_FIELD(v, minutesToSendNotification);
}

int64_t ZBUIStoreTimedChest::getDuration() {
    // Once a non-zero result is stored, later edits to the time fields have no effect until
    // duration is set back to 0.
    if (duration == 0) {
        // Wrapping 32-bit products, as in the data's own sums.
        const auto wrap = [](int64_t x) { return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(x))); };
        // Each product wraps on its own and the sum is taken in 64 bits. For 24 hours the result
        // is 86,400,000; for 597 hours the product 2,149,200,000 exceeds the int32 range and
        // becomes -2,145,767,296.
        duration = wrap(wrap(int64_t{minutes} * 60'000) + wrap(int64_t{seconds} * 1'000) + wrap(int64_t{hours} * 3'600'000));
    }
    return duration;
}
ZB_REGISTER_ASSET(ZBStoreData);
ZB_REGISTER_ASSET(ZBBuildingData);

void ZBStoreBiomeBundle::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, cost);
    ZB_FIELD(v, BundleName);
    ZB_FIELD(v, biome);
    ZB_FIELD(v, bundle);
    ZB_FIELD(v, biomeBG);
    ZB_FIELD(v, biomeChestReward);
    ZB_FIELD(v, hours);
    ZB_FIELD(v, minutes);
    ZB_FIELD(v, seconds);
}

// 600 hours gives 2,160,000,000 here, a value the timed chest's 32-bit product could not hold. The
// result is cached under the same rule, with 0 meaning not computed.
int64_t ZBStoreBiomeBundle::getDuration() {
    // In 64 bits throughout: 32-bit products would wrap past 596 hours.
    if (duration == 0)
        duration = int64_t{hours} * 3'600'000 + int64_t{minutes} * 60'000 + int64_t{seconds} * 1'000;
    return duration;
}

void ZBStoreData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, gemValueInGold);
    ZB_FIELD(v, gemValueInMinutes);
    ZB_FIELD(v, gemValueInEnergy);
    ZB_FIELD(v, coinPacksName);
    ZB_FIELD(v, coinPacks);
    ZB_FIELD(v, timedChestName);
    ZB_FIELD(v, timedChests);
    ZB_FIELD(v, gemPacksName);
    ZB_FIELD(v, gemPacks);
    ZB_FIELD(v, BiomeDealsName);
    ZB_FIELD(v, biomeDeals);
    ZB_FIELD(v, order);
    ZB_FIELD(v, purchaseDefinitions);
}

// The static reference outlives the call, so all callers share one cache.
ZBStoreData* ZBStoreData::Get() {
    static engine::Ref<ZBStoreData> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

void ZBBuildingData::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, upgrade);
    ZB_FIELD(v, buildingName);
    ZB_FIELD(v, generatedCurrency);
    ZB_FIELD(v, currenciesToActiveOnAvailable);
    ZB_FIELD(v, itemUpgrades);
}
