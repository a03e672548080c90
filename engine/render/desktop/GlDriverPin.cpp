#include "engine/render/GlDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>

namespace engine {

// Mesa unloads its driver when the last GL context goes, and a few hundred bytes that only the
// driver's globals pointed at then read as leaks to the leak checker, with no symbols to suppress
// them by. Pinning the driver's libraries for the life of the process keeps them reachable, so
// sanitizer runs of the game stay clean and keep their leak checks for our own code.
void PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            for (const char* part : {"_dri.so", "libEGL_mesa", "libglapi", "libgallium"}) {
                if (name.find(part) != std::string::npos) {
                    dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                }
            }
            return 0;
        },
        nullptr);
}

}  // namespace engine
