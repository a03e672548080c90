// Identifiers, their allocator and the level clock value.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/world/Timer.h"
#include "game/world/Uid.h"
#include "game/world/UidGenerator.h"

namespace game {

// Checks the identifier value, the allocator that hands identifiers out and the minute-second-hour
// clock, mostly with tables of inputs and expected results. The allocator keeps its counter and
// its reserved identifiers in static state, so its fixture clears them before and after each test.
// This peer writes the private counter directly, which lets a test reach the wrap at the top of
// the range without counting through two billion values.
struct UidGeneratorPeer {
    static void SetCurrent(std::int32_t value) { UidGenerator::_current = value; }
};

namespace {

TEST(UidTest, TextFormRoundTrips) {
    // The smallest value is written as a subtraction because 2147483648 does not fit an int, and
    // the minus sign would be applied only afterwards.
    const struct {
        std::int32_t Value;
        const char* Text;
    } cases[] = {{0, "Uid #0"},
                 {12, "Uid #12"},
                 {-1, "Uid #-1"},
                 {2147483647, "Uid #2147483647"},
                 {-2147483647 - 1, "Uid #-2147483648"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const Uid uid(c.Value);
        EXPECT_EQ(uid.ToString(), c.Text);
        EXPECT_EQ(Uid::Parse(uid.ToString()), uid);
        EXPECT_EQ(static_cast<std::int32_t>(uid), c.Value);
        EXPECT_EQ(uid.GetHashCode(), c.Value);
    }
    // Empty is the value -1 and has no text of its own: it prints as "Uid #-1" and parses back.
    EXPECT_EQ(Uid::Parse(Uid::Empty.ToString()), Uid::Empty);
    EXPECT_EQ(static_cast<std::int32_t>(Uid::Empty), -1);
}

TEST(UidTest, ParseRejectsTextThatIsNoIdentifier) {
    // The number must be present, must run to the end of the text and must fit 32 bits. The
    // overflowing number fails with the same exception type as the malformed texts.
    for (const char* text : {"", "Uid #", "Uid", "Uid #12x", "Uid #abc", "Uid #99999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Uid::Parse(text), std::invalid_argument);
    }
}

TEST(UidTest, EqualityComparesValues) {
    EXPECT_TRUE(Uid(3).Equals(Uid(3)));
    EXPECT_FALSE(Uid(3).Equals(Uid(4)));
    EXPECT_TRUE(Uid(3) == Uid(3));
    EXPECT_TRUE(Uid(3) != Uid(4));
    // The repeated 1 collapses, so the hash and the equality agree.
    const std::unordered_set<Uid> set{Uid(1), Uid(1), Uid(2)};
    EXPECT_EQ(set.size(), 2U);
}

class UidGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { UidGenerator::Clear(); }
    void TearDown() override { UidGenerator::Clear(); }

    // Draws identifiers from the shared counter, so a second call goes on where the first one
    // stopped.
    static std::vector<std::int32_t> Take(int count) {
        std::vector<std::int32_t> values;
        for (int i = 0; i < count; ++i) {
            values.push_back(static_cast<std::int32_t>(UidGenerator::Next()));
        }
        return values;
    }
};

TEST_F(UidGeneratorTest, CountsFromZeroAfterClear) {
    EXPECT_EQ(Take(3), (std::vector<std::int32_t>{0, 1, 2}));
    UidGenerator::Clear();
    EXPECT_EQ(Take(2), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(UidGeneratorTest, SkipsReservedIdentifiersAndNeverCountsBack) {
    UidGenerator::Reserve(Uid(1));
    // Reserving 1 ahead of the count makes Next step over it: 0, then 2.
    EXPECT_EQ(Take(3), (std::vector<std::int32_t>{0, 2, 3}));
    // Frees 2 after the counter has passed it, so the next identifier is 4 and not the freed one.
    UidGenerator::Remove(Uid(2));
    EXPECT_EQ(Take(1), (std::vector<std::int32_t>{4})) << "the counter does not go back";
}

TEST_F(UidGeneratorTest, WrapsToZeroBeforeTheLargestValue) {
    UidGeneratorPeer::SetCurrent(std::numeric_limits<std::int32_t>::max() - 1);
    // The largest value is not handed out: after 2147483646 the count goes on at 0.
    EXPECT_EQ(Take(3), (std::vector<std::int32_t>{2147483646, 0, 1}));

    UidGenerator::Clear();
    UidGenerator::Reserve(Uid(0));
    // Starts on the largest value itself. Next wraps to 0, finds it reserved and gives 1.
    UidGeneratorPeer::SetCurrent(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Take(2), (std::vector<std::int32_t>{1, 2})) << "a taken 0 is skipped after the wrap";
}

TEST(TimerTest, IncrementSplitsRoundedMilliseconds) {
    // Seconds are rounded to milliseconds and then split. For example, 3725 is 1 hour, 2 minutes
    // and 5 seconds, written as Timer(2, 5, 1).
    const struct {
        float Seconds;
        Timer Expected;
    } cases[] = {
        {0.0f, Timer(0, 0, 0)},     {59.9f, Timer(0, 59, 0)},
        {59.9996f, Timer(1, 0, 0)},  // the millisecond rounding carries into the minute
        {90.0f, Timer(1, 30, 0)},   {3725.0f, Timer(2, 5, 1)},
        {86405.0f, Timer(0, 5, 0)},  // whole days are dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Seconds);
        Timer timer;
        timer.Increment(c.Seconds);
        // The fields are compared one by one, because Equals would let a wrong hour pass.
        EXPECT_EQ(timer.Hours, c.Expected.Hours);
        EXPECT_EQ(timer.Minutes, c.Expected.Minutes);
        EXPECT_EQ(timer.Seconds, c.Expected.Seconds);
    }
}

TEST(TimerTest, ConversionsAndText) {
    const Timer timer(2, 5, 1);  // minutes, seconds, hours
    EXPECT_EQ(timer.Hours, 1);
    EXPECT_EQ(timer.Minutes, 2);
    EXPECT_EQ(timer.Seconds, 5);
    // 2 x 60 + 5 gives 125, while ToFloat below adds the hour's 3600 and gives 3725.
    EXPECT_EQ(timer.ToInt(), 125) << "hours are not counted";
    EXPECT_FLOAT_EQ(timer.ToFloat(), 3725.0f);
    EXPECT_EQ(Timer(3, 7, 0).ToString(), "03 : 07");
    // Minutes above 59 are printed as they are, and two digits are a minimum width, not a limit.
    EXPECT_EQ(Timer(125, 59, 0).ToString(), "125 : 59");
}

TEST(TimerTest, EqualsIgnoresHours) {
    EXPECT_TRUE(Timer(1, 2, 0).Equals(Timer(1, 2, 5)));
    EXPECT_FALSE(Timer(1, 2, 0).Equals(Timer(1, 3, 0)));
    EXPECT_FALSE(Timer(1, 2, 0).Equals(Timer(2, 2, 0)));
}

TEST(TimerTest, ZeroAndMax) {
    EXPECT_EQ(Timer::Zero().ToFloat(), 0.0f);
    // The fields are each at the int limit, so this is a marker value and not a normalized time.
    // Declaring it constexpr also checks that Max works at compile time.
    constexpr Timer max = Timer::Max();
    EXPECT_EQ(max.Hours, 2147483647);
    EXPECT_EQ(max.Minutes, 2147483647);
    EXPECT_EQ(max.Seconds, 2147483647);
}

}  // namespace
}  // namespace game
