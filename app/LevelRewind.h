#pragma once
// Undo of cuts for the level being played: the level keeps what replaying it needs (every frame's
// time and the pointer and key input that reached the game in it, from the moment its scope
// started), and an undo builds the level again from its scene file into a fresh physics world
// and plays that input again, without drawing, to the frame before the press of a cutting
// stroke. With the same start, the same frame times and the same input the level comes out bit
// for bit as it was then.
//
// A level loaded by a scene change starts its scope a few frames after its scene was placed,
// with its bodies already falling; so that a rebuild starts from the same place as the first
// build, such a level is built once more, fresh, the moment its scope has started (behind the
// black screen). A level that the run starts with (--scene Level_N) is fresh already.
//
// The replay runs in the end-of-frame phase, at most ChunkFrames level frames a frame, and the
// frames it takes show the level moving on towards the target (the rewind): the window never
// stalls, and the number of frames an undo takes depends on nothing but the level's history, so
// a recording that contains an undo replays the same.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/scene/Object.h"
#include "game/gameplay/ILevelUndo.h"
#include "game/screens/loading/SceneContext.h"

namespace engine {
class AudioDevice;
class PhysicsWorld;
class SceneManager;
class SceneRuntime;
}  // namespace engine

namespace game {
class ProjectContext;
}  // namespace game

namespace app {

class LevelRewind final : public game::ILevelUndo {
public:
    /// Level frames replayed in one frame of the loop: about 8 ms of work on the development
    /// machine, half a frame's budget at 60 Hz.
    static constexpr int ChunkFrames = 200;

    struct Services {
        engine::FrameLoop* Loop = nullptr;
        engine::Input* Input = nullptr;
        engine::PhysicsWorld* Physics = nullptr;
        engine::SceneRuntime* Runtime = nullptr;
        engine::SceneManager* Scenes = nullptr;
        game::ProjectContext* Project = nullptr;
        engine::AudioDevice* Audio = nullptr;
    };

    /// Every service must outlive this; starts listening to the input.
    explicit LevelRewind(Services services);
    ~LevelRewind() override;
    LevelRewind(const LevelRewind&) = delete;
    LevelRewind& operator=(const LevelRewind&) = delete;

    int UndoableStrokes() const override;
    bool Undo(int count = 1) override;
    bool UndoInProgress() const override { return _undoCount > 0; }

    /// The run's first scene is a level whose scope has just started (before the first frame).
    void OnRunStartedInLevel();
    /// Called at the end of every frame of the loop (not of the replay), after the deferred
    /// destruction: keeps the frame, notices a level that has just started, and does the undo's
    /// work.
    void EndFrame();
    /// The run's recorder, if any: it does not write down the replays' input.
    void SetRecorder(engine::InputRecorder* recorder) { _recorder = recorder; }
    /// The focus was lost and the level paused itself: the replay does it again.
    void NoteFocusPause() { _focusPause = true; }

    /// Whether the replay is playing a frame now: the frame's hooks play the level only.
    bool Replaying() const { return _replaying; }
    /// Whether this frame belongs to an undo rather than to the level: it must not move the
    /// level on (its input is dropped, its time is not the level's).
    bool Busy() const { return _undoCount > 0; }
    /// In a replayed frame, its input: the recorded pointer and key events, in their order.
    /// Returns whether the frame paused for a lost focus.
    bool FeedReplayFrame(engine::Input& input);

    /// The frames of the level kept so far.
    std::size_t LevelFrames() const { return _frames.size(); }
    /// The level being kept, or null.
    game::SceneContext* Level() const { return _level.Get(); }

private:
    struct RecordedInput {
        bool IsKey = false;
        engine::PointerEvent Pointer;
        engine::KeyEvent Key;
    };
    struct LevelFrame {
        float Dt = 0.0f;
        std::vector<RecordedInput> Input;
        bool FocusPause = false;
    };
    struct Epoch {
        engine::FrameLoop::TimeState Time;
        engine::Input::State Input;
        // The pause switches the world's simulation off, and an undo may come from it.
        bool AutoSimulation = true;
    };
    struct Stroke {
        std::int64_t Press = 0;    // the level frame of its press
        std::int64_t CutSeen = 0;  // the level frame at whose end its first cut was seen
    };

    Epoch TakeEpoch() const;
    void StartKeeping(game::SceneContext& level);
    void KeepFrame();
    void FindStartedLevel();
    game::SceneContext& Rebuild();
    void WorkOnUndo();
    void FinishUndo(const engine::FrameLoop::TimeState& live);
    int CountCuts() const;
    int LevelNumber() const;
    void SetQuiet(bool quiet);

    Services _s;
    engine::InputRecorder* _recorder = nullptr;
    engine::Input::ListenerId _pointerListener = 0;
    engine::Input::ListenerId _keyListener = 0;

    engine::Ref<game::SceneContext> _level;
    std::string _sceneName;
    bool _wasActive = false;
    Epoch _epoch;
    std::vector<LevelFrame> _frames;
    std::vector<RecordedInput> _pending;
    bool _focusPause = false;
    // Cutting strokes, oldest first.
    std::vector<Stroke> _strokes;
    std::int64_t _pressFrame = -1;
    int _cuts = 0;

    // The undo under way: strokes taken back, the last level frame to play, the next one, and
    // the replay's own clocks and input between the frames of the loop.
    int _undoCount = 0;
    bool _rebuilt = false;
    std::int64_t _target = -1;
    std::int64_t _next = 0;
    engine::FrameLoop::TimeState _replayTime;
    engine::Input::State _replayInput;
    bool _replaying = false;
    std::size_t _replayedIndex = 0;
};

}  // namespace app
