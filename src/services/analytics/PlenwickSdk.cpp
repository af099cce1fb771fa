/*
 * Connects the game to the analytics library: it sends events, supplies the fields common to them
 * and carries the statistics to and from the player profile. The constructor restores saved
 * statistics, initialises the library, sets its delegates, subscribes to the main-thread streams
 * and only then starts a session. From there the streams drive updates, pauses and quitting, and a
 * pause writes the statistics back to the profile. The device is read once at construction, and
 * the static helpers turn it into the texts the common fields report.
 */
#include "services/analytics/QxAnalyticsDataStore.h"
#include "services/analytics/PlenwickSdk.h"

#include <sys/utsname.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <utility>

#include "core/ZBDebug.h"
#include "core/ZBGlobals.h"
#include "engine/input/Input.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/BackendSettings.h"
#include "core/ZBAppContext.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ZBActiveIslandsScriptable.h"
#include "services/analytics/CommonFieldDataStore.h"
#include "services/analytics/MessageBroker.h"
#include "services/analytics/ZBMainThreadDispatcher.h"

using QxAnalytics::FieldMap;
using QxAnalytics::FieldValue;
using QxAnalytics::TextOrNull;
using Tollivar::Statistics::StatisticMap;

namespace {

// The function-local static is built at the first call, so it does not depend on the
// initialisation order of other globals.
ZBDebug& Log() {
    static ZBDebug log = ZBDebug::New("PlenwickSdk");
    return log;
}

// A desktop has no dots-per-inch of its own headless; the common monitor value.
constexpr float kDesktopDpi = 96.0f;

// Read in both directions: LanguageOfLocale goes from code to name, GetLanguageCode from name to
// code.
struct LanguageRow {
    std::string_view name;  // the device's system language
    std::string_view code;
};

constexpr LanguageRow kLanguages[] = {
    {"Afrikaans", "af"},  {"Arabic", "ar"},        {"Basque", "eu"},   {"Belarusian", "be"}, {"Bulgarian", "bg"},
    {"Catalan", "ca"},    {"Chinese", "zh"},       {"Czech", "cs"},    {"Danish", "da"},     {"Dutch", "nl"},
    {"English", "en"},    {"Estonian", "et"},      {"Faroese", "fo"},  {"Finnish", "fi"},    {"French", "fr"},
    {"German", "de"},     {"Greek", "el"},         {"Hebrew", "he"},   {"Hungarian", "hu"},  {"Icelandic", "is"},
    {"Indonesian", "id"}, {"Italian", "it"},       {"Japanese", "ja"}, {"Korean", "ko"},     {"Latvian", "lv"},
    {"Lithuanian", "lt"}, {"Norwegian", "nn"},     {"Polish", "pl"},   {"Portuguese", "pt"}, {"Romanian", "ro"},
    {"Russian", "ru"},    {"SerboCroatian", "sr"}, {"Slovak", "sk"},   {"Slovenian", "sl"},  {"Spanish", "es"},
    {"Swedish", "sv"},    {"Thai", "th"},          {"Turkish", "tr"},  {"Ukrainian", "uk"},  {"Vietnamese", "vi"},
};

// The locale's language as the device would name it: "fr_CA.UTF-8" is French; a Chinese
// locale names its script, which the code table does not hold.
std::string LanguageOfLocale(std::string_view locale) {
    // Cuts at the first separator, so "fr_CA.UTF-8" gives "fr" and "C.UTF-8" gives "C". Without a
    // separator the search yields npos, and the minimum keeps the whole text.
    const std::string_view code = locale.substr(0, std::min(locale.find_first_of("_.@"), locale.size()));
    // The region decides the script: "zh_TW.UTF-8" is traditional, "zh_CN.UTF-8" and a bare "zh"
    // are simplified.
    if (code == "zh")
        return locale.find("TW") != std::string_view::npos || locale.find("HK") != std::string_view::npos
                   ? "ChineseTraditional"
                   : "ChineseSimplified";
    // These codes have no row in the table, so they are mapped by hand. "nb_NO" becomes Norwegian,
    // which GetLanguageCode then reports as "nn".
    if (code == "nb" || code == "no") return "Norwegian";
    if (code == "hr" || code == "bs") return "SerboCroatian";
    for (const LanguageRow& row : kLanguages)
        if (row.code == code) return std::string(row.name);
    return "Unknown";
}

std::string Upper(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Gives nothing both when no level is unlocked and when the level belongs to no biome;
// CommonFieldsDelegate reports either as "Unknown".
std::optional<std::string> BiomeOfLastUnlockedLevel(const ZBPlayerProfile& profile) {
    const std::string levelId = profile.GetLastUnlockedLevelId();
    if (levelId.empty()) return std::nullopt;
    const ZBMap3DBiomeData* biome = ZBMap3DBiomeData::GetBiomeForLevel(levelId);
    if (!biome) return std::nullopt;
    return biome->analyticsId;
}

// For a process that gives no sink (tests, tools): the library runs (sessions, statistics)
// and its events end here.
class DroppingDispatcher : public QxAnalytics::IEventDispatcher {
public:
    void AddEvent(const std::string&, const std::optional<FieldMap>&, const std::optional<FieldMap>&,
                  const FieldMap&) override {}
    void Update(float) override {}
};

}  // namespace

// ---- Construction ----

PlenwickSdk::PlenwickSdk(std::shared_ptr<QxAnalytics::IEventDispatcher> dispatcher,
                         std::unique_ptr<QxAnalytics::IQxAnalyticTimeProvider> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<ZBTimeProvider>()),
      device_(CurrentDevice()),
      titleId_(engine::BackendSettings::FromEnvironment().titleId) {
    // Replaced before the move below, so the library is given a dispatcher even when the caller
    // passed none.
    if (!dispatcher) {
        Log().Log("No event dispatcher: analytics events are dropped");
        dispatcher = std::make_shared<DroppingDispatcher>();
    }
    qxAnalyticsApi_ = std::make_unique<QxAnalytics::QxAnalyticsApi>(std::move(dispatcher));
    Log().Log("Using Plenwick mode: [" + std::string(PW_MODE) + "]");
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const std::string saved = profile ? profile->GetStatisticValueContainer() : std::string();
    // The saved statistics must be in the map before Initialize receives it. With no profile or an
    // empty save the map keeps its initial state.
    if (!saved.empty()) statisticMap_ = StatisticMap::FromJson(saved, "the profile's analytics statistics");
    qxAnalyticsApi_->Initialize(*clock_, statisticMap_, &QxAnalytics::MessageBroker::Default(),
                                &QxAnalytics::QxAnalyticsDataStore::OpenIfPending);
    // The delegate captures this, as the listeners in Subscribe do, so the object must stay at its
    // address while they are registered.
    qxAnalyticsApi_->ConfigureDelegates([this] { return std::optional<FieldMap>(CommonFieldsDelegate()); });
    qxAnalyticsApi_->ConfigureCommonFieldDataStore(std::make_unique<QxAnalytics::CommonFieldDataStore>());
    Subscribe();
    // The player's real-time timers tick just before a session opens; they have nothing to do here.
    qxAnalyticsApi_->SessionManager().StartOrResumeSession(false, true, [] {});
}

// The listeners hold a raw this. Each one that Subscribe adds must be removed here, or its stream
// would call into a destroyed object.
PlenwickSdk::~PlenwickSdk() {
    ZBMainThreadDispatcher::UpdateStream().RemoveListener(updateId_);
    ZBMainThreadDispatcher::PauseStream().RemoveListener(apiPauseId_);
    ZBMainThreadDispatcher::PauseStream().RemoveListener(pauseId_);
    ZBMainThreadDispatcher::QuitStream().RemoveListener(quitId_);
}

void PlenwickSdk::Subscribe() {
    // The returned ids are the only handles for removing the listeners, so each is kept in its own
    // member for the destructor.
    updateId_ = ZBMainThreadDispatcher::UpdateStream().AddListener(
        [this](float deltaTime) { qxAnalyticsApi_->OnUpdate(deltaTime); });
    // The library hears a pause before the wrapper saves its statistics.
    apiPauseId_ = ZBMainThreadDispatcher::PauseStream().AddListener(
        [this](bool paused) { qxAnalyticsApi_->OnApplicationPause(paused); });
    pauseId_ = ZBMainThreadDispatcher::PauseStream().AddListener([this](bool paused) { OnApplicationPause(paused); });
    quitId_ = ZBMainThreadDispatcher::QuitStream().AddListener([this] { qxAnalyticsApi_->OnApplicationQuit(); });
}

// ---- Events ----

void PlenwickSdk::SendEvent(std::string_view eventName, const FieldMap& eventFields) {
    FieldMap fields;
    fields.Reserve(eventFields.Size());
    // Keys and event names follow different rules for "UI": the key openUIPanel becomes
    // open_ui_panel, while the same text as an event name becomes open_uipanel.
    for (const auto& [key, value] : eventFields) fields.Set(ToUnderscoreKey(key), value);
    qxAnalyticsApi_->AddEvent(ToUnderscoreCase(eventName), fields);
}

// Builds the common fields from the live state each time it is called. It is not a pure read: with
// a profile present it also updates the play time and saves the profile.
FieldMap PlenwickSdk::CommonFieldsDelegate() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    // Only the instances that live: an event must not create the overlay or the accounts manager.
    const ZBAppContext& app = ZBAppContext::Current();
    const ZBGameAccountsManager* accounts = app.gameAccounts.Get();
    const std::string version(ZBGlobals::GetDataVersion());

