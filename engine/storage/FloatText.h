#pragma once
// The text form of floats in the game's record files: general format with at most 7 significant
// digits, trailing zeros dropped, "." as decimal separator, and exponent form ("1E-05",
// "1.234568E+07": "E", a sign, at least two digits) when the decimal exponent is below -4 or at
// least 7. Independent of the process locale.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Significant digits of the record text form.
inline constexpr int FloatTextDigits = 7;

/// The record text form of value; negative zero is written "0", and the non-finite values
/// "NaN", "Infinity" and "-Infinity".
std::string FormatFloatG7(float value);

/// Parses a float written by FormatFloatG7 or any plain decimal or exponent form ("1.5", "-2",
/// "1e-5", "+3"). Nothing for empty text, trailing characters, a "," separator or a value outside
/// the float range.
std::optional<float> ParseFloatG7(std::string_view text);

/// The double whose shortest text is the float's shortest round-trip text (0.1f -> 0.1, not
/// 0.100000001490116), so that floats read naturally in JSON numbers. Non-finite values stay as
/// they are.
double ShortestDouble(float value);

}  // namespace engine
