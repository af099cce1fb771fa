#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/UiEvent.h"
#include "services/analytics/IEventDispatcher.h"
#include "services/analytics/IQxAnalyticTimeProvider.h"
#include "services/analytics/QxAnalyticsApi.h"
#include "services/analytics/QxValue.h"
#include "services/statistics/StatisticMap.h"

// Joins the game to the analytics library: builds the statistic map from the profile's copy,
// drives the library from the main thread's update, pause and quit, gives it the game's 24
// common fields per event and turns the game's camel-case names into underscore case. One
// instance for the run, made by ZBAnalytics::Init. The event hub's namespace, hub and key are
// the dispatcher's settings: none of them lives here.
class PlenwickSdk {
public:
    static constexpr std::string_view PW_MODE = "release";
    static constexpr size_t kMaxDeviceText = 72;

    // The common-field keys, in the order they are sent.
    static constexpr std::string_view FPS = "fps";
    static constexpr std::string_view QUALITY = "quality";
    static constexpr std::string_view GAME_NAME = "game_name";
    static constexpr std::string_view RELEASE_SCHEME = "release_scheme";
    static constexpr std::string_view PLAYFAB_ID = "playfab_id";
    static constexpr std::string_view BIOME_ID = "biome_id";
    static constexpr std::string_view SERVER_VERSION = "server_version";
    static constexpr std::string_view CLIENT_VERSION = "client_version";
    static constexpr std::string_view DEVICE_TYPE = "device_type";
    static constexpr std::string_view OPERATING_SYSTEM = "operating_system";
    static constexpr std::string_view OPERATING_SYSTEM_VERSION = "operating_system_version";
    static constexpr std::string_view TITLE_ID = "title_id";
    static constexpr std::string_view USER_LANGUAGE = "user_language";
    static constexpr std::string_view DEVICE_NAME = "device_name";
    static constexpr std::string_view MANUFACTURER = "manufacturer";
    static constexpr std::string_view HARDWARE_VERSION = "hardware_version";
    static constexpr std::string_view COUNTRY_CODE = "country_code";
    static constexpr std::string_view TOTAL_TIME_SECONDS = "total_time_seconds";
    static constexpr std::string_view CURRENCY_BALANCE_CORE = "currency_balance_core";
    static constexpr std::string_view CURRENCY_BALANCE_PREMIUM = "currency_balance_premium";
    static constexpr std::string_view CURRENCY_BALANCE_SECONDARY = "currency_balance_secondary";
    static constexpr std::string_view PLAYER_STARS = "player_stars";
    static constexpr std::string_view FIRST_SERVER_VERSION = "first_server_version";
    static constexpr std::string_view PLAYER_LEVEL = "player_level";
    static constexpr std::string_view kGameName = "Fennimoss";
    static constexpr std::string_view kReleaseScheme = "live";

    // The library's clock: the device's, never the game's.
    class ZBTimeProvider : public QxAnalytics::DefaultQxAnalyticTimeProvider {};

    // What the device helpers read. CurrentDevice() fills it from this machine; tests fill
    // their own.
    enum class DeviceKind { Unknown, Handheld, Console, Desktop };
    struct DeviceInfo {
        DeviceKind kind = DeviceKind::Unknown;
        std::string operatingSystem;       // "Linux 6.1.0-13-amd64", "Android OS 11 / API-30"
        std::optional<std::string> model;  // "iPhone12,8", "Amazon KFGIWI", "Linux x86_64"
        std::optional<std::string> manufacturer;
        std::string systemLanguage = "Unknown";  // a language name: "French", "ChineseSimplified"
        int screenWidth = 0;                     // pixels
        int screenHeight = 0;
        float dpi = 0.0f;
    };
    static DeviceInfo CurrentDevice();
    // Tests that pin what is sent give the device; nullopt goes back to this machine.
    static void SetDeviceForTests(std::optional<DeviceInfo> device);

