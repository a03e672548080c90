#pragma once
// InputScript: timed pointer events read from a JSON file and fed to Input as if the mouse made
// them; drives headless runs, tests and replays. The file:
//   {"events": [{"frame": 120, "type": "down", "x": 270, "y": 480},
//               {"frame": 121, "type": "move", "x": 300, "y": 470},
//               {"frame": 130, "type": "up",   "x": 320, "y": 460}]}
// frame: the frame loop's FrameCount (0 is the first frame), never decreasing; type: "down",
// "move" or "up", a down and an up alternating (moves go anywhere: without a down they hover);
// x, y: screen pixels with the origin at the bottom-left, within the screen. Events are counted
// from 0 in messages, as in the array.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine {

class Input;

struct ScriptedPointerEvent {
    std::int64_t Frame = 0;
    PointerEvent Event;

    constexpr bool operator==(const ScriptedPointerEvent&) const = default;
};

class InputScript {
public:
    InputScript() = default;
    /// Takes events that are already valid (a recorder's); throws std::invalid_argument when
    /// their frames decrease.
    explicit InputScript(std::vector<ScriptedPointerEvent> events);

    /// Reads and checks a file for a screen of the given size in pixels. Throws
    /// std::runtime_error naming the file, and the event index and field for a bad event or the
    /// line and column for bad JSON.
    static InputScript Load(const std::filesystem::path& path, int screenWidth, int screenHeight);
    /// The same for text already in memory; sourceName stands for the file in messages.
    static InputScript Parse(std::string_view text, std::string_view sourceName, int screenWidth,
                             int screenHeight);

    /// Hands Input every event due by frameCount that it has not had yet, in file order, through
    /// the path of the real mouse; call once a frame after the window's events.
    void Feed(Input& input, std::int64_t frameCount);
    /// Whether every event has been fed.
    bool Finished() const { return _next == _events.size(); }
    /// The frame of the last event; -1 for an empty script.
    std::int64_t LastFrame() const { return _events.empty() ? -1 : _events.back().Frame; }
    /// Starts feeding again from the first event.
    void Rewind() { _next = 0; }

    const std::vector<ScriptedPointerEvent>& Events() const { return _events; }

private:
    std::vector<ScriptedPointerEvent> _events;
    std::size_t _next = 0;
};

}  // namespace engine
