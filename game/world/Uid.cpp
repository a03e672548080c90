/*
 * Writes an identifier as text and reads it back, negative values included, throwing
 * std::invalid_argument when no number can be read.
 */
#include "game/world/Uid.h"

#include <charconv>
#include <stdexcept>

namespace game {

namespace {
constexpr std::size_t PrefixLength = 5;  // "Uid #"
}  // namespace

std::string Uid::ToString() const {
    return "Uid #" + std::to_string(_value);
}

Uid Uid::Parse(std::string_view text) {
    // A text of exactly 5 characters is refused too, since no digits would be left to read.
    if (text.size() <= PrefixLength) {
        throw std::invalid_argument("Uid::Parse: \"" + std::string(text) +
                                    "\" is too short; expected the text form \"Uid #<number>\"");
    }
    const std::string_view digits = text.substr(PrefixLength);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The error covers missing digits and overflow; the end check refuses trailing characters, as
    // in "Uid #12a".
    if (error != std::errc() || end != digits.data() + digits.size()) {
        throw std::invalid_argument("Uid::Parse: \"" + std::string(text) +
                                    "\" does not end in a 32-bit decimal number; expected the "
                                    "text form \"Uid #<number>\"");
    }
    return Uid(value);
}

}  // namespace game