    FieldMap fields;
    // Seventeen fields are appended for everyone and seven more in either branch below, which
    // makes 24. A new player field belongs in both branches, and this count should follow.
    fields.Reserve(24);
    fields.Append(std::string(FPS), measuredFps ? measuredFps() : 0.0f);
    fields.Append(std::string(QUALITY), TextOrNull(QualityName()));
    fields.Append(std::string(GAME_NAME), std::string(kGameName));
    fields.Append(std::string(RELEASE_SCHEME), std::string(kReleaseScheme));
    // Without an accounts manager the key is still sent with an empty value, so the set of keys
    // does not change.
    fields.Append(std::string(PLAYFAB_ID), accounts ? FieldValue(accounts->playerId()) : FieldValue());
    // "Unknown" covers three cases: no profile, no unlocked level, and a level without a biome.
    fields.Append(std::string(BIOME_ID), profile ? BiomeOfLastUnlockedLevel(*profile).value_or("Unknown") : "Unknown");
    fields.Append(std::string(SERVER_VERSION), version);
    fields.Append(std::string(CLIENT_VERSION), version);
    fields.Append(std::string(DEVICE_TYPE), GetDeviceType(device_));
    fields.Append(std::string(OPERATING_SYSTEM), GetOperatingSystem(device_));
    fields.Append(std::string(OPERATING_SYSTEM_VERSION), TextOrNull(GetOperatingSystemVersion(device_)));
    fields.Append(std::string(TITLE_ID), titleId_);
    fields.Append(std::string(USER_LANGUAGE), GetLanguageCode(device_.systemLanguage));
    fields.Append(std::string(DEVICE_NAME), TextOrNull(GetDeviceName(device_.model)));
    fields.Append(std::string(MANUFACTURER), TextOrNull(Trim(device_.manufacturer, kMaxDeviceText)));
    fields.Append(std::string(HARDWARE_VERSION), TextOrNull(Trim(device_.model, kMaxDeviceText)));
    fields.Append(std::string(COUNTRY_CODE), accounts ? FieldValue(accounts->countryCode()) : FieldValue());
    if (profile) {
        // Runs before timePlayed is read, so the total sent is the updated one.
        profile->UpdatePlayTime();
        fields.Append(std::string(TOTAL_TIME_SECONDS), profile->timePlayed);
        fields.Append(std::string(CURRENCY_BALANCE_CORE), profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins));
        fields.Append(std::string(CURRENCY_BALANCE_PREMIUM), profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems));
        fields.Append(std::string(CURRENCY_BALANCE_SECONDARY),
                      profile->inventory.GetCurrencyAmount(CurrencyTypes::Energy));
        fields.Append(std::string(PLAYER_STARS), profile->GetTotalStars());
        fields.Append(std::string(FIRST_SERVER_VERSION), profile->firstServerVersion);
        fields.Append(std::string(PLAYER_LEVEL), profile->currentAccountLevel);
        profile->Save();
    } else {
        // No player yet (tools, tests): the keys still go out, so every event has the same shape.
        for (std::string_view key : {TOTAL_TIME_SECONDS, CURRENCY_BALANCE_CORE, CURRENCY_BALANCE_PREMIUM,
                                     CURRENCY_BALANCE_SECONDARY, PLAYER_STARS, FIRST_SERVER_VERSION, PLAYER_LEVEL})
            fields.Append(std::string(key), FieldValue());
    }
    return fields;
}

