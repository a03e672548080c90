/*
 * Turns the command line into an options object, or into a text to print and an exit code. CLI11
 * first splits the arguments, writing flags and the scene name straight into the options and the
 * other values as typed text into a raw struct. A second pass checks that text, converts it and
 * fills in defaults, stopping at the first bad value with a one-line message. Options reach the
 * result only when both passes succeed, so a half-filled object never leaves.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <utility>

namespace app {

namespace fs = std::filesystem;

// The first variable that is set and not empty decides; with neither, the folder is relative to
// wherever the program was started. The path is only composed here: nothing is created or checked.
fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg) / "snipfall";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "snipfall";
    }
    return fs::current_path() / "snipfall-data";
}

// A candidate counts only if it holds scenes/, so an unrelated folder named assets is passed over.
// The error_code overloads make an unreadable path a plain miss instead of an exception. The last
// resort is a path fixed at build time, returned unchecked.
fs::path DefaultAssetsDir(const fs::path& exePath) {
    const fs::path exeDir = exePath.parent_path();
    for (const fs::path& candidate :
         {exeDir / "assets", exeDir / ".." / "share" / "snipfall" / "assets"}) {
        std::error_code ec;
        if (fs::is_directory(candidate / "scenes", ec)) {
            return fs::weakly_canonical(candidate, ec);
        }
    }
    return fs::path(SNIPFALL_SOURCE_ASSETS);
}

namespace {

/// Longest run --frames accepts: a billion frames is over 190 days at 60 frames a second.
constexpr std::int64_t MaxFrames = 1'000'000'000;
/// The frame times --dt accepts, seconds: below the minimum a headless second takes ten
/// thousand frames, above the maximum a frame would skip the physics' step limit by far.
constexpr double MinDt = 0.0001;
constexpr double MaxDt = 1.0;

// The pattern's limit of five digits keeps std::stoi from overflowing. The range is tested after w
// and h are written, so they hold the refused numbers when this returns false: "50x960" matches,
// sets w to 50, then fails the minimum of 64.
bool ParseSize(const std::string& text, int& w, int& h) {
    static const std::regex pattern(R"(^([0-9]{2,5})x([0-9]{2,5})$)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) {
        return false;
    }
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

// Digits only: std::stoll would take "+5", " 5" or "5x", and CLI11's own checks print the
// range of a double when a value is out of it.
std::optional<std::int64_t> ParseFrames(const std::string& text) {
    // At most ten digits, enough for MaxFrames itself and far too few to overflow std::stoll;
    // "9999999999" converts and is then refused by the limit below.
    static const std::regex pattern(R"(^[0-9]{1,10}$)");
    if (!std::regex_match(text, pattern)) {
        return std::nullopt;
    }
    const std::int64_t frames = std::stoll(text);
    return frames <= MaxFrames ? std::optional<std::int64_t>(frames) : std::nullopt;
}

// A plain decimal number; strtod alone would also take "nan", "inf" and hexadecimal floats.
std::optional<float> ParseDt(const std::string& text) {
    // Each part is optional, so ".5" and "5." pass, but so do "" and a lone ".", which is why a
    // digit is required as well. "e5" gets through both tests; strtod reads it as 0, which the
    // minimum then refuses.
    static const std::regex pattern(R"(^[0-9]*\.?[0-9]*([eE][-+]?[0-9]{1,3})?$)");
    if (text.empty() || !std::regex_match(text, pattern) ||
        text.find_first_of("0123456789") == std::string::npos) {
        return std::nullopt;
    }
    const double dt = std::strtod(text.c_str(), nullptr);
    // An exponent of three digits can exceed a double: "1e999" becomes infinity and is stopped
    // here.
    if (!std::isfinite(dt) || dt < MinDt || dt > MaxDt) {
        return std::nullopt;
    }
    return static_cast<float>(dt);
}

std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

namespace {

// The options as typed; checked and converted once CLI11 has split the command line.
struct RawOptions {
    std::string frames;
    std::string dt;
    // This default goes through ParseSize like a typed value, so width and height are set to 540
    // and 960 without --size.
    std::string size = "540x960";
    // Belongs to the CLI::App, so it can be used only while that object lives; the same holds for
    // the option pointers in paths.
    CLI::Option* sizeOption = nullptr;
    std::string assets;
    std::string dataDir;
    std::string screenshot;
    std::string inputFile;
    std::string recordInput;
    std::string report;
    std::string profile;
    std::string solutions;
    // Options given on the command line, so that an empty value can be told from a missing one.
    std::vector<std::pair<CLI::Option*, std::string*>> paths;
};

// CLI11 keeps references to the fields of o and raw and writes them during parse, so both must
// stay in place until parsing is over.
void AddOptions(CLI::App& cli, Options& o, RawOptions& raw) {
    const auto path = [&](const char* name, std::string& value, const char* help) {
        raw.paths.emplace_back(cli.add_option(name, value, help), &value);
    };
    cli.set_version_flag("--version", std::string(SNIPFALL_VERSION));
    cli.add_flag("--headless", o.Headless,
                 "Run without a window and without real time, as fast as possible");
    cli.add_option("--frames", raw.frames,
                   "Stop after N frames (exit code 0); N from 0 to 1000000000");
    cli.add_option("--dt", raw.dt,
                   "Fixed frame time of headless runs in seconds, from 0.0001 to 1 (default 1/60)");
    cli.add_flag("--fixed-time", o.FixedTime,
                 "Every frame lasts --dt in a window too, so an --input file plays as headless");
    cli.add_option("--scene", o.Scene, "The first scene (default SplashScene)");
    path("--assets", raw.assets,
         "The assets folder, holding scenes/ (default: beside the binary or the source tree)");
    path("--data-dir", raw.dataDir,
         "Where the game keeps its files (default $XDG_DATA_HOME/snipfall)");
    raw.sizeOption = cli.add_option(
        "--size", raw.size,
        "Window or headless screen size in pixels, WxH, each from 64 to 16384 (default: "
        "headless 540x960; a window fitted to the display, or where it was last time)");
    path("--screenshot", raw.screenshot, "Write a PNG of the last frame to FILE when the run ends");
    path("--input", raw.inputFile, "Feed the timed pointer events of a JSON FILE (a replay)");
    path("--record,--record-input", raw.recordInput,
         "Record this run's pointer events to a JSON FILE (an --input file)");
    path("--report", raw.report,
         "Write a JSON summary of the run to FILE when it ends (frames, scenes, level, stage, "
         "figure position, player data)");
    path("--profile", raw.profile,
         "Write the cost of every frame's phases and of each scene change's work to FILE, one "
         "JSON object a line, in microseconds");
    cli.add_flag("--autoplay", o.AutoPlay,
                 "The game plays itself through the levels with the stored solutions");
    path("--solutions", raw.solutions,
         "The folder of level solutions for --autoplay (default <assets>/levels/solutions)");
}

// The first value that CLI11 let through but the game cannot use, as one line; empty when all
// are good. Fills o from raw.
std::string CheckOptions(const RawOptions& raw, Options& o, const fs::path& exePath) {
    for (const auto& [option, value] : raw.paths) {
        // A count above zero with an empty value means the option was typed with nothing in it, as
        // in --report "". An option left out has a count of zero and passes.
        if (option->count() > 0 && value->empty()) {
            return option->get_name() + " needs a path; got an empty one";
        }
    }
    if (!raw.frames.empty()) {
        o.Frames = ParseFrames(raw.frames);
        // Tests whether there is a number, not whether it is zero: --frames 0 is accepted.
        if (!o.Frames) {
            return "--frames must be a whole number of frames from 0 to " +
                   std::to_string(MaxFrames) + "; got " + Quote(raw.frames);
        }
    }
    if (!raw.dt.empty()) {
        const std::optional<float> dt = ParseDt(raw.dt);
        if (!dt) {
            return "--dt must be a frame time in seconds from 0.0001 to 1, e.g. 0.0166667; got " +
                   Quote(raw.dt);
        }
        o.Dt = *dt;
    }
    if (o.Scene.empty()) {
        return "--scene needs the name of a scene, e.g. Level_1; got an empty one";
    }
    if (!ParseSize(raw.size, o.Width, o.Height)) {
        return "--size must be WxH in pixels between 64 and 16384, e.g. 540x960; got " +
               Quote(raw.size);
    }
    // Taken from the count, not from the value, so typing --size 540x960 still counts as a given
    // size.
    o.SizeGiven = raw.sizeOption != nullptr && raw.sizeOption->count() > 0;
    o.Assets = raw.assets.empty() ? DefaultAssetsDir(exePath) : fs::path(raw.assets);
    std::error_code ec;
    // Only a typed folder is checked. The second lookup, in the message, tells an existing folder
    // without scenes/ from a path that is no folder.
    if (!raw.assets.empty() && !fs::is_directory(o.Assets / "scenes", ec)) {
        return "--assets must be the game's assets folder (the one holding scenes/); " +
               Quote(raw.assets) +
               (fs::is_directory(o.Assets, ec) ? " has no scenes/ folder" : " is not a folder");
    }
    o.DataDir = raw.dataDir.empty() ? DefaultDataDir() : fs::path(raw.dataDir);
    o.Screenshot = raw.screenshot;
    o.InputFile = raw.inputFile;
    o.RecordInput = raw.recordInput;
    o.Report = raw.report;
    o.Profile = raw.profile;
    // Needs o.Assets, so it must come after that is settled: with --assets game, the default
    // becomes game/levels/solutions.
    o.Solutions =
        raw.solutions.empty() ? o.Assets / "levels" / "solutions" : fs::path(raw.solutions);
    return {};
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args, const fs::path& exePath) {
    Options o;
    RawOptions raw;
    CLI::App cli{"Snipfall: cut the ropes, land the figure on the tower."};
    AddOptions(cli, o, raw);

    // CLI11's vector overload takes arguments from the back, so it wants them last first:
    // {"--frames", "10"} is passed as {"10", "--frames"}.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    ParseResult result;
    // CLI11 reports help and version by throwing types derived from ParseError, so their handlers
    // must stand before the general one, or --help would end as an error with exit code 2.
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
    if (const std::string error = CheckOptions(raw, o, exePath); !error.empty()) {
        result.ExitCode = 2;
        result.Error = "snipfall: " + error;
        return result;
    }
    result.Parsed = o;
    return result;
}

}  // namespace app
