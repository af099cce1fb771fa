#include "engine/platform/KeepLoaded.h"

#include <dlfcn.h>
#include <link.h>

namespace engine {

void KeepLoadedLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            // The main program has an empty name; everything else is re-opened in place.
            if (info->dlpi_name && info->dlpi_name[0]) {
                // A second reference with NODELETE, never closed: the library stays mapped.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace engine