// ---- Statistics and pause ----

void PlenwickSdk::SaveAnalitycs(bool forceSave) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    // Without a profile there is nowhere to keep the statistics, so nothing is written and they
    // stay in memory.
    if (!profile) return;
    // Writes the JSON that the constructor reads back through StatisticMap::FromJson.
    profile->SetStatisticValueContainer(statisticMap_.ToJson(), forceSave);
}

void PlenwickSdk::OnApplicationPause(bool paused) {
    // The statistics are put into the profile before the profile hears of the pause itself.
    // Resuming skips this save but is still passed on to the profile.
    if (paused) SaveAnalitycs(true);
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet()) profile->OnApplicationPause(paused);
}

// ---- Names ----

std::string PlenwickSdk::ToUnderscoreCase(std::string_view text) {
    // Puts an underscore before the first capital of a run and lowers the whole run: playerID
    // becomes player_id. A text that begins with a capital gets a leading underscore, so
    // LevelStart becomes _level_start.
    std::string out;
    out.reserve(text.size() + 4);
    bool previousUpper = false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isupper(u)) {
            if (!previousUpper) out += '_';
            out += static_cast<char>(std::tolower(u));
            previousUpper = true;
        } else if (std::islower(u)) {
            out += c;
            previousUpper = false;
        } else {
            // Digits and punctuation leave previousUpper alone, so a run of capitals continues
            // across them: levelID2Name becomes level_id2name.
            out += c;
        }
    }
    return out;
}

