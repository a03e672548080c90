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
    if (std::trunc(value) == value && std::fabs(value) < 1e9f) {
        return static_cast<std::int64_t>(value);
    }
    return static_cast<double>(value);
}

}  // namespace

InputRecorder::InputRecorder(Input& input, const FrameClock& clock) : _input(input), _clock(clock) {
    _listener = _input.AddPointerListener([this](const PointerEvent& e) { Record(e); });
}

InputRecorder::~InputRecorder() {
    _input.RemovePointerListener(_listener);
}

ScreenSize InputRecorder::GetScreen() const {
    return _screen.value_or(ScreenSize{_input.ScreenWidth(), _input.ScreenHeight()});
}

void InputRecorder::Record(const PointerEvent& seen) {
    const std::int64_t frame = std::max<std::int64_t>(0, _clock.FrameCount);
    const ScreenSize now{_input.ScreenWidth(), _input.ScreenHeight()};
    if (!_screen) {
        _screen = now;
    }
    PointerEvent e = seen;
    e.Position = InputScript::MapToScreen(seen.Position, now, *_screen);
    if (e.Action == EPointerAction::Move && !_events.empty() && _events.back().Frame == frame &&
        _events.back().Event.Action == EPointerAction::Move) {
        _events.back().Event = e;
        return;
    }
    _events.push_back({frame, e});
}

std::string InputRecorder::ToJson() const {
    const ScreenSize screen = GetScreen();
    std::string text = "{\"screen\": {\"width\": " + std::to_string(screen.Width) +
                       ", \"height\": " + std::to_string(screen.Height) + "},\n \"events\": [";
    for (std::size_t i = 0; i < _events.size(); ++i) {
        const ScriptedPointerEvent& e = _events[i];
        nlohmann::ordered_json event;
        event["frame"] = e.Frame;
        event["type"] = PointerActionName(e.Event.Action);
        event["x"] = Coordinate(e.Event.Position.x);
        event["y"] = Coordinate(e.Event.Position.y);
        text += (i == 0 ? "\n  " : ",\n  ") + event.dump();
    }
    text += _events.empty() ? "]}\n" : "\n]}\n";
    return text;
}

void InputRecorder::Save(const std::filesystem::path& path) const {
    const std::string text = ToJson();
    WriteUserFile(path, std::as_bytes(std::span(text.data(), text.size())), "the input recording");
}

}  // namespace engine
