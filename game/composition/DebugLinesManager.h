#pragma once
// World-space line segments drawn for a while, for seeing what the code sees (a ray, a stroke, a
// velocity). DebugLinesRenderer draws them and ages them by the frame time once per frame.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace game {

class DebugLinesManager {
public:
    struct Segment {
        engine::Vector3 From;
        engine::Vector3 To;
        engine::Color Color;
        /// How long the segment stays, in seconds of frame time.
        float Seconds = 0.0f;
        /// Seconds it has been drawn for (counted from its first frame on).
        double Age = 0.0;
        /// Whether a frame has taken it up yet.
        bool Shown = false;
    };

    /// Draws a segment from `from` to `to` (world units) for `seconds` of frame time; 0 draws it
    /// in one frame only. Throws std::invalid_argument for a negative or NaN duration.
    void AddLine(engine::Vector3 from, engine::Vector3 to, engine::Color color,
                 float seconds = 0.0f);
    /// One frame went by: segments already drawn grow older by deltaTime seconds and those whose
    /// time is up go; the rest count as drawn from now on. So every segment is drawn in at least
    /// one frame, and one of s seconds in the frames that add up to s. A NaN or negative
    /// deltaTime counts as 0.
    void Advance(float deltaTime);
    /// Takes every segment away.
    void Clear() { _segments.clear(); }

    /// The live segments, oldest first.
    const std::vector<Segment>& Lines() const { return _segments; }

private:
    std::vector<Segment> _segments;
};

}  // namespace game
