#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "services/statistics/StatisticValue.h"

namespace Tollivar::Statistics {

// {"Bools":[{"K":..,"S":..,"V":..}],"Dates":[..],"Doubles":[..],"Longs":[..],"Strings":[..]},
// compact, in this order. Runs the dates' before-save step first. A NaN double is written as
// null and an infinity as the largest finite double, since JSON has neither.
std::string WriteStatisticsJson(StatisticValueContainer& container);

// Fails, naming `what`, when the text is no JSON object. A missing list is empty and a
// missing member takes its default; an entry with a wrong-typed member is logged with its
// list, index and key and left out, so one bad value costs one statistic, not all of them.
// Texts that look like dates stay texts. Runs the dates' after-read step.
engine::Result<StatisticValueContainer> ReadStatisticsJson(std::string_view text, std::string_view what);

}  // namespace Tollivar::Statistics
