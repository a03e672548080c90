/*
 * Vets a URL by scheme, then by its bytes, and passes it to Start as an owned string only when
 * both checks succeed.
 */
#include "engine/net/UrlOpener.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace engine {

namespace {

bool HasControlCharacters(std::string_view text) {
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below
        // 0x20 without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
}

}  // namespace

UrlOpener::UrlOpener(std::string program) : _program(std::move(program)) {
    if (_program.empty()) {
        throw std::invalid_argument(
            "UrlOpener: the program name is empty; use \"xdg-open\" or a path to a helper.");
    }
}

bool UrlOpener::IsAllowed(std::string_view url) {
    const std::string scheme = UrlScheme(url);
    if (scheme == "mailto") {
        return true;
    }
    if (scheme == "http" || scheme == "https") {
        const std::string_view rest = url.substr(scheme.size() + 1);
        return rest.size() > 2 && rest.starts_with("//");
    }
    return false;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Error("UrlOpener: refused to open \"" + std::string(url) +
                   "\": only http://, https:// and mailto: URLs are opened.");
        return false;
    }
    // IsAllowed ignores what follows a mailto scheme, so "mailto:a\nb" is stopped only here.
    if (HasControlCharacters(url)) {
        Log::Error(
            "UrlOpener: refused to open a URL holding control characters; percent-encode "
            "them first.");
        return false;
    }
    return Start(std::string(url));
}

}  // namespace engine
