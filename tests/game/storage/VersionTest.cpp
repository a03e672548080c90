/*
 * Checks how version text turns into three integers, how those integers are ordered and how they
 * print again. The parsing tests run tables of text through the static FromString and compare the
 * outcome with a directly built Version or with the exact error message, while the comparison test
 * builds its values from numbers alone.
 */
#include "game/storage/Version.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace game {
namespace {

TEST(VersionTest, FromStringReadsUpToThreeParts) {
    struct Case {
        const char* text;
        Version expected;
    };
    // Missing parts become 0, so "7" gives 7.0.0, and nothing after the third part is examined:
    // "1.2.3.x" passes although "1.x" is rejected below. Blanks around a part and one leading sign
    // are accepted.
    const Case cases[] = {
        {"1.2", Version(1, 2, 0)},     {"1.2.3.4", Version(1, 2, 3)},
        {"7", Version(7, 0, 0)},       {" 1 . +2 .3 ", Version(1, 2, 3)},
        {"-1.0.5", Version(-1, 0, 5)}, {"1.2.3.x", Version(1, 2, 3)},
        {"0.1.0", Version(0, 1, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Version::FromString(c.text), c.expected) << c.text;
    }
}

TEST(VersionTest, FromStringRejectsAnyUnreadablePart) {
    for (const char* text : {"1.x", "", "1..2", "1.2.", "a", "1.2b", "+-1", "99999999999"}) {
        try {
            Version::FromString(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "version " + std::string(text) + " has wrong format");
        }
    }
}

TEST(VersionTest, ComparesPartByPartFromTheLeft) {
    const Version v120(1, 2, 0);
    const Version v125(1, 2, 5);
    const Version v130(1, 3, 0);
    EXPECT_FALSE(v120.IsGreaterThanOrEqual(v125));
    EXPECT_TRUE(v130.IsGreaterThanOrEqual(v125));
    EXPECT_TRUE(v125.IsGreaterThanOrEqual(v125));
    EXPECT_EQ(v125.CompareTo(v125), 0);
    EXPECT_EQ(v130.CompareTo(v125), 1);
    EXPECT_EQ(v120.CompareTo(v125), -1);
    // The first differing part decides: 2 beats 1, so the two nines behind it do not count.
    EXPECT_EQ(Version(2, 0, 0).CompareTo(Version(1, 9, 9)), 1);
    EXPECT_TRUE(v130.IsGreaterThan(v125));
    EXPECT_FALSE(v125.IsGreaterThan(v125));
    EXPECT_TRUE(v120.IsLessThan(v125));
    EXPECT_FALSE(v125.IsLessThan(v125));
    EXPECT_TRUE(v125.IsEqual(Version(1, 2, 5)));
    EXPECT_FALSE(v125.IsEqual(v120));
}

TEST(VersionTest, ToStringJoinsThePartsWithDots) {
    EXPECT_EQ(Version(1, 4, 0).ToString(), "1.4.0");
    EXPECT_EQ(Version::FromString("10.20").ToString(), "10.20.0");
}

}  // namespace
}  // namespace game
