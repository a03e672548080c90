// The main menu started directly (--scene MainMenu), played with the keyboard as a player does:
// PLAY starts one scene change however often Enter is pressed while the black screen fades in,
// since the black screen only takes the pointer.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

void Key(Game& game, SDL_Keycode key, bool down) {
    game.Host.QueueInput([key, down](engine::Input& input) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        input.HandleEvent(event);
    });
}

/// A key pressed in one frame and let go in the next.
void Stroke(Game& game, SDL_Keycode key) {
    Key(game, key, true);
    game.Frames(1);
    Key(game, key, false);
    game.Frames(1);
}

std::string SelectedName(Game& game) {
    const engine::EventSystem* events = engine::EventSystem::Current(game.Host.Runtime());
    const engine::GameObject* selected =
        events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
    return selected != nullptr ? selected->Name() : "";
}

std::size_t SceneLoads(const engine::LogCapture& log) {
    std::size_t count = 0;
    for (const std::string& line : log.Texts(engine::ELogLevel::Info)) {
        count += line.find("[SceneLoadingManager] Loading scene") != std::string::npos ? 1 : 0;
    }
    return count;
}

TEST(MainMenuPlayTest, EnterPressedAgainDuringTheFadeStartsNoSecondSceneChange) {
    const ScratchData data("main-menu-play");
    engine::LogCapture log;
    Game game(HeadlessOptions(data.Path(), "MainMenu"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Visible("PlayGame"); }, 120));
    game.Frames(10);
    // The first arrow only wakes the keyboard's selection up; the next ones move it to PLAY.
    for (int move = 0; move < 4 && SelectedName(game) != "PlayGame"; ++move) {
        Stroke(game, SDLK_UP);
    }
    ASSERT_EQ(SelectedName(game), "PlayGame");
    Stroke(game, SDLK_RETURN);
    ASSERT_EQ(SceneLoads(log), 1u) << "Enter on PLAY starts the scene change";
    ASSERT_TRUE(game.BlackScreenOpen());
    for (int press = 0; press < 3; ++press) {
        Stroke(game, SDLK_RETURN);
        game.Frames(2);
    }
    ASSERT_TRUE(game.RunUntil([&] { return game.LevelRunning("Level_1"); }, 600));
    game.Frames(30);

    EXPECT_EQ(SceneLoads(log), 1u) << "one press, one scene change";
}

}  // namespace
}  // namespace app::testing
