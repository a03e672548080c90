#pragma once
// The command line of snipfall. Tests and tools depend on these options: keep them stable.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool Headless = false;
    /// Stop after this many frames (exit code 0); none: run until quit.
    std::optional<std::int64_t> Frames;
    /// Fixed frame time of headless runs, seconds.
    float Dt = 1.0f / 60.0f;
    /// Every frame lasts Dt in a window too (the browser page playing an input file).
    bool FixedTime = false;
    std::string Scene = "SplashScene";
    std::filesystem::path Assets;
    std::filesystem::path DataDir;
    int Width = 540;
    int Height = 960;
    /// --size was on the command line: a window takes that size instead of fitting the display
    /// or coming back where it was.
    bool SizeGiven = false;
    /// A PNG of the last frame, written when the run ends.
    std::filesystem::path Screenshot;
    /// A file of timed pointer events fed to the game as if they came from the device.
    std::filesystem::path InputFile;
    /// Where to write the pointer events of this run (same format as InputFile), so that a
    /// headless replay with the same Dt ends the same way.
    std::filesystem::path RecordInput;
    /// Where to write the run's summary (RunReport) when it ends.
    std::filesystem::path Report;
    /// Where to write the cost of every frame phase and of the scene changes' work
    /// (FrameProfile); empty: nothing is timed.
    std::filesystem::path Profile;
    /// The game plays itself through the levels with the stored solutions (AutoPlayer).
    bool AutoPlay = false;
    /// Where the stored solutions are; empty: <Assets>/levels/solutions.
    std::filesystem::path Solutions;
    /// Opens no sound device at all (every sound call is a silent no-op): the solver forks the
    /// process, which must not have an audio thread at that moment.
    bool NoAudio = false;
};

/// Outcome of parsing: either options to run with, or an exit code with text for stdout
/// (--help) or stderr (a bad option).
struct ParseResult {
    std::optional<Options> Parsed;
    int ExitCode = 0;
    std::string Output;
    std::string Error;
};

/// Parses argv; exePath locates the default assets folder.
ParseResult ParseOptions(const std::vector<std::string>& args,
                         const std::filesystem::path& exePath);

/// The default data folder: $XDG_DATA_HOME/snipfall, else ~/.local/share/snipfall.
std::filesystem::path DefaultDataDir();

/// The assets folder beside the binary, in an install tree, or in the source tree.
std::filesystem::path DefaultAssetsDir(const std::filesystem::path& exePath);

}  // namespace app
