/*
 * Checks seconds written as minutes:seconds; minutes run on past an hour (3600 is 60:00), and
 * negative parts keep their sign (-65 is -1:-05).
 */
#include "game/services/ExtensionFormat.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ExtensionFormatTest, TimeLeftIsMinutesAndTwoDigitSeconds) {
    struct Case {
        int Seconds;
        const char* Expected;
    } cases[] = {
        {125, "2:05"}, {59, "0:59"}, {3600, "60:00"}, {0, "0:00"},
        {60, "1:00"},  {61, "1:01"}, {-5, "0:-05"},   {-65, "-1:-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtensionFormat::TimeLeftFormat(c.Seconds), c.Expected) << c.Seconds;
    }
}

}  // namespace
}  // namespace game
