/*
 * Supplies the non-template parts of the collection helpers: ASCII case folding for name
 * comparisons, and Base64 in both directions. Encoding packs three bytes into a 24-bit group and
 * cuts it into four 6-bit digits. Decoding first strips and checks the text in CompactBase64, then
 * maps characters back through a table built at compile time from the same alphabet the encoder
 * uses.
 */
#include "game/util/CollectionExtensions.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace game {

namespace {

constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Real digits run from 0 to 63, so this value cannot be mistaken for one.
constexpr std::uint8_t NotBase64 = 0xFF;

constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool IsBase64Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

constexpr std::array<std::uint8_t, 256> MakeBase64Digits() {
    std::array<std::uint8_t, 256> digits{};
    digits.fill(NotBase64);
    for (std::size_t i = 0; i < Base64Alphabet.size(); ++i) {
        digits[static_cast<unsigned char>(Base64Alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return digits;
}

constexpr std::array<std::uint8_t, 256> Base64Digits = MakeBase64Digits();

[[noreturn]] void FailBase64(const std::string& why) {
    throw std::invalid_argument("CollectionExtensions::Base64Decode: " + why +
                                "; pass text made by Base64Encode or another standard encoder");
}

// The encoded text without whitespace, checked for length and padding.
std::string CompactBase64(std::string_view encoded) {
    std::string compact;
    compact.reserve(encoded.size());
    for (const char c : encoded) {
        if (!IsBase64Space(c)) {
            compact.push_back(c);
        }
    }
    // Checked after whitespace is dropped, so line breaks in wrapped text do not count towards the
    // length.
    if (compact.size() % 4 != 0) {
        FailBase64("the text has " + std::to_string(compact.size()) +
                   " Base64 characters, not a multiple of 4");
    }
    const std::size_t firstPad = compact.find('=');
    if (firstPad != std::string::npos) {
        // Everything from the first '=' to the end must be padding: "SGk=" has one and passes,
        // while "SG=k" fails on the k.
        const std::size_t padCount = compact.size() - firstPad;
        if (padCount > 2 || compact.find_first_not_of('=', firstPad) != std::string::npos) {
            FailBase64("'=' padding may only end the text, at most twice");
        }
    }
    return compact;
}

}  // namespace

namespace detail {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Folding never changes the length, so texts of different sizes cannot match.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = LowerAscii(c);
    }
    return lower;
}

}  // namespace detail

std::string CollectionExtensions::Base64Encode(std::string_view plainText) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((plainText.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < plainText.size(); i += 3) {
        const std::size_t left = plainText.size() - i;
        // The cast to an unsigned byte keeps values from 0x80 up from sign-extending into the rest
        // of the group.
        std::uint32_t group = static_cast<std::uint8_t>(plainText[i]) << 16;
        if (left > 1) {
            group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(plainText[i + 1])) << 8;
        }
        if (left > 2) {
            group |= static_cast<std::uint8_t>(plainText[i + 2]);
        }
        out.push_back(Base64Alphabet[(group >> 18) & 0x3F]);
        out.push_back(Base64Alphabet[(group >> 12) & 0x3F]);
        // Missing bytes become padding. "Hi" packs to 0x486900, whose digits 18, 6 and 36 give
        // "SGk", and the fourth place becomes '='.
        out.push_back(left > 1 ? Base64Alphabet[(group >> 6) & 0x3F] : '=');
        out.push_back(left > 2 ? Base64Alphabet[group & 0x3F] : '=');
    }
    return out;
}

std::string CollectionExtensions::Base64Decode(std::string_view base64EncodedData) {
    const std::string compact = CompactBase64(base64EncodedData);
    std::string out;
    out.reserve(compact.size() / 4 * 3);
    for (std::size_t i = 0; i < compact.size(); i += 4) {
        std::uint32_t group = 0;
        int digits = 0;
        // Padding can stop this loop only in the last group, as CompactBase64 has ensured, so each
        // earlier group yields four digits.
        for (std::size_t k = 0; k < 4 && compact[i + k] != '='; ++k) {
            const std::uint8_t value = Base64Digits[static_cast<unsigned char>(compact[i + k])];
            if (value == NotBase64) {
                FailBase64("the character '" + std::string(1, compact[i + k]) + "' at " +
                           std::to_string(i + k) +
                           " (whitespace not counted) is not in the Base64 alphabet");
            }
            // The first digit lands in bits 18 to 23 and each later one 6 bits lower, mirroring
            // the encoder.
            group |= static_cast<std::uint32_t>(value) << (18 - 6 * k);
            ++digits;
        }
        // Four digits carry three bytes, three carry two, two carry one.
        for (int b = 0; b < digits - 1; ++b) {
            // For "SGk=" the group is 0x486900 with three digits, so the shifts 16 and 8 bring
            // back 0x48 and 0x69.
            out.push_back(static_cast<char>((group >> (16 - 8 * b)) & 0xFF));
        }
    }
    return out;
}

}  // namespace game
