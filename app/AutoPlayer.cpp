/*
 * Turns the stored input script of a level into pointer events for the running host, one call of
 * Feed a frame. Feed is a state machine: WaitForPrompt picks the script and moves it onto the
 * current frame count, Playing passes it on until it finishes or the stage ends, WaitForEnd
 * presses the button that leaves the level, and WaitForNextLevel holds until a level is in Start.
 * The script being played lives in _script; the scripts as loaded stay in _solutions, so a
 * restarted level is shifted afresh from the same source.
 */
#include "app/AutoPlayer.h"

#include <exception>
#include <utility>
#include <vector>

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/screens/loading/SceneContext.h"

namespace app {

using game::EGameStage;

AutoPlayer::AutoPlayer(std::filesystem::path solutions) : _folder(std::move(solutions)) {}

// Works on a copy of the events, so the cached script keeps its own frame numbers and can be
// shifted again by another amount.
engine::InputScript AutoPlayer::Shifted(const engine::InputScript& script, std::int64_t shift) {
    std::vector<engine::ScriptedPointerEvent> events = script.Events();
    for (engine::ScriptedPointerEvent& e : events) {
        e.Frame += shift;
    }
    return engine::InputScript(std::move(events), script.Screen());
}

// With events at frames 40 (some other target), 60 (StartToPlay) and 75, the result is 60: the
// first tap on the prompt counts, even when other events come before it.
std::int64_t AutoPlayer::AnchorFrame(const engine::InputScript& script) {
    const auto& events = script.Events();
    for (const engine::ScriptedPointerEvent& e : events) {
        if (e.Target == StartTarget) {
            return e.Frame;
        }
    }
    // A script with no events has no frame to align to; 0 lets it start as soon as the prompt
    // shows.
    return events.empty() ? 0 : events.front().Frame;
}

// The result points into _solutions. Map nodes stay where they are when other levels are added and
// no entry is erased here, so the pointer holds as long as this player. Null means the level has
// no usable script.
const engine::InputScript* AutoPlayer::Solution(const std::string& level, int width, int height) {
    auto found = _solutions.find(level);
    if (found == _solutions.end()) {
        std::optional<engine::InputScript> script;
        const std::filesystem::path file = _folder / (level + ".json");
        try {
            script = engine::InputScript::Load(file, width, height);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[AutoPlayer] No usable solution for ") + level + ": " +
                               e.what());
        }
        // A failed load is stored too, as an empty optional, so the next request finds the entry
        // and neither reads the file nor logs again.
        found = _solutions.emplace(level, std::move(script)).first;
    }
    return found->second ? &*found->second : nullptr;
}

// Down and up go in together at one point, so the whole press falls in one frame. A target that
// cannot be located gets no events.
void AutoPlayer::Press(engine::Input& input, const engine::InputScript::TargetLocator& locate,
                       const char* name) {
    if (const std::optional<engine::Vector2> at = locate(name)) {
        input.InjectPointer(engine::EPointerAction::Down, *at);
        input.InjectPointer(engine::EPointerAction::Up, *at);
    }
}

void AutoPlayer::Feed(GameHost& host, engine::Input& input, std::int64_t frameCount,
                      const engine::InputScript::TargetLocator& locate) {
    // The frame in which the newest level scene was first seen loaded.
    for (engine::Scene* scene : host.Scenes().LoadedScenes()) {
        // rfind from position 0 is a prefix test. It runs in each state, so the scene's first
        // frame is noted even while the prompt is still hidden.
        if (scene->Name().rfind("Level_", 0) == 0 && scene != _levelScene) {
            _levelScene = scene;
            _levelSeen = frameCount;
        }
    }
    const std::optional<EGameStage> stage = host.LevelStage();
    switch (_state) {
        case EState::WaitForPrompt: {
            if (!host.StartPromptReady()) {
                return;
            }
            _level = host.RunningLevel()->GetGameObject().GetScene().Name();
            const engine::InputScript* solution =
                Solution(_level, input.ScreenWidth(), input.ScreenHeight());
            if (solution == nullptr) {
                _state = EState::WaitForEnd;
                return;
            }
            // The solution's frames count from a direct start of its level, whose scene is
            // there from frame 0 on; its start tap goes in when this level's scene has been
            // there as long (or as soon as the prompt shows, if that is later), the rest follow
            // at their distances from it.
            const std::int64_t anchor = AnchorFrame(*solution);
            // Say the anchor is 60 and the scene was first seen at frame 500: nothing is fed
            // before frame 560.
            if (frameCount - _levelSeen < anchor) {
                return;
            }
            engine::Log::Info("[AutoPlayer] Playing " + _level + " from frame " +
                              std::to_string(frameCount) + " (its scene's frame " +
                              std::to_string(frameCount - _levelSeen) + ")");
            // Continuing that case, the shift is 560 - 60 = 500, so the tap lands on 560 and an
            // event recorded at 75 lands on 575. If the prompt shows only at 580, the shift is 520
            // and the same events land on 580 and 595.
            _script = Shifted(*solution, frameCount - anchor);
            _state = EState::Playing;
            // The shifted tap is due in this very frame, so the script must be fed in the same
            // call.
            [[fallthrough]];
        }
        case EState::Playing: {
            // Leaves the switch instead of returning, so the end of the level is handled below in
            // the same frame. Events still left in the script are dropped, as they must not reach
            // the screens that follow.
            if (stage == EGameStage::Complete || stage == EGameStage::Lose || !stage) {
                _script.reset();
                _state = EState::WaitForEnd;
                break;
            }
            try {
                _script->Feed(input, frameCount, locate);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("[AutoPlayer] ") + _level +
                                   ": the solution could not be fed: " + e.what());
                _script.reset();
                _state = EState::WaitForEnd;
                return;
            }
            // Running out of events does not decide the level: the stage may still be Play, and
            // WaitForEnd watches it until it changes.
            if (_script->Finished()) {
                _script.reset();
                _state = EState::WaitForEnd;
            }
            return;
        }
        case EState::WaitForEnd:
        case EState::WaitForNextLevel:
            break;
    }
    if (_state == EState::WaitForEnd) {
        // The button has to be locatable before anything changes. Until then the state stays, and
        // the test is repeated next frame; the state change beside the count keeps one ending from
        // being counted twice.
        if (stage == EGameStage::Complete && locate("NextLevel")) {
            ++_wins;
            Press(input, locate, "NextLevel");
            _state = EState::WaitForNextLevel;
        } else if (stage == EGameStage::Lose && locate("Restart")) {
            ++_losses;
            engine::Log::Error("[AutoPlayer] " + _level +
                               " was lost with its stored solution; restarting it");
            Press(input, locate, "Restart");
            _state = EState::WaitForNextLevel;
        }
        return;
    }
    // The old level stays in Complete or Lose until the scene change unloads it; the next one
    // starts in Start.
    if (_state == EState::WaitForNextLevel && stage == EGameStage::Start) {
        _state = EState::WaitForPrompt;
    }
}

}  // namespace app
