#include "engine/net/UrlOpener.h"

#include <emscripten.h>

namespace engine {

UrlOpener::~UrlOpener() = default;

bool UrlOpener::Start(std::string url) {
    // A new tab, cut off from this page; a blocked pop-up is the browser's choice, not a failure.
    // clang-format off
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    // clang-format on
    return true;
}

void UrlOpener::Update() {}

}  // namespace engine
