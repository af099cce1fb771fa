#pragma once

#include <dlfcn.h>

namespace engine {

// Opens a library the engine binds by hand, so a process that never needs it never maps it.
// Never closed: what it sets up outlives every caller. Null, with an error that starts with
// `what` ("Network: libcurl"), when it cannot be opened.
void* OpenDynamicLibrary(const char* fileName, const char* what);

// Points slot at the library's entry point of that name; false when the library lacks it.
template <typename Fn>
bool BindSymbol(void* library, const char* name, Fn& slot) {
    slot = reinterpret_cast<Fn>(dlsym(library, name));
    return slot != nullptr;
}

}  // namespace engine
