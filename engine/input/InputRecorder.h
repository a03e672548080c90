#pragma once
// InputRecorder: writes down every step of the primary pointer and every key and pad button,
// frame by frame, in the file format InputScript reads, so that a run can be replayed; a run
// that measures its frame times keeps them too (RecordFrameTimes), so that its replay repeats it
// bit for bit. With the fixed frame time of headless
// runs the replay ends the same way. The file names the screen it was recorded on, so that it
// replays on a screen of any size; a window resized while recording does not change that screen:
// later points are carried back to it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {

class InputRecorder {
public:
    /// Starts listening to input; both must outlive the recorder. Frames are clock.FrameCount.
    InputRecorder(Input& input, const FrameClock& clock);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Events so far. Moves within one frame are kept as the last of them, since only the
    /// position at the end of the frame can be seen.
    const std::vector<ScriptedPointerEvent>& Events() const { return _events; }
    InputScript ToScript() const { return InputScript(_events, GetScreen(), _frameTimes); }
    /// Whether NoteFrame keeps the frame times (off: the file gives none, and plays at the
    /// player's fixed frame time).
    void RecordFrameTimes(bool on) { _keepFrameTimes = on; }
    /// While off, input is not written down: a level played again in the background (an undo's
    /// replay) feeds the input it had before, which the recording holds already.
    void SetListening(bool on) { _listening = on; }
    /// Writes down that the window lost the focus (in the present frame).
    void RecordFocusLost();
    /// Keeps the present frame's time; call once a frame, in its input phase.
    void NoteFrame();
    const std::vector<float>& FrameTimes() const { return _frameTimes; }
    /// The screen the points are in: the input's screen at the first event (its present one
    /// before any).
    ScreenSize GetScreen() const;
    /// The recording as an input file, its screen first, then one event per line.
    std::string ToJson() const;
    /// Writes ToJson to path as cp would (WriteUserFile: a file is replaced atomically, so a
    /// crash leaves no half file); throws std::system_error naming the path and the OS error.
    void Save(const std::filesystem::path& path) const;

private:
    void Record(const PointerEvent& e);
    void Record(const KeyEvent& e);
    std::int64_t Frame() const;

    Input& _input;
    const FrameClock& _clock;
    Input::ListenerId _listener = 0;
    Input::ListenerId _keyListener = 0;
    std::vector<ScriptedPointerEvent> _events;
    std::vector<float> _frameTimes;
    bool _keepFrameTimes = false;
    bool _listening = true;
    std::optional<ScreenSize> _screen;
};

}  // namespace engine
