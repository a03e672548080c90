/*
 * Checks FlagUtils on plain ints and on the scoped enum EFlags. GetFirst and GetLast draw on the
 * EnumNames table specialised below for EOrder. The bit helpers run through tables of cases, with
 * SCOPED_TRACE putting the current input into a failure message.
 */
#include "game/util/FlagUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

namespace game {
namespace {

// Listed out of numeric order on purpose: first and last go by value, not by listing.
enum class EOrder { B = 4, A = -2, C = 9, D = 0 };

enum class EFlags : unsigned { None = 0, Rope = 1, Band = 2, Tower = 4, Zone = 8 };

}  // namespace

// A specialisation cannot be written inside the unnamed namespace, which does not enclose the
// primary template, so that namespace is closed here and reopened after it.
template <>
struct EnumNames<EOrder> {
    static constexpr std::array<EnumEntry<EOrder>, 4> Entries{
        {{"B", EOrder::B}, {"A", EOrder::A}, {"C", EOrder::C}, {"D", EOrder::D}}};
};

namespace {

TEST(FlagUtilsTest, FirstAndLastAreTheSmallestAndLargestValues) {
    EXPECT_EQ(FlagUtils::GetFirst<EOrder>(), EOrder::A);
    EXPECT_EQ(FlagUtils::GetLast<EOrder>(), EOrder::C);
}

TEST(FlagUtilsTest, RightmostFlagIsTheLowestSetBit) {
    struct Case {
        int Value;
        int Expected;
    };
    // 12 is binary 1100, so its lowest set bit is 4. All bits of -1 are set, which gives 1, while
    // INT_MIN has the sign bit alone and comes back unchanged.
    const Case cases[] = {{12, 4},
                          {0, 0},
                          {1, 1},
                          {7, 1},
                          {8, 8},
                          {-1, 1},
                          {INT_MIN, INT_MIN},
                          {0x60000000, 0x20000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Value));
        EXPECT_EQ(FlagUtils::GetRightmostFlag(c.Value), c.Expected);
    }
    EXPECT_EQ(FlagUtils::GetRightmostFlag(static_cast<EFlags>(12)), EFlags::Tower);
}

TEST(FlagUtilsTest, RemoveFlagClearsOnlyTheRemovedBits) {
    struct Case {
        int Flags;
        int Removed;
        int Expected;
    };
    // Removing a bit that is not set changes nothing: 5 without 2 stays 5. Taking the sign bit
    // from -1 leaves INT_MAX.
    const Case cases[] = {
        {7, 2, 5}, {5, 2, 5}, {0xFF, 0x0F, 0xF0}, {-1, INT_MIN, INT_MAX}, {3, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Flags) + " without " + std::to_string(c.Removed));
        EXPECT_EQ(FlagUtils::RemoveFlag(c.Flags, c.Removed), c.Expected);
    }
    EXPECT_EQ(FlagUtils::RemoveFlag(static_cast<EFlags>(7), EFlags::Band), static_cast<EFlags>(5));
}

TEST(FlagUtilsTest, NextAndPreviousFlagShiftByOneKeepingTheSignOnTheWayDown) {
    struct Case {
        int Flag;
        int Next;
        int Previous;
    };
    // Going up, 0x40000000 moves into the sign bit and INT_MIN falls out to 0. Going down, the
    // sign bit is copied in, so -1 stays -1, while 1 drops to 0.
    const Case cases[] = {{1, 2, 0},
                          {4, 8, 2},
                          {0, 0, 0},
                          {-1, -2, -1},
                          {-8, -16, -4},
                          {0x40000000, INT_MIN, 0x20000000},
                          {INT_MIN, 0, INT_MIN / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Flag));
        EXPECT_EQ(FlagUtils::GetNextFlag(c.Flag), c.Next);
        EXPECT_EQ(FlagUtils::GetPreviousFlag(c.Flag), c.Previous);
    }
}

}  // namespace
}  // namespace game
