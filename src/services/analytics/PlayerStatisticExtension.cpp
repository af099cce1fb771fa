/*
 * Keeps one statistic, the player id: the constructor fills it only when it is not set yet, while
 * Reset replaces it whatever it holds.
 */
#include "services/analytics/PlayerStatisticExtension.h"

#include "services/analytics/SdkDefaultValuesProvider.h"

namespace QxAnalytics {

PlayerStatisticExtension::PlayerStatisticExtension(Tollivar::Statistics::StatisticMap& statisticMap)
    : statistics(statisticMap, "PlayerStatisticExtension"), playerId(statistics.String("player_id")) {
    if (!playerId.IsSet()) playerId.SetValue(SdkDefaultValuesProvider::GetDefaultPlayerId());
}

void PlayerStatisticExtension::Reset() { playerId.SetValue(SdkDefaultValuesProvider::GetDefaultPlayerId()); }

}  // namespace QxAnalytics
