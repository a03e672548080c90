// The in-process games of the tests play the same on every machine: with or without a sound card,
// whatever SDL_AUDIODRIVER the shell holds, the game's audio runs on SDL's dummy driver and logs
// no error of its own.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

TEST(DevicesTest, AnInProcessGameUsesTheDummyAudioDriverWhateverTheShellSays) {
    for (const char* shell : {"alsa", "snipfall-no-such-driver", ""}) {
        SCOPED_TRACE(std::string("SDL_AUDIODRIVER=") + shell);
        ::setenv("SDL_AUDIODRIVER", shell, 1);
        ScratchData data{"devices"};
        engine::LogCapture log;
        Game game(HeadlessOptions(data.Path(), "Level_1"));
        game.Frames(2);
        const char* driver = SDL_GetCurrentAudioDriver();
        EXPECT_STREQ(driver != nullptr ? driver : "(none)", "dummy");
        EXPECT_EQ(log.Count(engine::ELogLevel::Error), 0u);
    }
}

}  // namespace
}  // namespace app::testing
