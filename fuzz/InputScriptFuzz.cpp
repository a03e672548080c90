// The --input reader: any text either reads as a script whose events keep the file's rules, or
// fails with std::runtime_error naming the file.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/input/InputScript.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Passed to Parse and used again as the bounds for the event positions.
constexpr int SCREEN_WIDTH = 540;  // pixels, the game's portrait window
constexpr int SCREEN_HEIGHT = 960;
constexpr const char* SOURCE = "fuzz-input.json";

}  // namespace

// Only std::runtime_error counts as a proper refusal; any other exception escapes and ends the run
// as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::InputScript script;
    try {
        script = engine::InputScript::Parse(fuzz::AsText(data, size), SOURCE, SCREEN_WIDTH,
                                            SCREEN_HEIGHT);
    } catch (const std::runtime_error& e) {
        fuzz::Check(std::string(e.what()).starts_with(SOURCE), "the message names the file");
        return 0;
    }
    std::int64_t lastFrame = 0;
    bool down = false;
    for (const engine::ScriptedPointerEvent& event : script.Events()) {
        // Equal frames pass, so several events may share one. Starting from 0 also rejects a
        // negative first frame.
        fuzz::Check(event.Frame >= lastFrame, "frames never decrease");
        lastFrame = event.Frame;
        // A tap has no position to check here and leaves down as it was.
        if (event.IsTap()) {
            fuzz::Check(!down, "a tap never comes between a down and its up");
            continue;
        }
        const engine::Vector2 at = event.Event.Position;
        // Both borders are included, so x = 540 passes; a NaN fails every comparison and is
        // caught.
        fuzz::Check(at.x >= 0 && at.x <= SCREEN_WIDTH && at.y >= 0 && at.y <= SCREEN_HEIGHT,
                    "pointer events lie within the screen");
        if (event.Event.Action == engine::EPointerAction::Down) {
            fuzz::Check(!down, "a down follows an up");
            down = true;
        } else if (event.Event.Action == engine::EPointerAction::Up) {
            fuzz::Check(down, "an up follows a down");
            down = false;
        }
    }
    // An empty script must report -1. A script may end with the pointer still down, as down is not
    // checked here.
    fuzz::Check(script.LastFrame() == (script.Events().empty() ? -1 : lastFrame),
                "LastFrame is the last event's frame");
    return 0;
}
