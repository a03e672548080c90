/*
 * Raises SIGINT and SIGTERM against the installed handler and checks that a signal leaves only a
 * flag and its number behind, and that uninstalling brings back the default action. The handler is
 * state of the whole process, so each test installs it for itself, and the cases that could kill
 * the process run in a death-test child.
 */
#include "engine/core/QuitSignal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

class QuitSignalTest : public ::testing::TestWithParam<int> {
protected:
    // Runs after a failed assertion too, so no handler stays behind for the next test.
    void TearDown() override { QuitSignal::Uninstall(); }
};

TEST_P(QuitSignalTest, TheFirstSignalOnlyRaisesTheFlag) {
    QuitSignal::Install();
    EXPECT_FALSE(QuitSignal::Received());
    ASSERT_EQ(std::raise(GetParam()), 0);
    // Still running: the signal asked, it did not end the process.
    EXPECT_TRUE(QuitSignal::Received());
    EXPECT_EQ(QuitSignal::Number(), GetParam());
    // A second Install also clears the flag that the first signal raised.
    QuitSignal::Install();
    EXPECT_FALSE(QuitSignal::Received());
}

TEST_P(QuitSignalTest, TheSameRequestArrivingTwiceDoesNotEndTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int number = GetParam();
    // As `timeout` does: the signal to the process, then to its process group.
    EXPECT_EXIT(
        {
            QuitSignal::Install();
            std::raise(number);
            std::raise(number);
            std::_Exit(QuitSignal::Number() == number ? 7 : 1);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST_P(QuitSignalTest, UninstallRestoresTheDefaultAction) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // If raise returned, the child would exit with 0 and the expectation would fail.
    const int number = GetParam();
    EXPECT_EXIT(
        {
            QuitSignal::Install();
            QuitSignal::Uninstall();
            std::raise(number);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(number), "");
}

INSTANTIATE_TEST_SUITE_P(IntAndTerm, QuitSignalTest, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

}  // namespace
}  // namespace engine
