/*
 * Converts floats to record text and back. FormatFloatG7 deals with the non-finite values and
 * zero, then has ToDecimal round the magnitude to significant digits and an exponent, from which
 * FixedForm or ExponentForm lays out the text. ParseFloatG7 matches the non-finite names exactly
 * and filters the first characters before handing the number to from_chars, which must consume all
 * of it.
 */
#include "engine/storage/FloatText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace engine {

namespace {

struct Decimal {
    std::string Digits;  // significant digits, no trailing zeros, at least one
    int Exponent = 0;    // value = D.DDDDDD x 10^Exponent
};

// Gives 123.5 as "1.235000e+02", hence Digits "1235" and Exponent 2. The longest text here is 12
// characters, so the buffer always suffices.
Decimal ToDecimal(float magnitude) {
    // "d.dddddde+XX" rounded from the float's exact binary value.
    char text[32] = {};
    const auto result = std::to_chars(text, text + sizeof(text), magnitude,
                                      std::chars_format::scientific, FloatTextDigits - 1);
    const std::string_view scientific(text, static_cast<std::size_t>(result.ptr - text));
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
    // from_chars accepts a minus sign but not a plus, so a plus is stepped over first.
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), out.Exponent);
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
    // from_chars would also take "inf", "nan" and hexadecimal, and refuses a leading "+"; none of
    // the former is a record number, while "+3" is a fair way to write one.
    const bool plus = !text.empty() && text[0] == '+';
    const std::string_view number = plus ? text.substr(1) : text;
    // A minus is skipped only when no plus came before it; otherwise "+-3" would pass as -3.
    const std::string_view body =
        !plus && !number.empty() && number[0] == '-' ? number.substr(1) : number;
    if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.')) {
        return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    // Requiring the end to be reached rejects "1,5" and "0x10", where parsing stops after the
    // first digit.
    if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
