#include "engine/storage/FloatText.h"

#include <fmt/format.h>
#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// Float to_chars/from_chars would do all of this, but not every standard library the game builds
// with has them; fmt writes the same digits (correctly rounded, or shortest round-trip), and the
// C library's strtod family read them in the "C" locale, so the player's locale never leaks in.
locale_t ClassicLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips a run of digits; tells whether any was not zero.
std::size_t SkipDigits(std::string_view text, std::size_t at, bool& nonZero) {
    while (at < text.size() && IsDigit(text[at])) {
        nonZero = nonZero || text[at] != '0';
        ++at;
    }
    return at;
}

// The plain decimal grammar: "-"? (digits ("." digits?)? | "." digits) (("e"|"E") sign? digits)?
// with nothing after it (so no hexadecimal, "inf" or white space, which strtof would take).
bool IsPlainDecimal(std::string_view text, bool& nonZeroMantissa) {
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t integerStart = at;
    at = SkipDigits(text, at, nonZeroMantissa);
    std::size_t mantissaDigits = at - integerStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        at = SkipDigits(text, at, nonZeroMantissa);
        mantissaDigits += at - fractionStart;
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t exponentStart = at;
        bool ignored = false;
        at = SkipDigits(text, at, ignored);
        if (at == exponentStart) {
            return false;
        }
    }
    return at == text.size();
}

struct Decimal {
    std::string Digits;  // significant digits, no trailing zeros, at least one
    int Exponent = 0;    // value = D.DDDDDD x 10^Exponent
};

Decimal ToDecimal(float magnitude) {
    // "d.dddddde+XX" rounded from the float's exact binary value.
    const std::string scientific = fmt::format("{:.{}e}", magnitude, FloatTextDigits - 1);
    const std::size_t e = scientific.find('e');
    Decimal out;
    for (char c : scientific.substr(0, e)) {
        if (c != '.') {
            out.Digits += c;
        }
    }
    while (out.Digits.size() > 1 && out.Digits.back() == '0') {
        out.Digits.pop_back();
    }
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), out.Exponent);
    return out;
}

// The significant digits and decimal exponent of a plain decimal or exponent text such as
// "-0.00125", "4294967300" or "1.5e+20".
Decimal ShortestDigits(std::string_view text) {
    Decimal out;
    out.Digits.clear();
    int pointPosition = -1;  // digits before the point, counting leading zeros
    int written = 0;
    int leadingZeros = 0;
    std::size_t at = 0;
    for (; at < text.size() && text[at] != 'e'; ++at) {
        const char c = text[at];
        if (c == '.') {
            pointPosition = written;
        } else if (IsDigit(c)) {
            if (out.Digits.empty() && c == '0') {
                ++leadingZeros;
            } else {
                out.Digits += c;
            }
            ++written;
        }
    }
    if (pointPosition < 0) {
        pointPosition = written;
    }
    int exponent = 0;
    if (at < text.size()) {
        const std::size_t sign = at + 1 < text.size() && text[at + 1] == '+' ? at + 2 : at + 1;
        std::from_chars(text.data() + sign, text.data() + text.size(), exponent);
    }
    while (out.Digits.size() > 1 && out.Digits.back() == '0') {
        out.Digits.pop_back();
    }
    out.Exponent = pointPosition - leadingZeros - 1 + exponent;
    return out;
}

std::string ExponentForm(const Decimal& d) {
    std::string out(1, d.Digits[0]);
    if (d.Digits.size() > 1) {
        out += '.';
        out.append(d.Digits, 1);
    }
    out += d.Exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(d.Exponent);
    if (magnitude < 10) {
        out += '0';
    }
    out += std::to_string(magnitude);
    return out;
}

// Places the point by the exponent: "123" with -3 gives "0.00123", "12" with 3 is padded to
// "1200", and "1235" with 2 splits into "123.5".
std::string FixedForm(const Decimal& d) {
    if (d.Exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-d.Exponent - 1), '0') + d.Digits;
    }
    const auto integerDigits = static_cast<std::size_t>(d.Exponent) + 1;
    if (d.Digits.size() <= integerDigits) {
        return d.Digits + std::string(integerDigits - d.Digits.size(), '0');
    }
    return d.Digits.substr(0, integerDigits) + "." + d.Digits.substr(integerDigits);
}

}  // namespace

std::string FormatFloatG7(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "Infinity" : "-Infinity";
    }
    // Negative zero also compares equal here, so it loses its sign.
    if (value == 0.0f) {
        return "0";
    }
    const Decimal d = ToDecimal(std::fabs(value));
    // Tests the exponent after rounding: the float nearest 0.0001 lies slightly below it but
    // rounds to 1.000000e-04, so it is written "0.0001" rather than in exponent form.
    const bool exponentForm = d.Exponent < -4 || d.Exponent >= FloatTextDigits;
    return (value < 0.0f ? "-" : "") + (exponentForm ? ExponentForm(d) : FixedForm(d));
}

std::optional<float> ParseFloatG7(std::string_view text) {
    if (text == "NaN") {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (text == "Infinity") {
        return std::numeric_limits<float>::infinity();
    }
    if (text == "-Infinity") {
        return -std::numeric_limits<float>::infinity();
    }
    // A C reader would also take "inf", "nan", hexadecimal and leading white space, none of which
    // is a record number, while "+3" is a fair way to write one (but "+-3" is not).
    const bool plus = !text.empty() && text[0] == '+';
    const std::string_view number = plus ? text.substr(1) : text;
    const std::string_view body =
        !plus && !number.empty() && number[0] == '-' ? number.substr(1) : number;
    if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.')) {
        return std::nullopt;
    }
    bool nonZero = false;
    if (!IsPlainDecimal(number, nonZero)) {
        return std::nullopt;
    }
    const std::string terminated(number);
    const float value = strtof_l(terminated.c_str(), nullptr, ClassicLocale());
    // Out of range: past the largest float, or a non-zero value that rounds to zero (a value that
    // only becomes subnormal is still read).
    if (std::isinf(value) || (value == 0.0f && nonZero)) {
        return std::nullopt;
    }
    return value;
}

double ShortestDouble(float value) {
    if (!std::isfinite(value) || value == 0.0f) {
        return static_cast<double>(value);
    }
    // fmt writes the shortest round-trip digits, padded with zeros where it picks the fixed form.
    const std::string shortest = fmt::format("{}", value);
    const Decimal d = ShortestDigits(shortest);
    // The established record form (to_chars' shortest text) writes an integer in fixed form with
    // its exact digits rather than padding zeros whenever that form is no longer than the
    // exponent form, so 4294967296.0f is 4294967296, not 4294967300.
    const auto n = static_cast<int>(d.Digits.size());
    const int exponentDigits =
        std::max(2, static_cast<int>(std::to_string(std::abs(d.Exponent)).size()));
    const int exponentLength = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
    if (d.Exponent >= n && d.Exponent + 1 <= exponentLength) {
        return static_cast<double>(value);
    }
    return strtod_l(shortest.c_str(), nullptr, ClassicLocale());
}

}  // namespace engine