std::string PlenwickSdk::ToUnderscoreKey(std::string_view key) {
    if (key.find("UI") == std::string_view::npos) return ToUnderscoreCase(key);
    // "UI" is one word: lowered, and set off from a word before it as a capital would be, so
    // myUIName is my_ui_name (the backend's key), not myui_name.
    std::string lowered;
    lowered.reserve(key.size() + 2);
    for (size_t i = 0; i < key.size(); ++i) {
        // Near the end compare looks only at the characters that remain, so a final "U" is not a
        // match and nothing is read past the end.
        if (key.compare(i, 2, "UI") == 0) {
            // No separator is added at the start or after an existing underscore: UIName becomes
            // ui_name, and my_UI becomes my_ui.
            if (!lowered.empty() && lowered.back() != '_') lowered += '_';
            lowered += "ui";
            // Steps over the "I"; the loop's own increment steps over the "U".
            ++i;
        } else {
            lowered += key[i];
        }
    }
    // The lowered "ui" counts as ordinary small letters here, so a capital after it starts a new
    // word: my_uiName becomes my_ui_name.
    return ToUnderscoreCase(lowered);
}

// ---- Device ----

namespace {

// An empty value means that CurrentDevice reads the real machine.
std::optional<PlenwickSdk::DeviceInfo>& DeviceForTests() {
    static std::optional<PlenwickSdk::DeviceInfo> device;
    return device;
}

}  // namespace

// A PlenwickSdk reads the device in its constructor, so a test must set this before building one.
void PlenwickSdk::SetDeviceForTests(std::optional<DeviceInfo> device) { DeviceForTests() = std::move(device); }

PlenwickSdk::DeviceInfo PlenwickSdk::CurrentDevice() {
    if (DeviceForTests()) return *DeviceForTests();
    DeviceInfo device;
    device.kind = DeviceKind::Desktop;
    utsname names{};
    // Gives a text such as "Linux 6.1.0-13", from which GetOperatingSystem finds the name and
    // GetOperatingSystemVersion the number. If uname fails the text has no digits, and the version
    // comes out empty.
    device.operatingSystem = uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : "Linux";
    device.model = ZBGameAccountsManager::DeviceModel();
    // The order is the POSIX precedence for message locales, and an empty variable counts as
    // unset. The first non-empty one decides even if its language is not known: LC_ALL=C hides
    // LANG=fr_FR and gives "Unknown".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* locale = std::getenv(variable);
        if (locale && *locale) {
            device.systemLanguage = LanguageOfLocale(locale);
            break;
        }
    }
    device.screenWidth = engine::Screen::width();
    device.screenHeight = engine::Screen::height();
    device.dpi = kDesktopDpi;
    return device;
}

