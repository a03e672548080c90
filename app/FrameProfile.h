#pragma once
// The measured cost of a run (--profile FILE), one JSON object a line, in steady-clock
// microseconds. A frame line holds each frame phase, the update phase split into its parts, the
// fixed steps taken, the active scene and the running level's stage; a work line holds one scene
// read, placement, unload, asset release or scope start (the work of a scene change without its
// fades and waits); a start-up line marks the end of the host's construction, of Start and of
// the first frame, counted from the moment the profile was opened, with the wall clock beside it
// so that a launcher can add the time before the process reached the host.
//
//   {"frame":12,"scene":"Level_1","stage":"Play","steps":1,"frameStart":0.104,...,"total":140.5}
//   {"work":"scene-read","subject":"Level_1","frame":12,"us":1830.2}
//   {"startup":"first-frame","us":81234.0,"epochUs":1766480000123456}
//
// "stage" is null while no level runs. Writing goes through a buffered C stream: a frame costs
// one formatted write and no allocation. The file is written in place rather than replaced at the
// end, so that a run killed half-way leaves the lines measured so far.

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/core/WorkTimer.h"
#include "engine/storage/WriteUserFile.h"

namespace app {

class FrameProfile final : public engine::IWorkLog {
public:
    using Clock = std::chrono::steady_clock;

    /// The timed parts of a frame, in the order the frame runs them; Physics is every fixed step
    /// together, AfterPhysics the trigger and collision delivery, and Scenes .. Http split the
    /// update phase (Components: the scene objects' Start and Update, the UI's among them;
    /// World: the scopes' per-frame hooks, the ECS systems).
    enum class ESlot {
        FrameStart,
        Input,
        Physics,
        AfterPhysics,
        Scenes,
        Components,
        World,
        Timers,
        Tweens,
        Http,
        EndOfFrame,
        Render,
        Count
    };

    /// Opens path for writing in place (UserFileStream: a link followed, a device written to, a
    /// file truncated); throws std::system_error naming it when it cannot be opened.
    explicit FrameProfile(const std::filesystem::path& path);
    ~FrameProfile() override;
    FrameProfile(const FrameProfile&) = delete;
    FrameProfile& operator=(const FrameProfile&) = delete;

    /// The name a slot has in a frame line.
    static std::string_view SlotName(ESlot slot);

    /// Starts frame number frame: its slots and step count go back to zero.
    void BeginFrame(std::int64_t frame);
    /// Adds took to slot of the current frame (a slot may be timed several times a frame).
    void Add(ESlot slot, Clock::duration took);
    void CountFixedStep() { ++_steps; }
    /// Writes the current frame's line; its total runs from BeginFrame to end. stage empty: null.
    void EndFrame(Clock::time_point end, std::string_view scene, std::string_view stage);

    /// A work line, tagged with the current frame.
    void RecordWork(std::string_view kind, std::string_view subject, double seconds) override;
    /// A start-up line: now, counted from the profile's opening, and the wall clock.
    void RecordStartup(std::string_view step);
    /// Writes out what is buffered and closes the file; throws std::system_error naming the path
    /// and the OS error when any line could not be written (a full disk). Nothing is recorded
    /// after it.
    void Close();

private:
    engine::UserFileStream _stream;
    std::FILE* _file = nullptr;
    Clock::time_point _opened;
    Clock::time_point _frameBegin;
    std::int64_t _frame = 0;
    int _steps = 0;
    std::array<Clock::duration, static_cast<std::size_t>(ESlot::Count)> _slots{};
};

}  // namespace app
