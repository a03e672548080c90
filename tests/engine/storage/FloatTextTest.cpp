/*
 * Checks FormatFloatG7, ParseFloatG7 and ShortestDouble from three sides. Short hand-written cases
 * show the accepted and refused forms, the tables pin exact text and exact bits, and sweeps over
 * bit patterns cover the magnitudes in between. Where the standard library has float to_chars, a
 * last test also compares the results with it. Floats are built from and compared as bits where
 * the sign of zero or the last digit matters, since == would hide the first.
 */
#include "engine/storage/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>
#include <version>

#include "tests/engine/storage/FloatTextTable.h"

#if defined(__cpp_lib_to_chars)
#include <charconv>
#endif

namespace engine {
namespace {

// Serves both directions: Text is the expected output when formatting and the input when parsing.
struct FormatCase {
    float Value;
    const char* Text;
};

// Plain notation runs from 0.0001 up to 9999999; outside it the text takes an exponent of at least
// two digits. So 0.0001 stays as it is while 1e-5 gives "1E-05", and 10000000, with its eight
// digits, gives "1E+07". Trailing zeros are dropped and negative zero loses its sign.
TEST(FloatText, FormatsWithSevenSignificantDigits) {
    const std::vector<FormatCase> cases = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {-2.0f, "-2"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {123.456f, "123.456"},
        {0.70710678f, "0.7071068"},
        {0.3333333f, "0.3333333"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {0.0001f, "0.0001"},
        {0.00012345678f, "0.0001234568"},
        {1e-5f, "1E-05"},
        {-1e-5f, "-1E-05"},
        {2.5e-5f, "2.5E-05"},
        {1e-10f, "1E-10"},
        {10000000.0f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {1.234568e+07f, "1.234568E+07"},
        {3.4028235e38f, "3.402823E+38"},
        {std::numeric_limits<float>::min(), "1.175494E-38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatFloatG7(c.Value), c.Text) << "for " << c.Value;
    }
    EXPECT_EQ(FormatFloatG7(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(FloatText, ParsesTheWrittenFormsAndPlainDecimals) {
    const std::vector<FormatCase> cases = {
        {1e-5f, "1E-05"},
        {1.234568e+07f, "1.234568E+07"},
        {-2.0f, "-2"},
        {3.0f, "+3"},
        {0.5f, ".5"},
        {1e-5f, "1e-5"},
        {0.7071068f, "0.7071068"},
        {-0.25f, "-.25"},
        {0.0f, "0"},
        {3.402823e38f, "3.402823E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const FormatCase& c : cases) {
        const std::optional<float> parsed = ParseFloatG7(c.Text);
        ASSERT_TRUE(parsed.has_value()) << c.Text;
        // Exact equality, not a tolerance: the text must give the very float that the compiler
        // makes of the literal. NaN is checked apart below because it equals nothing, itself
        // included.
        EXPECT_EQ(*parsed, c.Value) << c.Text;
    }
    const std::optional<float> nan = ParseFloatG7("NaN");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

// The whole text has to be a number, so a valid start such as "1.5x" or "1 " is not enough. The
// special values count only in their written spelling, "Infinity" and "NaN", and a value beyond
// the float range is refused instead of becoming infinity.
TEST(FloatText, RejectsWhatIsNotARecordNumber) {
    for (const char* text : {"", "-", "+", "1,5", "abc", "1.5x", "--1", "+-1", " 1", "1 ", "inf",
                             "nan", "0x1p3", "1e39", "-1e39", "1|2"}) {
        EXPECT_FALSE(ParseFloatG7(text).has_value()) << "'" << text << "'";
    }
}

// Writing what was read gives the same text again, over floats of every magnitude.
TEST(FloatText, TextIsStableThroughParse) {
    // The step is 1000003, an odd number, so the low mantissa bits vary along with the exponent
    // over some 2100 patterns. The end, 0x7f800000, is infinity and stays out.
    for (std::uint32_t bits = 0x00000001u; bits < 0x7f800000u; bits += 0x000f4243u) {
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof(value));
        for (float v : {value, -value}) {
            const std::string text = FormatFloatG7(v);
            const std::optional<float> parsed = ParseFloatG7(text);
            ASSERT_TRUE(parsed.has_value()) << text;
            EXPECT_EQ(FormatFloatG7(*parsed), text);
            // Rounding to seven digits moves a value by at most about 5e-7 of itself, so 1e-6
            // leaves room for the rounding of the parse as well.
            EXPECT_NEAR(*parsed, v, std::fabs(v) * 1e-6f) << text;
        }
    }
}

// Copies the representation instead of converting the value, in either direction:
// Bits<float>(0x3f800000u) is 1.0f. Comparing two results tells -0 from 0.
template <typename To, typename From>
To Bits(From value) {
    static_assert(sizeof(To) == sizeof(From));
    To out{};
    std::memcpy(&out, &value, sizeof(out));
    return out;
}

TEST(FloatText, WritesTheTableDigitForDigit) {
    for (const testing::FloatTextRow& row : testing::FloatTextRows) {
        const float value = Bits<float>(row.FloatBits);
        EXPECT_EQ(FormatFloatG7(value), row.RecordText) << std::hex << row.FloatBits;
        // Only the text has to return, not the float: 0x3f7ffffe and 0x3f7fffff are both written
        // "0.9999999", so one of them reads back as its neighbour.
        const std::optional<float> back = ParseFloatG7(row.RecordText);
        ASSERT_TRUE(back.has_value()) << row.RecordText;
        EXPECT_EQ(FormatFloatG7(*back), row.RecordText);
    }
}

TEST(FloatText, ShortestDoubleMatchesTheTableBitForBit) {
    for (const testing::FloatTextRow& row : testing::FloatTextRows) {
        const float value = Bits<float>(row.FloatBits);
        // A plain widening would not pass: 0.1f becomes 0x3fb99999a0000000 as a double, while the
        // row wants 0x3fb999999999999a, the double nearest to the shortest text "0.1".
        const double shortest = ShortestDouble(value);
        EXPECT_EQ(Bits<std::uint64_t>(shortest), row.JsonDouble) << std::hex << row.FloatBits;
        // The float comes back from the JSON number unchanged, sign of zero included.
        EXPECT_EQ(Bits<std::uint32_t>(static_cast<float>(shortest)), row.FloatBits);
    }
    EXPECT_TRUE(std::isinf(ShortestDouble(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(ShortestDouble(std::numeric_limits<float>::quiet_NaN())));
}

// Half of the smallest subnormal is about 7.006e-46. "8e-46" lies above it and rounds up to bits
// 1; "7e-46" would round to zero and is refused, whereas "0e999" really is zero and is accepted.
TEST(FloatText, ReadsTheEdgeTable) {
    for (const testing::ParseRow& row : testing::ParseRows) {
        const std::optional<float> parsed = ParseFloatG7(row.Text);
        ASSERT_EQ(parsed.has_value(), row.Accepted) << "'" << row.Text << "'";
        if (row.Accepted) {
            EXPECT_EQ(Bits<std::uint32_t>(*parsed), row.FloatBits) << row.Text;
        }
    }
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has float to_chars/from_chars, the game's forms are checked against
// them over floats of every magnitude: the decimal the record text names must be the one that
// to_chars rounds to, and reading must agree with from_chars on value and on refusal.
double ExactDecimal(const std::string& text) {
    // Reading both texts as doubles compares the decimals they name, not their spelling: "1E-05"
    // and "1.000000e-05" give the same value.
    double out = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

std::optional<float> ReferenceParse(const std::string& text) {
    float out = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops quietly at the first character it cannot use, so a leftover tail must count
    // as a refusal too.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return out;
}

std::string ToChars(float value, std::chars_format format, int precision) {
    char text[128] = {};
    // to_chars writes no terminator; the length comes from the returned pointer. The longest
    // request, 50 decimals of a 39-digit float, needs about 90 characters.
    const auto written = std::to_chars(text, text + sizeof(text), value, format, precision);
    EXPECT_EQ(written.ec, std::errc());
    return std::string(text, written.ptr);
}

TEST(FloatText, AgreesWithToCharsOverTheFloatRange) {
    for (std::uint32_t bits = 0x00000001u; bits < 0x7f800000u; bits += 0x00000fd1u) {
        const float value = Bits<float>(bits);
        const std::string text = FormatFloatG7(value);
        // Six digits after the point plus the one before it make the seven of the record text.
        const std::string rounded = ToChars(value, std::chars_format::scientific, 6);
        ASSERT_EQ(ExactDecimal(text), ExactDecimal(rounded)) << text << " vs " << rounded;

        char shortest[64] = {};
        const auto end = std::to_chars(shortest, shortest + sizeof(shortest), value);
        ASSERT_EQ(ShortestDouble(value), ExactDecimal(std::string(shortest, end.ptr)));

        // Four spellings of one float: seven digits, the shortest, nine digits, which are enough
        // to identify any float, and a long fixed form with many leading or trailing digits.
        for (const std::string& form :
             {text, std::string(shortest, end.ptr), ToChars(value, std::chars_format::general, 9),
              ToChars(value, std::chars_format::fixed, 50)}) {
            const std::optional<float> ours = ParseFloatG7(form);
            const std::optional<float> reference = ReferenceParse(form);
            ASSERT_EQ(ours.has_value(), reference.has_value()) << form;
            if (ours) {
                ASSERT_EQ(Bits<std::uint32_t>(*ours), Bits<std::uint32_t>(*reference)) << form;
            }
        }
    }
}
#endif

}  // namespace
}  // namespace engine
