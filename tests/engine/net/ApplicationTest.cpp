/*
 * Checks the version string of the build and the path of a quit request, which goes from
 * QuitRequest through its handler to the FrameLoop.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/net/ApplicationVersion.h"
#include "engine/net/QuitRequest.h"

namespace engine {
namespace {

TEST(ApplicationVersionTest, IsTheProjectVersionOfTheBuild) {
    EXPECT_EQ(ApplicationVersion(), EXPECTED_VERSION);
    EXPECT_TRUE(std::regex_match(std::string(ApplicationVersion()), std::regex(R"(\d+\.\d+\.\d+)")))
        << ApplicationVersion();
}

TEST(QuitRequestTest, WiredToTheFrameLoopEndsItAfterTheCurrentFrame) {
    FrameLoop loop;
    QuitRequest quit;
    quit.SetHandler([&] { loop.RequestQuit(); });
    int frames = 0;
    loop.Add(EFramePhase::Update, [&](float) {
        // The limit passed to Run is 100, so a count of 3 shows that the quit ended the loop and
        // that no fourth frame began.
        if (++frames == 3) {
            quit.Quit();
        }
    });
    loop.Run(100);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(quit.IsRequested());
}

TEST(QuitRequestTest, WithoutAHandlerTheRequestIsLogged) {
    // The capture has to exist before Quit, or it would miss the error.
    LogCapture log;
    QuitRequest quit;
    EXPECT_FALSE(quit.IsRequested());
    quit.Quit();
    EXPECT_TRUE(quit.IsRequested());
    EXPECT_TRUE(log.Contains(ELogLevel::Error, "no handler"));
}

}  // namespace
}  // namespace engine
