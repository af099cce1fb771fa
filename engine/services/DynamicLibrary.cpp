/*
 * Wraps dlopen so that a failed load is logged here and callers need only test for null.
 */
#include "engine/services/DynamicLibrary.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void* OpenDynamicLibrary(const char* fileName, const char* what) {
    // RTLD_NOW resolves every symbol at load, so an unmet dependency fails here and not in a later
    // call.
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror clears its message when read, so it is called once.
        const char* why = dlerror();
        Log::Error(std::string(what) + " could not be loaded: " + (why ? why : fileName));
    }
    return library;
}

}  // namespace engine