    // Sets the whole library up and opens the first session. dispatcher: the library's event
    // sink (null: events are dropped, with one log line). clock: null for the device clock.
    explicit PlenwickSdk(std::shared_ptr<QxAnalytics::IEventDispatcher> dispatcher,
                         std::unique_ptr<QxAnalytics::IQxAnalyticTimeProvider> clock = nullptr);
    ~PlenwickSdk();
    PlenwickSdk(const PlenwickSdk&) = delete;
    PlenwickSdk& operator=(const PlenwickSdk&) = delete;

    // The event type and every key go through ToUnderscoreKey, values unchanged.
    void SendEvent(std::string_view eventName, const QxAnalytics::FieldMap& eventFields);
    // The game's common fields of this moment. Refreshes the profile's play time and asks for
    // a profile save (which never pushes an upload already counting down further off).
    QxAnalytics::FieldMap CommonFieldsDelegate();
    // The frame rate the overlay measures, installed by it; it reads only an overlay that
    // lives, for an event must not create one. Null: 0.
    static inline float (*measuredFps)() = nullptr;
    // The statistics into the profile and the preference "Analitycs"; forced: uploaded at once.
    void SaveAnalitycs(bool forceSave);
    void OnApplicationPause(bool paused);

    Tollivar::Statistics::StatisticMap& statisticMap() { return statisticMap_; }
    QxAnalytics::QxAnalyticsApi& Api() { return *qxAnalyticsApi_; }

    // UpperCase letters become "_" + lower case unless the letter before was upper case too.
    static std::string ToUnderscoreCase(std::string_view text);
    // A key's "UI" becomes "ui" (after a "_" when a word comes before it) first, so UILocation
    // is ui_location, not _u_i_location, and myUIName is my_ui_name.
    static std::string ToUnderscoreKey(std::string_view key);

    // Device helpers; none fails towards the caller.
    static std::string GetDeviceType(const DeviceInfo& device);
    static std::string GetOperatingSystem(const DeviceInfo& device);
    // The first run of digits and dots in the OS text; empty when there is none.
    static std::optional<std::string> GetOperatingSystemVersion(const DeviceInfo& device);
    static std::string GetLanguageCode(std::string_view systemLanguage);
    static std::optional<std::string> GetDeviceName(const std::optional<std::string>& model);
    static float ScreenSizeInches(const DeviceInfo& device);
    static int ScreenAspectRatio(const DeviceInfo& device);
    static std::optional<std::string> Trim(const std::optional<std::string>& value, size_t length);

    // The same for this machine.
    static std::string GetDeviceType() { return GetDeviceType(CurrentDevice()); }
    static std::string GetOperatingSystem() { return GetOperatingSystem(CurrentDevice()); }
    static std::optional<std::string> GetOperatingSystemVersion() { return GetOperatingSystemVersion(CurrentDevice()); }
    static std::string GetLanguageCode() { return GetLanguageCode(CurrentDevice().systemLanguage); }
    static std::optional<std::string> GetDeviceName() { return GetDeviceName(CurrentDevice().model); }
    static std::optional<std::string> GetManufacturer() { return Trim(CurrentDevice().manufacturer, kMaxDeviceText); }
    static std::optional<std::string> GetDeviceModel() { return Trim(CurrentDevice().model, kMaxDeviceText); }
    static float ScreenSizeInches() { return ScreenSizeInches(CurrentDevice()); }
    static int ScreenAspectRatio() { return ScreenAspectRatio(CurrentDevice()); }

    // The engine's quality level name (null while there is none).
    static std::optional<std::string> QualityName();

private:
    void Subscribe();

    // The API refers to the clock and the map: declared after them, it goes first.
    std::unique_ptr<QxAnalytics::IQxAnalyticTimeProvider> clock_;
    Tollivar::Statistics::StatisticMap statisticMap_;
    DeviceInfo device_;  // read once: none of it changes while the game runs
    std::string titleId_;
    std::unique_ptr<QxAnalytics::QxAnalyticsApi> qxAnalyticsApi_;
    engine::ui::UiEvent<float>::Id updateId_ = 0;
    engine::ui::UiEvent<bool>::Id apiPauseId_ = 0;
    engine::ui::UiEvent<bool>::Id pauseId_ = 0;
    engine::ui::UiEvent<>::Id quitId_ = 0;
};
