/*
 * Turns dotted text into three integers and back, and orders versions numerically, so 1.10.0 ranks
 * above 1.9.0. Parsing cuts the text into views over the caller's characters, converts at most
 * three, and throws on the first that is not a whole integer.
 */
#include "game/storage/Version.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

namespace game {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/// A decimal integer with optional surrounding white space and a leading sign.
std::optional<std::int32_t> ParsePart(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);  // from_chars takes "-" but not "+"
        // from_chars would accept the minus left after the plus, so "+-5" has to be refused here.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first foreign character: "2b" gives 2 with end short of the text. An
    // empty piece or a value beyond 32 bits is refused too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The result is never empty: "" gives one empty piece, and "1." gives "1" and "".
std::vector<std::string_view> SplitAtDots(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
}

}  // namespace

Version Version::FromString(std::string_view version) {
    const std::vector<std::string_view> pieces = SplitAtDots(version);
    std::int32_t parts[3] = {0, 0, 0};
    // Later pieces are not even parsed, so "1.2.3.beta" reads as 1.2.3, while "1..3" throws.
    for (std::size_t i = 0; i < pieces.size() && i < 3; ++i) {
        const std::optional<std::int32_t> part = ParsePart(pieces[i]);
        if (!part.has_value()) {
            throw std::invalid_argument("version " + std::string(version) + " has wrong format");
        }
        parts[i] = *part;
    }
    return Version(parts[0], parts[1], parts[2]);
}

std::string Version::ToString() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

int Version::CompareTo(const Version& other) const {
    // The first differing part decides; comparing instead of subtracting avoids overflow between
    // extreme values.
    if (major != other.major) {
        return major > other.major ? 1 : -1;
    }
    if (minor != other.minor) {
        return minor > other.minor ? 1 : -1;
    }
    if (patch != other.patch) {
        return patch > other.patch ? 1 : -1;
    }
    return 0;
}

}  // namespace game
