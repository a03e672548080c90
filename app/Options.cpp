/*
 * Turns the command line into an Options value, or into an exit code with text to print.
 * ParseOptions lets CLI11 fill local variables and a few Options fields, checks the screen size,
 * then settles the folders the user did not name. The data folder comes from the environment, the
 * assets folder from a search around the executable, and the solutions folder from whichever
 * assets folder was chosen.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <regex>
#include <sstream>

namespace app {

namespace fs = std::filesystem;

fs::path DefaultDataDir() {
    // An empty variable counts as unset; otherwise the result would be the relative path
    // "snipfall", which moves with the working directory. HOME gets the same check below.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg) / "snipfall";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "snipfall";
    }
    return fs::current_path() / "snipfall-data";
}

fs::path DefaultAssetsDir(const fs::path& exePath) {
    const fs::path exeDir = exePath.parent_path();
    // Tried in order: first beside the binary, then the install layout. For /usr/bin/snipfall the
    // second one is /usr/bin/../share/snipfall/assets, which comes back as
    // /usr/share/snipfall/assets.
    for (const fs::path& candidate :
         {exeDir / "assets", exeDir / ".." / "share" / "snipfall" / "assets"}) {
        std::error_code ec;
        // A folder qualifies only if it holds "scenes". The error_code overload makes a missing or
        // unreadable path count as no match instead of throwing.
        if (fs::is_directory(candidate / "scenes", ec)) {
            return fs::weakly_canonical(candidate, ec);
        }
    }
    return fs::path(SNIPFALL_SOURCE_ASSETS);
}

namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
    // Compiled once, on the first call. At most five digits a side keeps std::stoi from
    // overflowing, and the range check then refuses what the pattern lets through, such as 10x10
    // or 99999x540.
    static const std::regex pattern(R"(^([0-9]{2,5})x([0-9]{2,5})$)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) {
        return false;
    }
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args, const fs::path& exePath) {
    Options o;
    // These start with values that mean "not given" (empty text, or -1 frames), except size, whose
    // default goes through the same check as a typed one.
    std::string size = "540x960";
    std::string assets;
    std::string dataDir;
    std::int64_t frames = -1;
    std::string screenshot;
    std::string inputFile;
    std::string recordInput;
    std::string report;
    std::string profile;
    std::string solutions;

    CLI::App cli{"Snipfall: cut the ropes, land the figure on the tower."};
    cli.set_version_flag("--version", std::string(SNIPFALL_VERSION));
    cli.add_flag("--headless", o.Headless,
                 "Run without a window and without real time, as fast as possible");
    cli.add_option("--frames", frames, "Stop after N frames (exit code 0)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", o.Dt, "Fixed frame time of headless runs in seconds (default 1/60)")
        ->check(CLI::Range(0.0001f, 1.0f));
    cli.add_option("--scene", o.Scene, "The first scene (default SplashScene)");
    cli.add_option("--assets", assets,
                   "The assets folder (default: beside the binary or the source tree)");
    cli.add_option("--data-dir", dataDir,
                   "Where the game keeps its files (default $XDG_DATA_HOME/snipfall)");
    cli.add_option("--size", size,
                   "Window or headless screen size in pixels, WxH (default 540x960)");
    cli.add_option("--screenshot", screenshot,
                   "Write a PNG of the last frame to FILE when the run ends");
    cli.add_option("--input", inputFile, "Feed the timed pointer events of a JSON FILE (a replay)");
    cli.add_option("--record,--record-input", recordInput,
                   "Record this run's pointer events to a JSON FILE (an --input file)");
    cli.add_option("--report", report,
                   "Write a JSON summary of the run to FILE when it ends (frames, scenes, level, "
                   "stage, figure position, player data)");
    cli.add_option("--profile", profile,
                   "Write the cost of every frame's phases and of each scene change's work to "
                   "FILE, one JSON object a line, in microseconds");
    cli.add_flag("--autoplay", o.AutoPlay,
                 "The game plays itself through the levels with the stored solutions");
    cli.add_option(
        "--solutions", solutions,
        "The folder of level solutions for --autoplay (default <assets>/levels/solutions)");

    // CLI11 takes its vector last argument first, so without the reversal "--frames 10" would be
    // read as "10 --frames".
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    ParseResult result;
    // Help and version requests derive from CLI::ParseError, so they must be caught before it, or
    // --help would end with exit code 2.
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.Output = cli.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        result.Output = std::string(SNIPFALL_VERSION) + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        result.ExitCode = 2;
        result.Error = std::string("snipfall: ") + e.what() + " (see --help)";
        return result;
    }
    if (!ParseSize(size, o.Width, o.Height)) {
        result.ExitCode = 2;
        result.Error =
            "snipfall: --size must be WxH in pixels between 64 and 16384, e.g. 540x960; got \"" +
            size + "\"";
        return result;
    }
    // Zero is a real limit here; only the untouched -1 leaves Frames empty.
    if (frames >= 0) {
        o.Frames = frames;
    }
    o.Assets = assets.empty() ? DefaultAssetsDir(exePath) : fs::path(assets);
    o.DataDir = dataDir.empty() ? DefaultDataDir() : fs::path(dataDir);
    o.Screenshot = screenshot;
    o.InputFile = inputFile;
    o.RecordInput = recordInput;
    o.Report = report;
    o.Profile = profile;
    // Needs o.Assets, so it must come after the assets folder is settled.
    o.Solutions = solutions.empty() ? o.Assets / "levels" / "solutions" : fs::path(solutions);
    // Set only on this path; each earlier return leaves Parsed empty, which tells the caller to
    // print and exit.
    result.Parsed = o;
    return result;
}

}  // namespace app
