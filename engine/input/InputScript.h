#pragma once
// InputScript: timed pointer events read from a JSON file and fed to Input as if the mouse made
// them; drives headless runs, tests and replays. The file:
//   {"events": [{"frame": 120, "type": "down", "x": 270, "y": 480},
//               {"frame": 121, "type": "move", "x": 300, "y": 470},
//               {"frame": 130, "type": "up",   "x": 320, "y": 460},
//               {"frame": 200, "type": "tap",  "target": "StartToPlay"}]}
// frame: the frame loop's FrameCount (0 is the first frame), never decreasing; type: "down",
// "move", "up" or "tap", a down and an up alternating (moves go anywhere: without a down they
// hover); x, y: screen pixels with the origin at the bottom-left, within the screen. A tap
// presses and releases the pointer in its frame at the centre of the UI element named by target,
// found when the tap is due, so that files keep working when the layout moves; it has no x or y
// and cannot come between a down and its up. A key or pad button goes down and up with
// {"frame": 300, "type": "keydown", "key": "backspace"} and "keyup" (names as KeyNames spells
// them). {"frame": 400, "type": "focuslost"} is the window losing the focus: what it let go of
// follows as ups, and the game pauses a level in play as it did (FocusLostHandler). Events are
// counted from 0 in messages, as in the array.
//
// "frameTimes": [0.0166, 0.0171, ...] at the top gives the length in seconds of frames 0, 1, ...
// (from 0 to 1 each) as a run in a window measured them: played with them, the run repeats that
// one bit for bit. Frames past the list take the player's own frame time.
//
// A file may name the screen its pixels belong to, "screen": {"width": 720, "height": 1280} at
// the top (the recorder writes it); a file without one is for the 540 x 960 screen. Points are
// carried to the screen they are played on the way the game's view moves with the screen: the
// camera keeps its vertical field of view, so a screen of another shape shows more or less on
// the sides around the same centre (see MapToScreen).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Keys.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Input;

/// The size of a screen in pixels.
struct ScreenSize {
    int Width = 540;
    int Height = 960;

    bool operator==(const ScreenSize&) const = default;
};

struct ScriptedPointerEvent {
    std::int64_t Frame = 0;
    PointerEvent Event;
    /// Set for a tap: the name of the UI element pressed and released at its centre; Event is
    /// then unused. Empty for a down, move or up.
    std::string Target;
    /// Set for a key or pad button going down or up; Event is then unused.
    std::optional<KeyEvent> Key;
    /// Set for the window losing the focus (which pauses a level in play); Event is then unused.
    bool FocusLost = false;

    bool IsTap() const { return !Target.empty(); }
    bool IsKey() const { return Key.has_value(); }
    /// Whether the event is no step of the pointer.
    bool IsPointer() const { return !IsTap() && !IsKey() && !FocusLost; }
    bool operator==(const ScriptedPointerEvent&) const = default;
};

class InputScript {
public:
    /// Where the element of that name is on the screen now (pixels, origin at the bottom-left),
    /// or nothing when no such element can be seen. Input cannot know the UI, so whoever runs
    /// the script and owns the scenes answers this (UiLocator in engine/ui).
    using TargetLocator = std::function<std::optional<Vector2>(std::string_view name)>;

    /// The screen of files that name none: the game's portrait default.
    static constexpr ScreenSize ReferenceScreen{540, 960};

    InputScript() = default;
    /// Takes events that are already valid (a recorder's); throws std::invalid_argument when
    /// their frames decrease. With a screen, Feed carries the points from it to the screen of
    /// the Input it feeds; without one they are fed as they are.
    explicit InputScript(std::vector<ScriptedPointerEvent> events,
                         std::optional<ScreenSize> screen = std::nullopt,
                         std::vector<float> frameTimes = {});

    /// Where a point of the screen `from` lands on the screen `to` (pixels, origin at the
    /// bottom-left). Both are scaled by the ratio of their heights about their centres, as the
    /// camera's view is: scaling x by the widths instead would move a stroke off its rope on a
    /// screen of another shape. Between screens of one shape this is the plain scale.
    static Vector2 MapToScreen(Vector2 point, ScreenSize from, ScreenSize to);

    /// Largest input file Load reads, bytes: a recording of an hour of dragging is a few MiB.
    static constexpr std::uintmax_t MaxFileBytes = 64 * 1024 * 1024;

    /// Reads and checks a file, and carries its points from the file's screen to a screen of the
    /// given size in pixels (the one it is played on); refuses what is not a
    /// regular file (a device or pipe may never end) or is larger than MaxFileBytes. Throws
    /// std::runtime_error naming the file, and the event index and field for a bad event or the
    /// line and column for bad JSON. A point off the file's own screen is a bad event.
    static InputScript Load(const std::filesystem::path& path, int screenWidth, int screenHeight);
    /// The same for text already in memory; sourceName stands for the file in messages.
    static InputScript Parse(std::string_view text, std::string_view sourceName, int screenWidth,
                             int screenHeight);

    /// Hands Input every event due by frameCount that it has not had yet, in file order, through
    /// the path of the real mouse; call once a frame after the window's events. Points follow
    /// the input's screen when it is no longer Screen() (a window resized mid-run). A tap asks
    /// locate for its target's centre and gives a down and then an up there. Throws
    /// std::runtime_error "<file>: event <i>: no visible UI element named '<name>' at frame <f>"
    /// when locate finds nothing; the tap and the events after it stay unfed.
    void Feed(Input& input, std::int64_t frameCount, const TargetLocator& locate);
    /// The same for scripts without taps: a tap throws std::runtime_error naming it and its
    /// target, since nothing could find the element.
    void Feed(Input& input, std::int64_t frameCount);
    /// Called when a "focuslost" event is fed; without one such events do nothing.
    void SetFocusLostHandler(std::function<void()> handler) { _onFocusLost = std::move(handler); }
    /// Whether every event has been fed.
    bool Finished() const { return _next == _events.size(); }
    /// The frame of the last event; -1 for an empty script.
    std::int64_t LastFrame() const { return _events.empty() ? -1 : _events.back().Frame; }
    /// Starts feeding again from the first event.
    void Rewind() { _next = 0; }

    /// The events, their points in pixels of Screen() when it is set.
    const std::vector<ScriptedPointerEvent>& Events() const { return _events; }
    /// The screen the points are for: the one Load or Parse was given; nothing for events
    /// taken as they are.
    std::optional<ScreenSize> Screen() const { return _screen; }
    /// The lengths of the first frames in seconds, as measured by the run that was recorded;
    /// empty when the file gives none.
    const std::vector<float>& FrameTimes() const { return _frameTimes; }
    /// The length of frame `frame`, when the file gives it.
    std::optional<float> FrameTime(std::int64_t frame) const {
        if (frame < 0 || static_cast<std::size_t>(frame) >= _frameTimes.size()) {
            return std::nullopt;
        }
        return _frameTimes[static_cast<std::size_t>(frame)];
    }

private:
    InputScript(std::vector<ScriptedPointerEvent> events, ScreenSize screen,
                std::string_view source);

    std::vector<ScriptedPointerEvent> _events;
    std::optional<ScreenSize> _screen;
    std::vector<float> _frameTimes;
    std::function<void()> _onFocusLost;
    std::size_t _next = 0;
    // The file, for messages about events that fail only when fed.
    std::string _source = "InputScript";
};

}  // namespace engine
