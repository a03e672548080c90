/*
 * Checks two URL text helpers against tables of input and expected output: one escapes text for
 * use in a URL, the other extracts the scheme before the colon. Rows are independent, and a
 * failing one prints its input.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(UrlTest, EscapeUrlPercentEncodesAllButUnreservedAndTurnsSpacesIntoPlus) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a+b"},
        {"a+b", "a%2Bb"},  // a literal plus must not read back as a space
        {"x@y.z", "x%40y.z"},
        {"?&=#/:;%", "%3F%26%3D%23%2F%3A%3B%25"},
        {"line\nbreak", "line%0Abreak"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},  // UTF-8 bytes, one escape each
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(EscapeUrl(text), escaped) << text;
    }
}

TEST(UrlTest, UrlSchemeIsLowerCasedAndEmptyWhenMalformed) {
    // A scheme starts with a letter and may go on with digits, "+", "-" or ".", so "svn+ssh"
    // passes while "1http" and "ht tp" yield an empty string.
    const std::pair<std::string, std::string> cases[] = {
        {"https://example.com", "https"},
        {"HTTP://EXAMPLE.COM", "http"},
        {"mailto:a@b.c", "mailto"},
        {"svn+ssh://host", "svn+ssh"},
        {"no-colon-here", ""},
        {":empty", ""},
        {"1http://x", ""},
        {"ht tp://x", ""},
        {"", ""},
    };
    for (const auto& [url, scheme] : cases) {
        EXPECT_EQ(UrlScheme(url), scheme) << url;
    }
}

}  // namespace
}  // namespace engine
