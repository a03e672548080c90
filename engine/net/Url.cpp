/*
 * Escapes text for use inside a URL and reads a URL's scheme, byte by byte and without the locale.
 */
#include "engine/net/Url.h"

namespace engine {

namespace {

// ASCII tests by hand: the <cctype> ones follow the process locale, and URLs do not.
bool IsAsciiAlpha(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiAlnum(unsigned char c) {
    return IsAsciiAlpha(c) || (c >= '0' && c <= '9');
}

bool IsUnreserved(unsigned char c) {
    return IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

// Works on bytes, so a UTF-8 character becomes one escape per byte: "a b/é" gives "a+b%2F%C3%A9".
std::string EscapeUrl(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Unsigned, because a negative char would index outside Hex.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(Hex[c >> 4]);
            out.push_back(Hex[c & 0x0F]);
        }
    }
    return out;
}

std::string UrlScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        !IsAsciiAlpha(static_cast<unsigned char>(url[0]))) {
        return {};
    }
    std::string scheme;
    scheme.reserve(colon);
    for (const char ch : url.substr(0, colon)) {
        const auto c = static_cast<unsigned char>(ch);
        if (!IsAsciiAlnum(c) && c != '+' && c != '-' && c != '.') {
            return {};
        }
        scheme.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : ch);
    }
    return scheme;
}

}  // namespace engine
