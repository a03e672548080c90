#pragma once
// The input file of a solution: the events a winning run fed, in the format --input reads
// (engine::InputScript), one event a line so that a diff shows what moved.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace tools::solver {

/// The file's text for events fed on a screen of that size. The screen is written only when it
/// is not the reference one, so that solutions found on the default screen stay as they were.
std::string SolutionText(const std::vector<engine::ScriptedPointerEvent>& events,
                         engine::ScreenSize screen = engine::InputScript::ReferenceScreen);
/// Writes SolutionText to path (through a temporary file beside it, so a reader never sees half
/// a file); throws std::runtime_error naming the path.
void SaveSolution(const std::filesystem::path& path,
                  const std::vector<engine::ScriptedPointerEvent>& events,
                  engine::ScreenSize screen = engine::InputScript::ReferenceScreen);

}  // namespace tools::solver
