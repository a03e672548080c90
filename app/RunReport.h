#pragma once
// A run's summary, written as JSON when the run ends (--report): how many frames ran, which
// scenes are loaded, the level being played with its stage and where the figure is, and the
// player's progress. Tools and tests read it to learn how a headless run ended without parsing
// the log; the figure's position keeps every bit of its floats, so two runs can be compared
// exactly.
//
//   {"frames": 600, "scenes": ["Level_1"], "level": "Level_1", "stage": "Complete",
//    "figure": [1.25, 3.5000002, 0], "player": {"Level": 4, "levelName": "Level_2", "coins": 500}}
//
// "level" and "stage" are null when no level's scope runs, "figure" when the level has no
// figure.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class GameHost;

struct RunReport {
    /// Frames the loop ran.
    std::int64_t Frames = 0;
    /// The loaded scenes, in load order.
    std::vector<std::string> Scenes;
    /// The level whose scope runs, if any.
    std::optional<std::string> Level;
    /// That level's stage: "Start", "Play", "Pause", "Complete" or "Lose".
    std::optional<std::string> Stage;
    /// World position of the level's figure (its RagdollView's transform).
    std::optional<std::array<float, 3>> Figure;
    /// The player data's level, as stored (the scene number), and its scene name.
    int PlayerLevel = 0;
    std::string PlayerLevelName;
    std::int32_t Coins = 0;

    bool operator==(const RunReport&) const = default;

    /// What host shows now.
    static RunReport Collect(GameHost& host);
    /// Reads a report back; throws std::runtime_error naming sourceName when the text is not one.
    static RunReport Parse(std::string_view json, std::string_view sourceName = "report");
    static RunReport Load(const std::filesystem::path& path);

    /// One line of JSON; floats printed with %.9g, which brings every float back unchanged.
    std::string ToJson() const;
    /// Writes ToJson to path as cp would (WriteUserFile: a link followed, a device written to, a
    /// file replaced atomically); throws std::system_error naming the path and the OS error.
    void Save(const std::filesystem::path& path) const;
};

/// The name of a stage as the report writes it.
std::string_view StageName(int stage);

}  // namespace app
