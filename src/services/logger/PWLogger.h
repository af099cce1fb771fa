#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Result.h"
#include "services/logger/LogEntry.h"
#include "services/logger/LogLevel.h"
#include "services/logger/LogLevelNode.h"
#include "services/logger/LogPublisher.h"

namespace PWTools::Logger {

// The kinds of message the engine's log reports to HandleEngineException.
enum class EngineLogType { Log, Warning, Error, Assert, Exception };

// A named logger of the analytics library. One per name for the run; its level drops entries
// before anything is built, so a logger at None (the default: nothing initialises the library)
// costs one comparison per call. Main thread only.
class PWLogger {
public:
    using PublishHook = std::function<void(const LogEntry&)>;
    using ConfigurationFactory = std::function<engine::Result<LevelConfig>()>;

    static constexpr size_t kDefaultLogHistorySize = 100;
    static constexpr std::string_view kConfigResource = "logger-config";
    static constexpr std::string_view kEngineLoggerName = "Engine";

    // An empty hook is a fault of the caller (asserted); such a logger drops its entries.
    PWLogger(std::string loggerName, PublishHook publisher);

    const std::string& Name() const { return name_; }
    LogLevel CurrentLevel() const { return currentLevel_; }
    void SetLevel(LogLevel level) { currentLevel_ = level; }
    bool IsEnabled(LogLevel level) const { return level >= currentLevel_; }

    // The arguments travel beside the message, each paired with its index; there is no Info
    // entry point.
    void Trace(std::string_view message) {
        if (IsEnabled(LogLevel::Trace)) Write(LogLevel::Trace, message, std::nullopt);
    }
    void Debug(std::string_view message) {
        if (IsEnabled(LogLevel::Debug)) Write(LogLevel::Debug, message, std::nullopt);
    }
    template <class... A>
    void Debug(std::string_view message, const A&... args) {
        if (IsEnabled(LogLevel::Debug)) Write(LogLevel::Debug, message, Pairs({LogArg(args)...}));
    }
    void Warning(std::string_view message) {
        if (IsEnabled(LogLevel::Warning)) Write(LogLevel::Warning, message, std::nullopt);
    }
    template <class... A>
    void Warning(std::string_view message, const A&... args) {
        if (IsEnabled(LogLevel::Warning)) Write(LogLevel::Warning, message, Pairs({LogArg(args)...}));
    }
    template <class... A>
    void Error(std::string_view message, const A&... args) {
        if (IsEnabled(LogLevel::Error)) Write(LogLevel::Error, message, Pairs({LogArg(args)...}));
    }
    // From a handler: log.Exception(std::current_exception()). The message is the full name of
    // the exception's type.
    void Exception(std::exception_ptr exception);

    // The logger of that name, made on first request at None (or, once the library is
    // initialised, at the name's best match in the level tree).
    static std::shared_ptr<PWLogger> GetLogger(std::string_view loggerName);
    // Named by T's full name with '.' between scopes: QxAnalytics::AzureEventDispatcher gives
    // "QxAnalytics.AzureEventDispatcher".
    template <class T>
    static std::shared_ptr<PWLogger> GetLogger() {
        return GetLogger(FullTypeName(typeid(T)));
    }
    // Named by the object's dynamic type.
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static std::shared_ptr<PWLogger> GetLogger(
        const T& callingObject) {
        return GetLogger(FullTypeName(typeid(callingObject)));
    }
    static std::string FullTypeName(const std::type_info& type);

    // Back to the start state: default configuration factory, no publishers, listeners, history
    // or loggers, not initialised. Loggers already handed out keep working on their own.
    static void Reset();

    static bool Initialized();
    static void SetInitialized(bool initialized);
    static const std::vector<LogLevelNode>& Levels();
    static void SetLevels(std::vector<LogLevelNode> levels);
    // The default reads "logger-config" (duplicate keys warned) and parses each value as a level name.
    static const ConfigurationFactory& GetConfigurationFactory();
    static void SetConfigurationFactory(ConfigurationFactory factory);
    static engine::Result<LevelConfig> DefaultConfiguration();

    // Listeners of every published entry; the id is for removal and never reused.
    static int AddLogPublishedListener(PublishHook listener);
    static void RemoveLogPublishedListener(int id);
    // The hook every logger gets: the entry goes to the listeners; with none, a warning or an
    // error goes to the engine's log.
    static const PublishHook& CachedLogPublisher();

    static void AddPublisher(std::unique_ptr<ILogPublisher> publisher);
    static const std::vector<LogEntry>& LogHistory();
    static void SetCommonProperties(std::vector<LogPair> properties);

    // An engine exception goes to every publisher but the engine's own (it would echo the
    // engine's message); other message types are ignored.
    static void HandleEngineException(std::string_view message, std::string_view stackTrace, EngineLogType logType);

private:
    static std::vector<LogPair> Pairs(std::initializer_list<LogArg> args);
    void Write(LogLevel level, std::string_view message, std::optional<std::vector<LogPair>> args);

    std::string name_;
    LogLevel currentLevel_ = LogLevel::None;
    PublishHook publish_;
};

}  // namespace PWTools::Logger
