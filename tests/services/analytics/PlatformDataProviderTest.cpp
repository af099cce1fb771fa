#include "services/analytics/PlatformDataProvider.h"

#include <gtest/gtest.h>

#include "services/analytics/AnalyticsTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

#include "services/analytics/NativeDataProvider.h"
#include "services/logger/PWLogger.h"

namespace QxAnalytics {
namespace platform_data_provider_test {

using PWTools::Logger::LogEntry;
using PWTools::Logger::LogLevel;
using PWTools::Logger::PWLogger;
using Text = std::optional<std::string>;


// Raises a logger for the test and keeps what it publishes.
class LoggerScope {
public:
    // The level is raised first, so that the logger publishes entries of every severity while the
    // scope lives.
    explicit LoggerScope(const char* name) : logger_(PWLogger::GetLogger(name)) {
        logger_->SetLevel(LogLevel::Trace);
        listener_ = PWLogger::AddLogPublishedListener([this](const LogEntry& entry) {
            // The listener is registered for all loggers, so entries from others have to be
            // filtered out by name.
            if (entry.LoggerName == logger_->Name()) entries.push_back(entry);
        });
    }
    ~LoggerScope() {
        // The callback holds this object's address, so it must be removed before the members go.
        PWLogger::RemoveLogPublishedListener(listener_);
        logger_->SetLevel(LogLevel::None);
    }
    std::vector<LogEntry> entries;

private:
    std::shared_ptr<PWLogger> logger_;
    int listener_ = 0;
};

// Answers each operation with a scripted text (or a throw), counting the questions.
class ScriptedPlatform : public IPlatformDataProvider {
public:
    struct Answer {
        Text text;
        bool fails = false;
    };
    std::map<std::string, Answer> answers;
    std::map<std::string, int> asked;
    // Shared, so a test can still read the flag after the provider has destroyed the platform that
    // set it.
    std::shared_ptr<bool> disposed = std::make_shared<bool>(false);

