#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

// A log channel: every message goes to the engine's log with the owner's name in square
// brackets in front, filtered by one process-wide level the debug panel changes.
class ZBDebug {
public:
    // A message of a level is logged when logLevel is at most that level.
    enum class Level : int { Trace = 0, Debug = 1, Information = 2, Warning = 3, Error = 4, Critical = 5 };

    static inline int logLevel = static_cast<int>(Level::Information);

    static void SetLogLevel(int level) { logLevel = level; }
    static bool IsLogged(Level level) { return logLevel <= static_cast<int>(level); }
    // The debug panel's label of a level, empty outside 0..5.
    static std::string_view LevelLabel(int level);

    // A channel named after a class: "[ZBPawn] ".
    template <class T>
        requires requires { { T::kTypeName } -> std::convertible_to<std::string_view>; }
    static ZBDebug New() {
        return ZBDebug(std::string_view(T::kTypeName));
    }
    static ZBDebug New(std::string_view className) { return ZBDebug(className); }

    // A channel of a scene object: its name in brackets, and the object as the log's
    // context. The name is taken now; a renamed owner keeps its old prefix.
    explicit ZBDebug(const engine::Object* owner);

    const std::string& prefix() const { return prefix_; }
    const engine::Object* owner() const { return owner_.Get(); }

    // Prefixed messages; the context is target, or the owner when no target is given.
    void Trace(std::string_view text) const { Write(Level::Trace, text, owner()); }
    void Trace(std::string_view text, const engine::Object* target) const { Write(Level::Trace, text, target); }
    void Debug(std::string_view text) const { Write(Level::Debug, text, owner()); }
    void Debug(std::string_view text, const engine::Object* target) const { Write(Level::Debug, text, target); }
    void Log(std::string_view text) const { Write(Level::Information, text, owner()); }
    void Log(std::string_view text, const engine::Object* target) const { Write(Level::Information, text, target); }
    void Warn(std::string_view text) const { Write(Level::Warning, text, owner()); }
    void Warn(std::string_view text, const engine::Object* target) const { Write(Level::Warning, text, target); }
    void Error(std::string_view text) const { Write(Level::Error, text, owner()); }
    void Error(std::string_view text, const engine::Object* target) const { Write(Level::Error, text, target); }

    // Unprefixed: straight to the engine's log when the level lets it through. Trace,
    // Debug and Information go out as information messages.
    static void Emit(Level level, std::string_view text, const engine::Object* target = nullptr);

    static std::string Decorate(std::string_view text) { return std::string(text); }

private:
    explicit ZBDebug(std::string_view name);
    void Write(Level level, std::string_view text, const engine::Object* target) const;

    // A handle, so a channel that outlives its owner logs without a context instead of dangling.
    engine::Ref<engine::Object> owner_;
    std::string prefix_;
};
