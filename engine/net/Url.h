#pragma once
// Small URL helpers shared by the web requests and the URL opener.

#include <string>
#include <string_view>

namespace engine {

/// Percent-encodes text for a query value, form style: bytes other than A-Z a-z 0-9 - . _ ~
/// become %XX (upper-case hex, UTF-8 bytes as they are) and a space becomes "+".
std::string EscapeUrl(std::string_view text);

/// The scheme of url in lower case ("https" for "HTTPS://x"); empty when url does not start with
/// a valid scheme (a letter, then letters, digits, "+", "-" or ".", then ":").
std::string UrlScheme(std::string_view url);

}  // namespace engine
