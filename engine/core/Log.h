#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string context;  // name of the context object, empty when none
};

// The engine's log. Messages go to stderr unless a capture is active.
class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // True the first time the key is asked in the process, so that a lookup repeated every frame
    // says what is missing once. Keys of different kinds carry their own prefix.
    static bool FirstTime(std::string_view key);
    // Forgets the keys FirstTime has seen: each test starts as a fresh process would.
    static void ForgetFirstTimes();

    // Silences Info messages on stderr (headless runs that print their own report).
    static void SetQuiet(bool quiet);

    using Sink = std::function<void(const LogEntry&)>;
    // Installs a sink that sees every entry; returns the previous one.
    static Sink SetSink(Sink sink);
    // Writes an entry to stderr as the log does without a sink (for sinks that hold entries back).
    static void Print(const LogEntry& entry);
};

// Collects every entry logged while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    int Count(LogLevel level) const;
    // Entries of the level whose message contains the text.
    int Count(LogLevel level, std::string_view containing) const;
    bool Contains(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    Log::Sink previous_;
};

}  // namespace engine
