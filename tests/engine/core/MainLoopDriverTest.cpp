#include "engine/core/MainLoopDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(MainLoopDriverTest, RunsFramesUntilOneSaysStopThenTheEndOnce) {
    std::string trace;
    int frames = 0;
    MainLoopDriver::Run(
        [&] {
            trace += 'f';
            return ++frames < 3;
        },
        [&] { trace += 'e'; });
    // The frame that says stop has run; nothing runs after the end.
    EXPECT_EQ(trace, "fffe");
}

TEST(MainLoopDriverTest, TheEndIsOptional) {
    int frames = 0;
    MainLoopDriver::Run([&] { return ++frames < 5; });
    EXPECT_EQ(frames, 5);
}

}  // namespace
}  // namespace engine
