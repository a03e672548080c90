/*
 * Decides between the hardware and software render paths from two strings: an optional override
 * and the renderer name reported by the GL. The override is parsed first; when it is absent, empty
 * or unknown, the name is searched for known CPU rasterisers. Both comparisons go through the same
 * lower-casing, so case does not matter.
 */
#include "engine/render/RenderPath.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char above 127 can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Names the CPU rasterisers report for themselves, lower case: Mesa's (llvmpipe, softpipe, the
// old swrast, and "Software Rasterizer" for its classic one), Google's SwiftShader, Windows'
// fallback GL and WARP, and Apple's.
constexpr std::string_view kSoftwareNames[] = {
    "llvmpipe",
    "softpipe",
    "swrast",
    "software rasterizer",
    "swiftshader",
    "gdi generic",
    "basic render driver",
    "apple software renderer",
};

}  // namespace

bool IsSoftwareRenderer(std::string_view glRenderer) {
    const std::string name = Lower(glRenderer);
    // A substring search, because drivers add details around the name: "llvmpipe (LLVM 15.0.6, 256
    // bits)" still matches. An unlisted or empty name counts as hardware.
    return std::any_of(std::begin(kSoftwareNames), std::end(kSoftwareNames),
                       [&](std::string_view part) { return name.find(part) != std::string::npos; });
}

std::optional<ERenderPath> ParseRenderPath(std::string_view name) {
    const std::string lower = Lower(name);
    if (lower == "hardware") {
        return ERenderPath::Hardware;
    }
    if (lower == "software") {
        return ERenderPath::Software;
    }
    return std::nullopt;
}

ERenderPath ChooseRenderPath(std::string_view glRenderer, const char* overrideValue) {
    // A variable that is set but empty counts as unset and logs nothing.
    if (overrideValue != nullptr && *overrideValue != '\0') {
        if (const std::optional<ERenderPath> forced = ParseRenderPath(overrideValue)) {
            return *forced;
        }
        Log::Once(ELogLevel::Warning, "RenderPath.BadOverride",
                  std::string("[Renderer] ") + RenderPathVariable + "=\"" + overrideValue +
                      "\" names no render path (hardware or software); choosing by the GL (" +
                      std::string(glRenderer) + ").");
    }
    return IsSoftwareRenderer(glRenderer) ? ERenderPath::Software : ERenderPath::Hardware;
}

const char* RenderPathName(ERenderPath path) {
    return path == ERenderPath::Software ? "software" : "hardware";
}

}  // namespace engine
