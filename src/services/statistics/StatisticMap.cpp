/*
 * Hands out statistics by key, each wrapping a record in the container that is saved. A request
 * for an unknown key appends a record to the list of its type and wraps it; a known key gives what
 * is already there. The wrappers refer to the records in place, so a record must stay at its
 * address for as long as its statistic lives.
 */
#include "services/statistics/StatisticMap.h"

#include "engine/core/Log.h"
#include "services/statistics/StatisticJson.h"

namespace Tollivar::Statistics {

StatisticMap::StatisticMap() : container_(std::make_unique<StatisticValueContainer>()) {}

// The container is moved to its final place first and wrapped afterwards, so the statistics refer
// to the records that will be saved. A key in both Bools and Longs ends up as the long one.
StatisticMap::StatisticMap(StatisticValueContainer container)
    : container_(std::make_unique<StatisticValueContainer>(std::move(container))) {
    for (ValueBool& record : container_->Bools) Wrap(record);
    for (ValueDate& record : container_->Dates) Wrap(record);
    for (ValueDouble& record : container_->Doubles) Wrap(record);
    for (ValueLong& record : container_->Longs) Wrap(record);
    for (ValueString& record : container_->Strings) Wrap(record);
}

// The key comes from the record, so K must be set before the call.
void StatisticMap::Wrap(ValueBool& record) { statMap_[record.K] = std::make_unique<StatisticBool>(record); }
void StatisticMap::Wrap(ValueDate& record) { statMap_[record.K] = std::make_unique<StatisticDate>(record); }
void StatisticMap::Wrap(ValueDouble& record) { statMap_[record.K] = std::make_unique<StatisticDouble>(record); }
void StatisticMap::Wrap(ValueLong& record) { statMap_[record.K] = std::make_unique<StatisticLong>(record); }
void StatisticMap::Wrap(ValueString& record) { statMap_[record.K] = std::make_unique<StatisticString>(record); }

namespace {

template <class Record>
Record& Append(std::deque<Record>& list, std::string_view key) {
    // Adding at the end of a deque leaves references to its other records valid, so existing
    // statistics are not disturbed.
    Record& record = list.emplace_back();
    record.K = std::string(key);
    return record;
}

}  // namespace

IStatistic* StatisticMap::Get(std::string_view key, StatisticType statisticType) {
    // The requested type plays no part for a known key; the typed getters check it through As.
    if (const auto found = statMap_.find(key); found != statMap_.end()) return found->second.get();
    switch (statisticType) {
        case StatisticType::Bool:
            Wrap(Append(container_->Bools, key));
            break;
        case StatisticType::Date:
            Wrap(Append(container_->Dates, key));
            break;
        case StatisticType::Double:
            Wrap(Append(container_->Doubles, key));
            break;
        case StatisticType::Long:
            Wrap(Append(container_->Longs, key));
            break;
        case StatisticType::String:
            Wrap(Append(container_->Strings, key));
            break;
        default:
            // Returns before a record is appended, so a bad type leaves no trace in the container.
            engine::Log::Error("StatisticMap: statistic \"" + std::string(key) + "\": statisticType " +
                               std::to_string(static_cast<int32_t>(statisticType)) + " is out of range");
            return nullptr;
    }
    // Cannot miss: each case that gets here has just wrapped a record under this key.
    return statMap_.find(key)->second.get();
}

namespace {

template <class Typed>
Typed* As(IStatistic* statistic, StatisticType type) {
    // Checking Type first is what makes the static_cast valid. GetBool on a key that holds a long
    // gives null and adds nothing.
    return statistic != nullptr && statistic->Type() == type ? static_cast<Typed*>(statistic) : nullptr;
}

}  // namespace

StatisticBool* StatisticMap::GetBool(std::string_view key) {
    return As<StatisticBool>(Get(key, StatisticType::Bool), StatisticType::Bool);
}
StatisticDouble* StatisticMap::GetDouble(std::string_view key) {
    return As<StatisticDouble>(Get(key, StatisticType::Double), StatisticType::Double);
}
StatisticLong* StatisticMap::GetLong(std::string_view key) {
    return As<StatisticLong>(Get(key, StatisticType::Long), StatisticType::Long);
}
StatisticString* StatisticMap::GetString(std::string_view key) {
    return As<StatisticString>(Get(key, StatisticType::String), StatisticType::String);
}

void StatisticMap::ClearStoredValues() {
    // Freeing the container instead would leave the statistics in statMap_ with dangling
    // references. Since that map is not cleared, asking for an old key later gives the old
    // statistic and adds no record to the new container.
    retired_.push_back(std::move(container_));
    container_ = std::make_unique<StatisticValueContainer>();
}

std::string StatisticMap::ToJson() { return WriteStatisticsJson(*container_); }

StatisticMap StatisticMap::FromJson(std::string_view text, std::string_view what) {
    auto container = ReadStatisticsJson(text, what);
    if (!container) {
        // Unreadable text is not passed on as an error; the caller gets a usable empty map.
        engine::Log::Error(container.error() + "; the statistics start empty");
        return StatisticMap();
    }
    return StatisticMap(std::move(*container));
}

}  // namespace Tollivar::Statistics