    Text GetClientOsVersion() override { return Ask("os"); }
    Text GetCountryCode() override { return Ask("country"); }
    Text GetDataConnectionType() override { return Ask("connection"); }
    Text GetDevClientVersion() override { return Ask("dev"); }
    Text GetPkgSrc() override { return Ask("pkg"); }
    Text GetLangCode() override { return Ask("lang"); }
    Text GetLocaleCode() override { return Ask("locale"); }
    Text GetAdvertisingIdentifier() override { return Ask("ad"); }
    Text GetPlatformString() override { return Ask("platform"); }
    void Dispose() override { *disposed = true; }

private:
    // The question is counted before a scripted failure is thrown, so failed attempts show up in
    // asked too. An operation without a script gets a default answer, which is a null text.
    Text Ask(const std::string& what) {
        ++asked[what];
        const Answer& answer = answers[what];
        if (answer.fails) throw std::runtime_error("scripted failure");
        return answer.text;
    }
};

// The member pointer goes through the interface, so one table can drive any provider.
struct Operation {
    const char* what;
    Text (IPlatformDataProvider::*ask)();
    const char* fallback;
};

// The first column must match the word that ScriptedPlatform passes to Ask, or the answers and
// counts would belong to another operation.
const Operation kOperations[] = {
    {"os", &IPlatformDataProvider::GetClientOsVersion, "Invalid_ClientOsVersion"},
    {"country", &IPlatformDataProvider::GetCountryCode, "Invalid_CountryCode"},
    {"connection", &IPlatformDataProvider::GetDataConnectionType, "Invalid_DataConnectionType"},
    {"dev", &IPlatformDataProvider::GetDevClientVersion, "Invalid_DevClientVersion"},
    {"pkg", &IPlatformDataProvider::GetPkgSrc, "Invalid_PkgSrc"},
    {"lang", &IPlatformDataProvider::GetLangCode, "Invalid_LangCode"},
    {"locale", &IPlatformDataProvider::GetLocaleCode, "Invalid_LangCode"},
    {"ad", &IPlatformDataProvider::GetAdvertisingIdentifier, "Invalid_AdvertisingIdentifier"},
    {"platform", &IPlatformDataProvider::GetPlatformString, "Invalid_PlatformString"},
};

TEST(PlatformDataProvider, CachesEveryAnswerInvalidIncludedButAsksAgainAfterANull) {
    auto scripted = std::make_unique<ScriptedPlatform>();
    // Taken before the move. The provider owns the object from then on, and the reference is good
    // only while it keeps it.
    ScriptedPlatform& platform = *scripted;
    for (const Operation& op : kOperations) platform.answers[op.what] = {"Invalid"};
    platform.answers["ad"] = {std::nullopt};
    PlatformDataProvider provider(std::move(scripted));

    // Three rounds here and one more in the checks below make four questions for "ad", whose null
    // is never cached, and one for each of the others.
    for (int round = 0; round < 3; ++round)
        for (const Operation& op : kOperations) (provider.*op.ask)();
    for (const Operation& op : kOperations) {
        EXPECT_EQ((provider.*op.ask)(), platform.answers[op.what].text) << op.what;
        EXPECT_EQ(platform.asked[op.what], std::string(op.what) == "ad" ? 4 : 1) << op.what;
    }

    // The country had been asked once; after the clearing, the next call has to reach the platform
    // again.
    provider.ClearCachedStrings();
    provider.GetCountryCode();
    EXPECT_EQ(platform.asked["country"], 2);
}

TEST(PlatformDataProvider, AFailureGivesItsFallbackTextWhichIsNotCached) {
    auto scripted = std::make_unique<ScriptedPlatform>();
    ScriptedPlatform& platform = *scripted;
    // Every operation throws until the loop below gives it a value.
    for (const Operation& op : kOperations) platform.answers[op.what] = {std::nullopt, true};
    PlatformDataProvider provider(std::move(scripted));
    LoggerScope log("QxAnalytics.PlatformData.PlatformDataProvider");

    for (const Operation& op : kOperations) {
        EXPECT_EQ((provider.*op.ask)(), op.fallback) << op.what;
        // Had the fallback been cached, the second call would return it instead of "value" and the
        // count would stay at 1.
        platform.answers[op.what] = {"value"};
        EXPECT_EQ((provider.*op.ask)(), "value") << op.what;
        EXPECT_EQ(platform.asked[op.what], 2) << op.what;
    }
    // One entry per operation: the failed first call is logged and the successful second one adds
    // nothing.
    ASSERT_EQ(log.entries.size(), std::size(kOperations));
    EXPECT_EQ(log.entries[0].Level, LogLevel::Exception);
}

TEST(PlatformDataProvider, AfterDisposeItReleasesThePlatformAndAnswersFallbacks) {
    auto scripted = std::make_unique<ScriptedPlatform>();
    // A copy of the shared pointer, taken while the test still owns the platform.
    const std::shared_ptr<bool> disposed = scripted->disposed;
    PlatformDataProvider provider(std::move(scripted));
    provider.Dispose();
    EXPECT_TRUE(*disposed);
    // Nothing is scripted for this operation, so the platform itself would have answered null. The
    // fallback text shows that it is no longer asked.
    EXPECT_EQ(provider.GetPkgSrc(), "Invalid_PkgSrc");
}

// A plug-in answering from a table; a missing method fails as a bridge call would.
class ScriptedPlugin : public INativePlatformPlugin {
public:
    // std::less<> lets find take the string_view directly, without building a string for each
    // call.
    std::map<std::string, std::string, std::less<>> answers;
    std::vector<std::string> calls;
    bool initFails = false;

