#include "game/composition/DebugLinesManager.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace game {

void DebugLinesManager::AddLine(engine::Vector3 from, engine::Vector3 to, engine::Color color,
                                float seconds) {
    if (!(seconds >= 0.0f)) {
        throw std::invalid_argument(
            "[DebugLinesManager] A debug line lasts 0 seconds (one frame) or longer; got " +
            std::to_string(seconds) + " seconds.");
    }
    _segments.push_back(Segment{from, to, color, seconds, 0.0, false});
}

void DebugLinesManager::Advance(float deltaTime) {
    // A broken frame time (NaN, negative) would otherwise leave every timed segment up for good.
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) {
        deltaTime = 0.0f;
    }
    for (Segment& segment : _segments) {
        if (segment.Shown) {
            segment.Age += deltaTime;
        }
    }
    // Erasing in place keeps the order and the vector's buffer, so a steady frame allocates
    // nothing. The age is summed in double so that sixty frames of 1/60 s make a whole second.
    std::erase_if(_segments, [](const Segment& segment) {
        return segment.Shown && segment.Age >= static_cast<double>(segment.Seconds) - 1e-6;
    });
    for (Segment& segment : _segments) {
        segment.Shown = true;
    }
}

}  // namespace game
