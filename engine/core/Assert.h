#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

// Invariant checks. On in Debug and sanitizer builds (CMake defines ZB_ASSERTS=1 there), and
// wherever NDEBUG is not defined; off in release, where the code must still cope on its own.
#ifndef ZB_ASSERTS
#ifdef NDEBUG
#define ZB_ASSERTS 0
#else
#define ZB_ASSERTS 1
#endif
#endif

namespace engine {

inline constexpr bool kAssertsEnabled = ZB_ASSERTS != 0;

// Sees every failed assertion. The default prints the message and a stack trace and aborts;
// a handler that returns lets the code go on with its release fallback (tests use this).
using AssertHandler = void (*)(std::string_view message, const char* file, int line);
// Installs a handler (null restores the default); returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);

void AssertFailed(std::string_view expression, std::string_view message, const char* file, int line);
// A Ref of the given type dereferenced while empty or stale.
void DeadRefDereferenced(const std::type_info& type, bool assigned);
// The readable name of a type ("ZBPawn", "engine::Transform").
std::string DemangledName(const std::type_info& type);

}  // namespace engine

#if ZB_ASSERTS
#define ZB_ASSERT(condition, message)                                                        \
    do {                                                                                     \
        if (!(condition)) ::engine::AssertFailed(#condition, (message), __FILE__, __LINE__); \
    } while (0)
#else
#define ZB_ASSERT(condition, message) \
    do {                              \
        (void)sizeof(!(condition));   \
    } while (0)
#endif
