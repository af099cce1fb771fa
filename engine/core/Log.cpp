/*
 * Sends each log entry to one place: the installed sink if there is one, otherwise stderr. The
 * level helpers go through Write, which builds the entry, and LogCapture is a sink that appends to
 * its own vector and puts the former sink back when it dies. The sink, the quiet flag and the keys
 * already seen live in one state shared by the whole process.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <set>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct LogState {
    Log::Sink sink;
    bool quiet = false;
    std::set<std::string, std::less<>> seen;  // FirstTime's keys
};

LogState& State() {
    static auto* state = new LogState();  // never freed: libraries torn down at exit may still log
    return *state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogState& s = State();
    // A quiet run drops its notes unread: no entry is copied for them.
    if (!s.sink && s.quiet && level == LogLevel::Info) return;
    // The context's name is copied, so an entry kept by a sink stays readable after the object
    // dies.
    LogEntry entry{level, std::string(message), context ? context->name : std::string()};
    if (s.sink) {
        s.sink(entry);
        return;
    }
    Print(entry);
}

void Log::Print(const LogEntry& entry) {
    // Tested here as well as in Write, because a sink may pass an Info entry it held back straight
    // to Print.
    if (State().quiet && entry.level == LogLevel::Info) return;
    if (entry.context.empty())
        std::fprintf(stderr, "[%s] %s\n", LevelName(entry.level), entry.message.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(entry.level), entry.message.c_str(), entry.context.c_str());
}

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

bool Log::FirstTime(std::string_view key) {
    auto& seen = State().seen;
    // The transparent comparator looks the view up as it is, so a repeated key builds no string;
    // only a new one is copied.
    if (seen.find(key) != seen.end()) return false;
    seen.emplace(key);
    return true;
}

void Log::ForgetFirstTimes() { State().seen.clear(); }

// An empty sink brings stderr output back.
Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](const LogEntry& e) { entries_.push_back(e); });
}

// Captures must end in the reverse order of their creation, since each one reinstalls the sink it
// found.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const LogEntry& e : entries_) n += e.level == level;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view containing) const {
    int n = 0;
    for (const LogEntry& e : entries_) n += e.level == level && e.message.find(containing) != std::string::npos;
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const LogEntry& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
