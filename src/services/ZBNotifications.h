#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/MarketingService.h"

// Reminder events for the marketing service, from which its side plans its messages. Every
// call does nothing until the service has started (LeanplumWrapper).
class ZBNotifications {
public:
    static void Track(std::string_view name, float value);
    static void Track(std::string_view name, float value, std::string_view info,
                      engine::MarketingService::Parameters parameters);

    static void TrackStatueAvailable(float seconds) { Track("statue_available", seconds); }
    // A test helper of the debug menu: logs the times it works with and sends the due time
    // as a parameter.
    static void TrackCompleteStatueUnlockTime(int32_t seconds);
    static void TrackStatue(float seconds) { Track("build_statue", seconds); }
    static void TrackStatueCoins(float seconds) { Track("statue_coins", seconds); }
    static void TrackStatueUpgrade(float seconds) { Track("statue_upgrade", seconds); }
    static void TrackDailyChest(float seconds) { Track("daily_chest", seconds); }
    static void TrackWeeklyChest(float seconds) { Track("weekly_chest", seconds); }
    static void TrackMinigame(float seconds) { Track("minigame", seconds); }
    static void TrackMinigameUnlocked(float seconds) { Track("minigame_unlocked", seconds); }
    static void TrackMinigameAvailable(float seconds) { Track("minigame_available", seconds); }
    static void TrackEnergy(float seconds) { Track("energy", seconds); }
    static void TrackQuests(float seconds) { Track("quests", seconds); }

    // A span of 100 ns ticks as "[-][d.]hh:mm:ss[.fffffff]".
    static std::string TimeSpanText(int64_t ticks);
};
