#pragma once
// A level's stored solution as the hint shows it (assets/levels/hints/<Level_N>.json, written by
// snipfall-solve beside the solution's input file): each stroke's finger path on the cutting
// plane, the frame its finger goes down, the frames around it that still win, and the ropes it
// cuts.
//
// The strokes' frames count from the frame START was pressed in, but never from earlier than
// Start frames after the level's scene loaded. The figure moves before START: it sways out of its
// spawn pose for most of a second and then hangs still. The solution presses START once it
// hangs, so a later press only puts off the same swing (the solver checks late presses), while
// an earlier one would cut a rope still swaying; the strokes then wait for the figure's stillness.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace game {

struct HintStroke {
    /// Frames after START's frame at which the finger goes down (1: the very next frame).
    int Frame = 0;
    /// The down frames that still win, the stroke's timing window (First <= Frame <= Last).
    int First = 0;
    int Last = 0;
    /// The ropes (their objects' names) the stroke cuts.
    std::vector<std::string> Ropes;
    /// The finger's path in world units: down at From, Steps moves to To, one a frame, then up.
    engine::Vector3 From;
    engine::Vector3 To;
    int Steps = 4;

    /// Windows under this many frames (half a second at 60 frames a second) ask for timing: the
    /// ghost counts down to the middle.
    static constexpr int NarrowFrames = 30;

    int Width() const { return Last - First + 1; }
    bool Narrow() const { return Width() < NarrowFrames; }
    /// The finger's point after step steps (0: the down), on the straight path.
    engine::Vector3 PointAt(int step) const;

    bool operator==(const HintStroke&) const = default;
};

struct HintPlan {
    std::string Level;
    /// The frame after the scene's load in which the solution pressed START.
    int Start = 0;
    std::vector<HintStroke> Strokes;

    bool operator==(const HintPlan&) const = default;
};

/// Reads a plan from text; throws std::runtime_error naming file and what is wrong.
HintPlan ParseHintPlan(const std::string& text, const std::string& file);
/// The plan of level in folder (<folder>/<level>.json); nothing when there is no file. A file
/// that does not read throws as ParseHintPlan does.
std::optional<HintPlan> LoadHintPlan(const std::filesystem::path& folder, const std::string& level);
/// The file's text, one stroke a line, numbers as short as reads back to the same float.
std::string HintPlanText(const HintPlan& plan);

}  // namespace game