    // The name is recorded before anything can throw, so failed calls are listed as well. A
    // successful init has no answer to give and returns null.
    Text Call(std::string_view methodName) override {
        calls.emplace_back(methodName);
        if (methodName == "init") {
            if (initFails) throw std::runtime_error("init failed");
            return std::nullopt;
        }
        const auto found = answers.find(methodName);
        if (found == answers.end()) throw std::runtime_error("no method " + std::string(methodName));
        return found->second;
    }
};

// The factory empties the caller's pointer when it runs. That variable must still exist then, and
// a second run would hand over null.
NativeDataProvider::PluginFactory Handing(std::unique_ptr<ScriptedPlugin>& plugin) {
    return [&plugin]() -> std::unique_ptr<INativePlatformPlugin> { return std::move(plugin); };
}

TEST(NativeDataProvider, AsksThePluginByMethodNameAfterInit) {
    auto owned = std::make_unique<ScriptedPlugin>();
    ScriptedPlugin& plugin = *owned;
    plugin.answers = {{"getClientOsVersion", "Linux 6.1"}, {"getCountryCode", "CA"}, {"getDataConnectionType", "wifi"},
                      {"getDevClientVersion", "1.2"},      {"getPkgSrc", "linux"},   {"getGoogleAdId", "ad-1"}};
    NativeDataProvider native(Handing(owned));
    // LC_ALL outranks LANG and the other LC_ variables. It is set after the provider is built, so
    // the language has to be read when asked for, not in the constructor.
    QxAnalytics::Testing::EnvScope language("LC_ALL", "fr_FR.UTF-8");

    EXPECT_EQ(native.GetClientOsVersion(), "Linux 6.1");
    EXPECT_EQ(native.GetCountryCode(), "CA");
    EXPECT_EQ(native.GetDataConnectionType(), "wifi");
    EXPECT_EQ(native.GetDevClientVersion(), "1.2");
    EXPECT_EQ(native.GetPkgSrc(), "linux");
    EXPECT_EQ(native.GetAdvertisingIdentifier(), "ad-1");
    EXPECT_EQ(native.GetLangCode(), "fr");
    // The language comes from LC_ALL and the country from the plug-in: "fr" of fr_FR and the
    // plug-in's "CA", not the FR of the locale.
    EXPECT_EQ(native.GetLocaleCode(), "fr-CA");
    EXPECT_EQ(native.GetPlatformString(), "linux");
    ASSERT_FALSE(plugin.calls.empty());
    EXPECT_EQ(plugin.calls.front(), "init");
    // All the calls above share a single init.
    EXPECT_EQ(std::count(plugin.calls.begin(), plugin.calls.end(), "init"), 1);
}

TEST(NativeDataProvider, AFailingCallIsLoggedAndGivesInvalid) {
    LoggerScope log("QxAnalytics.PlatformData.NativeDataProvider");
    auto owned = std::make_unique<ScriptedPlugin>();
    owned->initFails = true;
    // The plug-in has no answers either, so each method call after the failed init throws as well.
    NativeDataProvider native(Handing(owned));
    QxAnalytics::Testing::EnvScope language("LC_ALL", "de_DE.UTF-8");

    EXPECT_EQ(native.GetCountryCode(), "Invalid");
    // The locale asks the plug-in for the country again, which is the second failed call in the
    // log count below.
    EXPECT_EQ(native.GetLocaleCode(), "de-Invalid");
    ASSERT_EQ(log.entries.size(), 3u);  // the failed init, then the two failed calls
    EXPECT_EQ(log.entries[0].Level, LogLevel::Exception);
    EXPECT_EQ(log.entries[1].Level, LogLevel::Error);
    // The entry keeps the message template with its placeholders, not the filled-in text.
    EXPECT_EQ(log.entries[1].Message, "Failed to call method '{0}': {1}");
}

TEST(NativeDataProvider, WithoutAPluginEveryCallGivesInvalid) {
    // No factory at all, a factory that returns null, and one that throws must all end the same
    // way.
    const NativeDataProvider::PluginFactory cases[] = {
        nullptr,
        [] { return std::unique_ptr<INativePlatformPlugin>(); },
        []() -> std::unique_ptr<INativePlatformPlugin> { throw std::runtime_error("class not found"); },
    };
    for (const auto& open : cases) {
        NativeDataProvider native(open);
        EXPECT_EQ(native.GetClientOsVersion(), "Invalid");
        EXPECT_EQ(native.GetAdvertisingIdentifier(), "Invalid");
        // Needs no plug-in, so it is the one answer here that is not "Invalid".
        EXPECT_EQ(native.GetPlatformString(), "linux");
    }
}

TEST(NativeDataProvider, ThisMachinesPluginAnswersForLinux) {
    // Without a factory argument the provider uses the machine's own plug-in, which takes the
    // country from the locale too.
    NativeDataProvider native;
    QxAnalytics::Testing::EnvScope language("LC_ALL", "pt_BR.UTF-8");
    EXPECT_EQ(native.GetPkgSrc(), "linux");
    EXPECT_EQ(native.GetCountryCode(), "BR");
    EXPECT_EQ(native.GetLocaleCode(), "pt-BR");
    EXPECT_EQ(native.GetAdvertisingIdentifier(), "");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(native.GetClientOsVersion().value_or("").rfind("Linux ", 0), 0u);
    // The result depends on the machine, so each of the three possible texts is accepted.
    const std::string connection = native.GetDataConnectionType().value_or("");
    EXPECT_TRUE(connection == "wifi" || connection == "ethernet" || connection == "none") << connection;
}

}  // namespace
}  // namespace QxAnalytics
