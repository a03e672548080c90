#pragma once
// The plans file (assets/levels/plans.txt): the level designers' intended solutions, one line
// per level, "Level_N: FRAME:x1,y1>x2,y2/STEPS; ...": strokes in world units on the cutting
// plane, each from FRAME frames after the start prompt was pressed, one step a frame, as the
// level lab takes them; '#' starts a comment line. The solver proves a plan (that it wins, and
// each stroke's window) instead of searching the level.

#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "tools/solver/LevelRun.h"

namespace tools::solver {

/// The plans of text read from file (named in errors); each cut's Frame counts from the press
/// of the start prompt, its Rope names the stroke ("stroke1", ...). Throws std::runtime_error
/// naming the file and line for a line that is no plan.
std::map<std::string, std::vector<Cut>> ParsePlans(std::istream& in, const std::string& file);
std::map<std::string, std::vector<Cut>> ReadPlans(const std::filesystem::path& file);
/// The text of a plan line after "Level_N:" for cuts with strokes, frames counted from
/// frameBase (the frame after the start prompt's press): what ParsePlans reads back.
std::string PlanText(const std::vector<Cut>& cuts, int frameBase);

}  // namespace tools::solver
