#include "core/ZBDebug.h"

#include "engine/core/Log.h"

namespace {

std::string Bracketed(std::string_view name) {
    std::string prefix;
    prefix.reserve(name.size() + 3);
    prefix += '[';
    prefix += name;
    prefix += "] ";
    return prefix;
}

}  // namespace

ZBDebug::ZBDebug(std::string_view name) : prefix_(Bracketed(name)) {}

// A null owner has no name to show; "[null] " keeps the messages readable.
ZBDebug::ZBDebug(const engine::Object* owner)
    : owner_(const_cast<engine::Object*>(owner)), prefix_(Bracketed(owner ? std::string_view(owner->name) : "null")) {}

std::string_view ZBDebug::LevelLabel(int level) {
    static constexpr std::string_view labels[] = {"Trace", "Debug", "Information", "Warning", "Error", "Critical"};
    if (level < 0 || level > 5) return {};
    return labels[level];
}

void ZBDebug::Emit(Level level, std::string_view text, const engine::Object* target) {
    // Critical is a filter setting, not a message level: it logs as an error would.
    if (level > Level::Error) level = Level::Error;
    if (!IsLogged(level)) return;
    if (level == Level::Error)
        engine::Log::Error(text, target);
    else if (level == Level::Warning)
        engine::Log::Warning(text, target);
    else
        engine::Log::Info(text, target);
}

void ZBDebug::Write(Level level, std::string_view text, const engine::Object* target) const {
    if (!IsLogged(level)) return;  // no string is built for a dropped message
    std::string message = prefix_;
    message += text;
    Emit(level, message, target);
}
