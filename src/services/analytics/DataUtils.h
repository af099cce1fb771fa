#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/analytics/QxValue.h"

namespace QxAnalytics {

class DataUtils {
public:
    // Every entry of src, in its order, written into dest (in place for a present key,
    // appended for a new one). An absent dest gives a copy of src, so src is never changed.
    static FieldMap Merge(std::optional<FieldMap> dest, const std::optional<FieldMap>& src);
    static void MergeInto(FieldMap& dest, const FieldMap& src);

    // A version 4 UUID: 36 lower-case characters in groups of 8-4-4-4-12.
    static std::string GenerateRandomUUID();
    // Tests make the UUIDs repeatable; without a seed they come from the device's entropy.
    static void SeedRandomForTests(uint64_t seed);
};

}  // namespace QxAnalytics
