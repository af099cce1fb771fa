/*
 * Keeps the registry of named loggers and carries their entries to whoever listens. A logger from
 * GetLogger builds an entry and passes it to its copy of one common hook, which calls the
 * listeners or, with none, may fall back to the engine's log. Engine exceptions take another
 * route: HandleEngineException hands them straight to the publishers. All of this shares one
 * Library object, reached through State. Levels are assigned when a logger is made, so SetLevels
 * and SetInitialized(true) must come before the GetLogger call that should use the tree.
 */
#include "services/logger/PWLogger.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <map>

#include "engine/core/Assert.h"
#include "services/logger/SimpleConfigFile.h"

namespace PWTools::Logger {

namespace {

constexpr int kMaxStackFrames = 64;

struct Listener {
    int id = 0;
    PWLogger::PublishHook hook;
};

// The library-wide state; made, and so reset, on first use.
struct Library {
    // The transparent comparator lets GetLogger search by string_view without building a string.
    std::map<std::string, std::shared_ptr<PWLogger>, std::less<>> loggers;
    std::vector<LogLevelNode> levels;
    bool initialized = false;
    PWLogger::ConfigurationFactory configurationFactory;
    std::vector<Listener> logPublished;
    // ResetState leaves this alone, so an id handed out before a reset cannot match a listener
    // added after it.
    int nextListenerId = 1;
    std::vector<std::unique_ptr<ILogPublisher>> publishers;
    std::vector<LogEntry> logHistory;
    std::vector<LogPair> commonProperties;
    PWLogger::PublishHook cachedLogPublisher;

    Library() {
        logHistory.reserve(PWLogger::kDefaultLogHistorySize);
        // Loggers hold copies of this hook that point back to this object, so the Library must
        // stay at one address, which the static in State ensures.
        cachedLogPublisher = [this](const LogEntry& entry) {
            if (logPublished.empty()) {
                // A warning or an error nobody listens for still reaches the engine's log.
                if (entry.Level >= LogLevel::Warning && entry.Level != LogLevel::None)
                    EngineLogPublisher().Publish(entry);
                return;
            }
            // A listener may add or remove listeners; the ones present now see this entry.
            const std::vector<Listener> listeners = logPublished;
            for (const Listener& listener : listeners) listener.hook(entry);
        };
        ResetState();
    }

