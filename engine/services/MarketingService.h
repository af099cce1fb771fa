#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/UiEvent.h"

namespace engine {

// Where the marketing service's app id and keys come from (FromEnvironment):
//   ZB_MARKETING_APP_ID           the app id
//   ZB_MARKETING_PRODUCTION_KEY   the key a release build starts with
//   ZB_MARKETING_DEVELOPMENT_KEY  the key a development build starts with
//   ZB_MARKETING_DEVELOPMENT      1 or 0: the build is a development one (default: 1 unless NDEBUG)
// The keys are secrets: nothing logs them.
struct MarketingSettings {
    std::string appId;
    std::string productionKey;
    std::string developmentKey;
    bool developmentBuild = true;

    static MarketingSettings FromEnvironment();
};

// The marketing service. This machine has none, so the service only records what the game
// asked of it (docs/STAND-INS.md); nothing leaves the process. Main thread only.
class MarketingService {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    struct TrackedEvent {
        std::string name;
        double value = 0.0;
        std::string info;
        Parameters parameters;
    };

    // The process's settings: from the environment on first use unless Configure came first.
    static void Configure(const MarketingSettings& settings);
    static const MarketingSettings& Settings();

    // "native" or "android": which implementation the game picked.
    static void SelectPlatform(std::string_view platform);
    static void SetUpSocketHelper();
    static void SetAppVersion(std::string_view version);
    static void SetAppIdForDevelopmentMode(std::string_view appId, std::string_view key);
    static void SetAppIdForProductionMode(std::string_view appId, std::string_view key);
    static ui::UiEvent<>& InboxChanged();
    static ui::UiEvent<bool>& InboxForceContentUpdate();
    static void Start(std::string_view userId);
    static bool HasStarted();
    // Dropped (and not recorded) before Start, as the service does.
    static void Track(std::string_view name, double value, std::string_view info = {}, Parameters parameters = {});

    // What was asked, for tests and the stand-in's checks.
    static const std::string& Platform();
    static bool SocketHelperSet();
    static const std::string& AppVersion();
    static const std::string& AppId();
    static const std::string& AppKey();
    static bool DevelopmentMode();
    static const std::string& UserId();
    static int StartCalls();
    static const std::vector<TrackedEvent>& Tracked();

    // Forgets everything, the settings and the listeners included (tests).
    static void Reset();
};

}  // namespace engine
