/*
 * Turns live input into a list of script events and writes that list out as JSON text. Two
 * listeners on the input, one for the pointer and one for keys, stamp each step with the clock's
 * frame and append it to a single list, so the order between pointer and keys is kept. The first
 * pointer step fixes the screen that all points are stored in. Frame times go into a separate list
 * indexed by frame number, filled by a call once a frame.
 */
#include "engine/input/InputRecorder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/storage/WriteUserFile.h"

namespace engine {

namespace {

// Whole pixels are written as integers so that files read like hand-written ones; anything
// else keeps every digit a float needs to come back unchanged.
nlohmann::ordered_json Coordinate(float value) {
    // 12.0 is written as 12, while 12.5 falls through to the double. The bound keeps the integer
    // cast in range; infinity passes the first test and is stopped by the second.
    if (std::trunc(value) == value && std::fabs(value) < 1e9f) {
        return static_cast<std::int64_t>(value);
    }
    return static_cast<double>(value);
}

}  // namespace

// Both lambdas capture this, so the destructor has to remove them before the object goes away.
InputRecorder::InputRecorder(Input& input, const FrameClock& clock) : _input(input), _clock(clock) {
    _listener = _input.AddPointerListener([this](const PointerEvent& e) {
        if (_listening) {
            Record(e);
        }
    });
    _keyListener = _input.AddKeyListener([this](const KeyEvent& e) {
        if (_listening) {
            Record(e);
        }
    });
}

InputRecorder::~InputRecorder() {
    _input.RemovePointerListener(_listener);
    _input.RemoveKeyListener(_keyListener);
}

// A negative clock count is stamped as frame 0, because the script reader refuses frames below 0.
std::int64_t InputRecorder::Frame() const {
    return std::max<std::int64_t>(0, _clock.FrameCount);
}

void InputRecorder::NoteFrame() {
    if (!_keepFrameTimes || _clock.FrameCount < 0) {
        return;
    }
    const auto frame = static_cast<std::size_t>(_clock.FrameCount);
    // A frame the loop skipped noting (none should) keeps the time of its neighbour before it.
    const float fill = _frameTimes.empty() ? _clock.DeltaTime : _frameTimes.back();
    // The vector only ever grows. With times for frames 0 to 2 held and frame 5 noted, it grows
    // from 3 to 6 entries: 3 and 4 repeat frame 2's time, and 5 gets the present one. A second
    // call in the same frame overwrites its entry.
    _frameTimes.resize(std::max(_frameTimes.size(), frame + 1), fill);
    _frameTimes[frame] = _clock.DeltaTime;
}

void InputRecorder::RecordFocusLost() {
    if (!_listening) {
        return;
    }
    ScriptedPointerEvent event;
    event.Frame = Frame();
    event.FocusLost = true;
    _events.push_back(std::move(event));
}

void InputRecorder::Record(const KeyEvent& e) {
    ScriptedPointerEvent event;
    event.Frame = Frame();
    event.Key = e;
    _events.push_back(std::move(event));
}

ScreenSize InputRecorder::GetScreen() const {
    return _screen.value_or(ScreenSize{_input.ScreenWidth(), _input.ScreenHeight()});
}

void InputRecorder::Record(const PointerEvent& seen) {
    const std::int64_t frame = Frame();
    const ScreenSize now{_input.ScreenWidth(), _input.ScreenHeight()};
    if (!_screen) {
        _screen = now;
    }
    PointerEvent e = seen;
    e.Position = InputScript::MapToScreen(seen.Position, now, *_screen);
    // Only neighbouring moves merge. A press, release, key or focus entry between two moves keeps
    // both, so the replay still presses at the place where the press happened.
    if (e.Action == EPointerAction::Move && !_events.empty() && _events.back().Frame == frame &&
        _events.back().IsPointer() && _events.back().Event.Action == EPointerAction::Move) {
        _events.back().Event = e;
        return;
    }
    _events.push_back({frame, e});
}

// The outer object is put together by hand to give each event its own line; the ordered JSON type
// keeps the fields in the order they are set here.
std::string InputRecorder::ToJson() const {
    const ScreenSize screen = GetScreen();
    std::string text = "{\"screen\": {\"width\": " + std::to_string(screen.Width) +
                       ", \"height\": " + std::to_string(screen.Height) + "},\n";
    if (!_frameTimes.empty()) {
        // Every digit a float needs: the replay must see the very times this run saw.
        nlohmann::ordered_json times = nlohmann::ordered_json::array();
        for (float t : _frameTimes) {
            times.push_back(static_cast<double>(t));
        }
        text += " \"frameTimes\": " + times.dump() + ",\n";
    }
    text += " \"events\": [";
    for (std::size_t i = 0; i < _events.size(); ++i) {
        const ScriptedPointerEvent& e = _events[i];
        nlohmann::ordered_json event;
        event["frame"] = e.Frame;
        if (e.FocusLost) {
            event["type"] = "focuslost";
            text += (i == 0 ? "\n  " : ",\n  ") + event.dump();
            continue;
        }
        if (e.IsKey()) {
            event["type"] = e.Key->Down ? "keydown" : "keyup";
            event["key"] = KeyName(e.Key->Key);
            text += (i == 0 ? "\n  " : ",\n  ") + event.dump();
            continue;
        }
        event["type"] = PointerActionName(e.Event.Action);
        event["x"] = Coordinate(e.Event.Position.x);
        event["y"] = Coordinate(e.Event.Position.y);
        text += (i == 0 ? "\n  " : ",\n  ") + event.dump();
    }
    // With no events the array closes on the same line, as "events": []}.
    text += _events.empty() ? "]}\n" : "\n]}\n";
    return text;
}

void InputRecorder::Save(const std::filesystem::path& path) const {
    const std::string text = ToJson();
    WriteUserFile(path, std::as_bytes(std::span(text.data(), text.size())), "the input recording");
}

}  // namespace engine
