/*
 * Turns pointer events into JSON text and puts that text on disk. SolutionText assembles the whole
 * string in memory, keeping the events in the order given, and SaveSolution calls it while writing
 * the temporary file that then takes the final name. Neither keeps state between calls.
 */
#include "tools/solver/SolutionFile.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace tools::solver {

namespace {

// Pixels are fed rounded to a tenth (LevelRun), so one decimal brings back the very float fed.
std::string Pixels(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

}  // namespace

std::string SolutionText(const std::vector<engine::ScriptedPointerEvent>& events,
                         engine::ScreenSize screen) {
    std::string text = "{";
    if (screen != engine::InputScript::ReferenceScreen) {
        text += "\"screen\": {\"width\": " + std::to_string(screen.Width) +
                ", \"height\": " + std::to_string(screen.Height) + "},\n ";
    }
    text += "\"events\": [\n";
    for (std::size_t i = 0; i < events.size(); ++i) {
        const engine::ScriptedPointerEvent& e = events[i];
        text += "  {\"frame\": " + std::to_string(e.Frame) + ", \"type\": ";
        if (e.IsTap()) {
            // dump() adds the quotes and escapes the target, so a quote or backslash in it cannot
            // break the JSON.
            text += "\"tap\", \"target\": " + nlohmann::json(e.Target).dump() + "}";
        } else {
            text += "\"" + std::string(engine::PointerActionName(e.Event.Action)) +
                    "\", \"x\": " + Pixels(e.Event.Position.x) +
                    ", \"y\": " + Pixels(e.Event.Position.y) + "}";
        }
        // JSON allows no trailing comma: with two events, i = 0 gets one and i = 1 does not.
        text += i + 1 < events.size() ? ",\n" : "\n";
    }
    text += "]}\n";
    return text;
}

void SaveSolution(const std::filesystem::path& path,
                  const std::vector<engine::ScriptedPointerEvent>& events,
                  engine::ScreenSize screen) {
    std::error_code error;
    if (path.has_parent_path()) {
        // An error here is not thrown; if the directory is missing, opening the stream below fails
        // and that throws.
        std::filesystem::create_directories(path.parent_path(), error);
    }
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // Binary mode keeps "\n" as written on Windows too; the enclosing block closes the stream
        // before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << SolutionText(events, screen);
        if (!out) {
            throw std::runtime_error("cannot write the solution file " + temporary.string());
        }
    }
    // Replaces an existing file, and on success clears any error left by create_directories.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        throw std::runtime_error("cannot write the solution file " + path.string() + ": " +
                                 error.message());
    }
}

}  // namespace tools::solver
