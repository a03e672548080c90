#pragma once
// The game playing itself (--autoplay): from the splash through the levels, looping, with the
// stored solution of each level (assets/levels/solutions/<Level_N>.json, an --input file).
//
// Alignment. A solution is recorded from a direct start of its level (--scene Level_N), whose
// scene is loaded before frame 0: it presses the start prompt once the figure has settled (the
// solver waits a second), then cuts at frames counted from there. Here the player taps when the
// level's scene has been loaded as many frames as the solution's tap frame (or when the prompt
// first shows, if that comes later: the level's scope runs, its stage is Start, the project's
// black screen is closed and "StartToPlay" is visible), and feeds every other event at its
// distance from the tap. So the figure has swung as long as in the direct start.
//
// After a win the player presses "NextLevel"; after a loss (a solution that no longer wins) it
// logs an error and presses "Restart". A level without a solution, or a solution that fails to
// feed, is logged once and left alone (the level stays in play). Driven from the host's input
// phase, after the device's events.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/input/InputScript.h"

namespace engine {
class Input;
}

namespace app {

class GameHost;

class AutoPlayer {
public:
    enum class EState { WaitForPrompt, Playing, WaitForEnd, WaitForNextLevel };

    /// solutions: the folder of <Level_N>.json files; read when a level first needs its file.
    explicit AutoPlayer(std::filesystem::path solutions);

    /// One frame's work, in the input phase of frame frameCount.
    void Feed(GameHost& host, engine::Input& input, std::int64_t frameCount,
              const engine::InputScript::TargetLocator& locate);

    EState State() const { return _state; }
    /// Levels won and lost so far.
    int Wins() const { return _wins; }
    int Losses() const { return _losses; }

    /// The solution's events with every frame moved by shift.
    static engine::InputScript Shifted(const engine::InputScript& script, std::int64_t shift);
    /// The frame of the solution's tap on the start prompt, else of its first event.
    static std::int64_t AnchorFrame(const engine::InputScript& script);

    /// The start prompt's name.
    static constexpr const char* StartTarget = "StartToPlay";

private:
    const engine::InputScript* Solution(const std::string& level, int width, int height);
    void Press(engine::Input& input, const engine::InputScript::TargetLocator& locate,
               const char* name);

    std::filesystem::path _folder;
    EState _state = EState::WaitForPrompt;
    std::string _level;
    // The level scene loaded last (compared, never dereferenced) and the frame it was first seen.
    const void* _levelScene = nullptr;
    std::int64_t _levelSeen = 0;
    std::optional<engine::InputScript> _script;
    // Read once per level; a level whose file is missing or broken keeps an empty entry.
    std::map<std::string, std::optional<engine::InputScript>> _solutions;
    int _wins = 0;
    int _losses = 0;
};

}  // namespace app