    // Levels and common properties keep their values; GetLogger does not consult the levels while
    // initialized is false.
    void ResetState() {
        configurationFactory = &PWLogger::DefaultConfiguration;
        publishers.clear();  // destroying a publisher is its disposal
        logPublished.clear();
        logHistory.clear();
        // Only the map's share is dropped: a later GetLogger for the same name makes a new object
        // beside one still held elsewhere.
        loggers.clear();
        initialized = false;
    }
};

Library& State() {
    static Library library;
    return library;
}

// Frames from the caller of the function that calls this; skip counts this function too.
[[gnu::noinline]] std::vector<void*> CaptureStack(int skip) {
    void* frames[kMaxStackFrames];
    // Stacks deeper than the buffer lose their outermost frames.
    const int count = backtrace(frames, kMaxStackFrames);
    // Ten frames with skip 2 give frames 2 to 9. This function is kept out of line so that its own
    // frame is there to skip.
    if (count <= skip) return {};
    return std::vector<void*>(frames + skip, frames + count);
}

std::string ExceptionTypeName(const std::exception_ptr& exception) {
    // Rethrowing a null exception_ptr is undefined behaviour, so null is answered first.
    if (!exception) return "<null>";
    try {
        // The type can be read only while the exception is being handled, hence the throw and
        // catch.
        std::rethrow_exception(exception);
    } catch (...) {
        // The thrown object's own type, also for exceptions not derived from std::exception.
        if (const std::type_info* type = abi::__cxa_current_exception_type()) return PWLogger::FullTypeName(*type);
    }
    return "<unknown>";
}

}  // namespace

PWLogger::PWLogger(std::string loggerName, PublishHook publisher)
    : name_(std::move(loggerName)), publish_(std::move(publisher)) {
    ZB_ASSERT(publish_, "PWLogger: publisher is null for logger \"" + name_ + "\"");
}

// Does not test the level; the inline entry points do that before calling, and before they convert
// any arguments.
void PWLogger::Write(LogLevel level, std::string_view message, std::optional<std::vector<LogPair>> args) {
    if (!publish_) return;
    LogEntry entry;
    entry.LoggerName = name_;
    entry.Args = std::move(args);
    // Copied, so a later SetCommonProperties leaves this entry as it was.
    entry.CommonProperties = State().commonProperties;
    entry.Level = level;
    entry.Message = std::string(message);
    entry.Timestamp = std::chrono::system_clock::now();
    entry.StackTrace = CaptureStack(2);  // CaptureStack and Write; the entry points are inline
    publish_(entry);
}

void PWLogger::Exception(std::exception_ptr exception) {
    if (!IsEnabled(LogLevel::Exception) || !publish_) return;
    LogEntry entry;
    entry.LoggerName = name_;
    entry.CommonProperties = State().commonProperties;
    entry.Level = LogLevel::Exception;
    // Must read the type before the pointer is moved into the entry below.
    entry.Message = ExceptionTypeName(exception);
    entry.Timestamp = std::chrono::system_clock::now();
    entry.StackTrace = CaptureStack(2);
    entry.Exception = std::move(exception);
    publish_(entry);
}

std::vector<LogPair> PWLogger::Pairs(std::initializer_list<LogArg> args) {
    std::vector<LogPair> pairs;
    pairs.reserve(args.size());
    int index = 0;
    // Keys are positions counted from 0, so three arguments get 0, 1 and 2.
    for (const LogArg& arg : args) pairs.emplace_back(std::to_string(index++), arg.ToText());
    return pairs;
}

std::shared_ptr<PWLogger> PWLogger::GetLogger(std::string_view loggerName) {
    Library& library = State();
    // A known name returns the same object at its current level; the tree is not searched again.
    if (auto it = library.loggers.find(loggerName); it != library.loggers.end()) return it->second;
    LogLevel level = LogLevel::None;
    if (library.initialized) level = LogLevelNode::BestMatch(library.levels, loggerName).value_or(LogLevel::None);
    auto logger = std::make_shared<PWLogger>(std::string(loggerName), library.cachedLogPublisher);
    logger->SetLevel(level);
    library.loggers.emplace(std::string(loggerName), logger);
    return logger;
}

std::string PWLogger::FullTypeName(const std::type_info& type) {
    const std::string demangled = engine::DemangledName(type);
    std::string name;
    name.reserve(demangled.size());
    for (size_t i = 0; i < demangled.size(); ++i) {
        // Both colons are consumed, so A::B becomes A.B, while a lone colon is copied as it
        // stands.
        if (demangled[i] == ':' && i + 1 < demangled.size() && demangled[i + 1] == ':') {
            name += '.';
            ++i;
        } else {
            name += demangled[i];
        }
    }
    return name;
}

void PWLogger::Reset() { State().ResetState(); }

bool PWLogger::Initialized() { return State().initialized; }
void PWLogger::SetInitialized(bool initialized) { State().initialized = initialized; }

const std::vector<LogLevelNode>& PWLogger::Levels() { return State().levels; }
void PWLogger::SetLevels(std::vector<LogLevelNode> levels) { State().levels = std::move(levels); }

const PWLogger::ConfigurationFactory& PWLogger::GetConfigurationFactory() { return State().configurationFactory; }
void PWLogger::SetConfigurationFactory(ConfigurationFactory factory) {
    // An empty factory restores the default, so the stored one can be called without a test.
    State().configurationFactory = factory ? std::move(factory) : ConfigurationFactory(&PWLogger::DefaultConfiguration);
}

engine::Result<LevelConfig> PWLogger::DefaultConfiguration() {
    // Passing true makes a repeated key take its last value while keeping its first position.
    const ConfigMap map = SimpleConfigFile::LoadConfig(kConfigResource, true);
    LevelConfig config;
    config.reserve(map.size());
    for (const auto& [key, value] : map.Entries()) {
        // One unknown value fails the whole load, so the caller gets no partial configuration;
        // warning in lower case is such a value.
        std::optional<LogLevel> level = ParseLogLevel(value);
        if (!level)
            return engine::Fail(std::string(kConfigResource) + ": key [" + key + "]: [" + value +
                                "] is not a log level (Trace, Debug, Info, Warning, Error, Exception or None)");
        config.emplace_back(key, *level);
    }
    return config;
}

int PWLogger::AddLogPublishedListener(PublishHook listener) {
    Library& library = State();
    // An empty listener uses up an id too, though nothing is stored and removing that id does
    // nothing.
    const int id = library.nextListenerId++;
    if (listener) library.logPublished.push_back(Listener{id, std::move(listener)});
    return id;
}

void PWLogger::RemoveLogPublishedListener(int id) {
    auto& listeners = State().logPublished;
    // A listener removed while an entry is being delivered can still receive that entry, because
    // the hook walks a copy of the list.
    std::erase_if(listeners, [id](const Listener& listener) { return listener.id == id; });
}

const PWLogger::PublishHook& PWLogger::CachedLogPublisher() { return State().cachedLogPublisher; }

void PWLogger::AddPublisher(std::unique_ptr<ILogPublisher> publisher) {
    if (publisher) State().publishers.push_back(std::move(publisher));
}

const std::vector<LogEntry>& PWLogger::LogHistory() { return State().logHistory; }

void PWLogger::SetCommonProperties(std::vector<LogPair> properties) {
    State().commonProperties = std::move(properties);
}

// Passes by the level filter and the listeners, and keeps the engine's stack text instead of
// capturing frames here.
void PWLogger::HandleEngineException(std::string_view message, std::string_view stackTrace, EngineLogType logType) {
    if (logType != EngineLogType::Exception) return;
    Library& library = State();
    LogEntry entry;
    entry.LoggerName = std::string(kEngineLoggerName);
    entry.CommonProperties = library.commonProperties;
    entry.Level = LogLevel::Exception;
    entry.Message = std::string(message);
    entry.Timestamp = std::chrono::system_clock::now();
    entry.EngineStackTrace = std::string(stackTrace);
    // The cast also leaves out classes derived from EngineLogPublisher. Publish must not add or
    // clear publishers, as this loop walks the live list.
    for (const auto& publisher : library.publishers)
        if (!dynamic_cast<const EngineLogPublisher*>(publisher.get())) publisher->Publish(entry);
}

}  // namespace PWTools::Logger
