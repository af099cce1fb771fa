/*
 * Reports failed assertions through one replaceable, process-wide handler: AssertFailed and
 * DeadRefDereferenced build a message and pass it on, and the default handler prints it to stderr
 * and aborts.
 */
#include "engine/core/Assert.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace engine {
namespace {

void DefaultHandler(std::string_view message, const char* file, int line) {
    // A string_view need not end in a null, so the precision bounds the read.
    std::fprintf(stderr, "assertion failed: %.*s (%s:%d)\n", static_cast<int>(message.size()), message.data(),
                 file, line);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_stack_trace();
#endif
    std::abort();
}

AssertHandler& Handler() {
    // Built on first use, so an assertion during another file's static initialisation still finds
    // a handler.
    static AssertHandler handler = &DefaultHandler;
    return handler;
}

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler previous = Handler();
    // Null restores the default, so callers of Handler() need no null check.
    Handler() = handler ? handler : &DefaultHandler;
    return previous;
}

void AssertFailed(std::string_view expression, std::string_view message, const char* file, int line) {
    // "bad size" with expression "n > 0" becomes "bad size [n > 0]".
    std::string text(message);
    text.append(" [").append(expression).append("]");
    Handler()(text, file, line);
}

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence free; on failure the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void DeadRefDereferenced(const std::type_info& type, bool assigned) {
    std::string text = (assigned ? "stale Ref<" : "empty Ref<") + DemangledName(type) + "> dereferenced";
    Handler()(text, __FILE__, __LINE__);
}

}  // namespace engine