std::string PlenwickSdk::GetDeviceType(const DeviceInfo& device) {
    switch (device.kind) {
        case DeviceKind::Handheld: {
            const std::string model = device.model.value_or("");
            const int longer = std::max(device.screenWidth, device.screenHeight);
            const int shorter = std::min(device.screenWidth, device.screenHeight);
            // An iPhone is never a tablet and an iPad always is; others need a diagonal over 6
            // inches and a shape squarer than 2:1. At 300 dpi, 2560x1600 is about 10 inches and
            // 2560 is below 3200, so it is a tablet. At 400 dpi, 2400x1080 is about 6.6 inches,
            // but 2400 is not below 2160, so it is a phone.
            const bool tablet =
                !model.starts_with("iPhone") &&
                (model.starts_with("iPad") || (ScreenSizeInches(device) > 6.0f && longer < 2 * shorter));
            return tablet ? "TABLET" : "MOBILE_PHONE";
        }
        case DeviceKind::Console:
            return "CONSOLE";
        case DeviceKind::Desktop:
            return "PC";
        // Listed instead of using a default, so compilers that warn about unhandled enumerators
        // point here when a kind is added.
        case DeviceKind::Unknown:
            break;
    }
    return "UNKNOWN";
}

std::string PlenwickSdk::GetOperatingSystem(const DeviceInfo& device) {
    // Compares in capitals, so the case of the system's text does not matter. The tests run in
    // order and the first hit wins, which matters for a text that names two systems.
    const std::string os = Upper(device.operatingSystem);
    if (Contains(os, "WINDOWS")) return "WINDOWS";
    if (Contains(os, "OSX") || Contains(os, "MAC")) return "OSX";
    if (Contains(os, "IOS") || Contains(os, "IPHONE") || Contains(os, "IPAD")) return "IOS";
    if (Contains(os, "LINUX")) return "LINUX";
    // Fire OS reports itself as Android, so the model tells them apart: "Amazon KFMAWI" gives
    // FIREOS.
    if (Contains(os, "ANDROID")) return Contains(Upper(device.model.value_or("")), "AMAZON") ? "FIREOS" : "ANDROID";
    if (Contains(os, "BLACKBERRY")) return "BLACKBERRY";
    return "UNKNOWN";
}

std::optional<std::string> PlenwickSdk::GetOperatingSystemVersion(const DeviceInfo& device) {
    try {
        // Takes the first run of matching characters: "Linux 6.1.0-13" gives "6.1.0", as the
        // hyphen ends the run. The pattern is static, so it is compiled once and not for each
        // event.
        static const std::regex versionPattern(R"([\d|\.]+)");
        std::smatch match;
        // No number in the text gives an empty version; an absent one is kept for a regex failure.
        if (!std::regex_search(device.operatingSystem, match, versionPattern)) return std::string();
        return match.str();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string PlenwickSdk::GetLanguageCode(std::string_view systemLanguage) {
    for (const LanguageRow& row : kLanguages)
        if (row.name == systemLanguage) return std::string(row.code);
    // Names without a row, including the "Unknown" of LanguageOfLocale, are reported as English.
    return "en";
}

float PlenwickSdk::ScreenSizeInches(const DeviceInfo& device) {
    // Avoids dividing by zero. The size 0 also fails the 6 inch test in GetDeviceType, so a
    // handheld without a known dpi is a tablet only if its model starts with "iPad".
    if (device.dpi <= 0.0f) return 0.0f;
    const float width = static_cast<float>(device.screenWidth) / device.dpi;
    const float height = static_cast<float>(device.screenHeight) / device.dpi;
    // The diagonal by Pythagoras: 1920x1080 at 96 dpi is 20 by 11.25 inches, about 22.9 across.
    return std::sqrt(width * width + height * height);
}

int PlenwickSdk::ScreenAspectRatio(const DeviceInfo& device) {
    const int longer = std::max(device.screenWidth, device.screenHeight);
    const int shorter = std::min(device.screenWidth, device.screenHeight);
    // Integer division drops the fraction: 1920x1080 gives 1 and 2400x1080 gives 2. A side of zero
    // gives 0 instead of a division by zero.
    return shorter == 0 ? 0 : longer / shorter;
}

std::optional<std::string> PlenwickSdk::Trim(const std::optional<std::string>& value, size_t length) {
    if (!value) return std::nullopt;
    // Shortens from the end and does not strip spaces: "abcdef" with length 4 gives "abcd". The
    // length counts bytes, and a shorter text is returned whole.
    return value->substr(0, std::min(length, value->size()));
}

std::optional<std::string> PlenwickSdk::QualityName() {
    const int level = engine::QualitySettings::GetQualityLevel();
    const std::vector<std::string>& names = engine::QualitySettings::Names();
    // The level is an index into the names, so one outside the list gives no name. The test for a
    // negative level must come before the cast to size_t below, which would turn it into a huge
    // index.
    if (level < 0 || level >= static_cast<int>(names.size())) return std::nullopt;
    return names[static_cast<size_t>(level)];
}
