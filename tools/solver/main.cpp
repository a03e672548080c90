// snipfall-solve: finds, for each level, the fewest cuts that win it and writes them as an input
// file that replays the win from a direct start (assets/levels/solutions/<Level_N>.json, what
// --autoplay plays).

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/Options.h"
#include "tools/solver/LevelRun.h"
#include "tools/solver/LevelSolver.h"
#include "tools/solver/Plans.h"
#include "tools/solver/SolutionFile.h"
#include "tools/solver/WorkerPool.h"

namespace {

namespace fs = std::filesystem;
using namespace tools::solver;

constexpr int LevelCount = 15;
constexpr double FrameSeconds = 1.0 / 60.0;
// Start delays tried on a solution, frames (six frames hold every phase of the 0.02 s physics
// step against 1/60 s frames).
constexpr int StartShifts = 6;
// The narrowest timing window a player can be asked to hit: a quarter of a second.
constexpr int FairWindow = 15;

struct Command {
    fs::path Assets;
    fs::path Out;
    int Jobs = 2;
    int MaxCuts = 2;
    int MaxRuns = 1000;
    std::string Size = "540x960";
    int Width = 540;
    int Height = 960;
    bool Verbose = false;
    fs::path Plans;
    bool Search = false;
    std::vector<std::string> Levels;
};

fs::path DataDirOf(pid_t pid) {
    return fs::temp_directory_path() / ("snipfall-solve-" + std::to_string(pid));
}

RunSetup SetupFor(const Command& c, const std::string& level, const fs::path& data) {
    RunSetup s;
    s.Assets = c.Assets;
    s.Level = level;
    s.Width = c.Width;
    s.Height = c.Height;
    s.DataDir = data;
    return s;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// While it lives, the game's log in this process (standard output and error) goes nowhere; the
// report printed around it stays readable.
class QuietOutput {
public:
    explicit QuietOutput(bool quiet) {
        if (!quiet) {
            return;
        }
        std::fflush(nullptr);
        _out = ::dup(STDOUT_FILENO);
        _err = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~QuietOutput() {
        if (_out < 0) {
            return;
        }
        std::fflush(nullptr);
        ::dup2(_out, STDOUT_FILENO);
        ::dup2(_err, STDERR_FILENO);
        ::close(_out);
        ::close(_err);
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    int _out = -1;
    int _err = -1;
};

std::string CutList(const std::vector<Cut>& cuts) {
    std::string text;
    for (const Cut& c : cuts) {
        text += (text.empty() ? "" : ", ") + c.Rope + "@" + std::to_string(c.Frame);
    }
    return text.empty() ? "(none)" : text;
}

}  // namespace

int main(int argc, char** argv) {
    Command c;
    CLI::App cli{"Finds the fewest cuts that win each level and writes them as input files."};
    cli.add_option("--assets", c.Assets, "assets folder (default: the game's)");
    cli.add_option("--out", c.Out,
                   "where to write <LEVEL>.json (default: <assets>/levels/solutions)");
    cli.add_option("--jobs", c.Jobs, "worker processes")->check(CLI::Range(1, 64));
    cli.add_option("--max-cuts", c.MaxCuts, "most cuts tried per level")->check(CLI::Range(1, 4));
    cli.add_option("--size", c.Size, "screen size WxH in pixels");
    cli.add_option("--max-runs", c.MaxRuns, "most runs the search takes per level")
        ->check(CLI::Range(1, 1000000));
    cli.add_flag("--verbose", c.Verbose, "print the search's progress and the game's log");
    cli.add_option("--plans", c.Plans,
                   "the designers' plans to prove (default: <assets>/levels/plans.txt if there)");
    cli.add_flag("--search", c.Search, "search every level, even one that has a plan");
    cli.add_option("LEVEL", c.Levels, "scene names like Level_3, or all")->required();
    CLI11_PARSE(cli, argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    if (std::sscanf(c.Size.c_str(), "%dx%d", &c.Width, &c.Height) != 2 || c.Width <= 0 ||
        c.Height <= 0) {
        std::fprintf(stderr, "snipfall-solve: --size wants WxH, like 540x960; got %s\n",
                     c.Size.c_str());
        return 2;
    }
    if (c.Assets.empty()) {
        c.Assets = app::DefaultAssetsDir(fs::absolute(argv[0]));
    }
    if (c.Out.empty()) {
        c.Out = c.Assets / "levels" / "solutions";
    }
    if (c.Plans.empty() && fs::exists(c.Assets / "levels" / "plans.txt")) {
        c.Plans = c.Assets / "levels" / "plans.txt";
    }
    std::map<std::string, std::vector<Cut>> plans;
    if (!c.Plans.empty() && !c.Search) {
        try {
            plans = ReadPlans(c.Plans);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "snipfall-solve: %s\n", e.what());
            return 2;
        }
    }
    std::vector<std::string> levels;
    for (const std::string& name : c.Levels) {
        if (name == "all") {
            for (int n = 1; n <= LevelCount; ++n) {
                const std::string level = "Level_" + std::to_string(n);
                if (fs::exists(c.Assets / "scenes" / (level + ".json"))) {
                    levels.push_back(level);
                }
            }
        } else {
            levels.push_back(name);
        }
    }

    const auto started = std::chrono::steady_clock::now();
    // Forked now, before this process makes any GameHost.
    WorkerPool pool(
        c.Jobs,
        [&c](const LevelJob& job) {
            return PlayLevel(SetupFor(c, job.Level, DataDirOf(::getpid())), job.Job);
        },
        !c.Verbose);
    const fs::path ownData = DataDirOf(::getpid());

    SolverSettings settings;
    settings.MaxCuts = c.MaxCuts;
    settings.MaxRuns = c.MaxRuns;
    settings.WindowBatch = 2 * pool.Size();
    settings.Chunk = 16 * pool.Size();

    std::vector<LevelJob> probes;
    for (const std::string& level : levels) {
        probes.push_back({level, {{}, 0}});
    }
    const std::vector<RunResult> probed = pool.Evaluate(probes);

    int failures = 0;
    for (std::size_t n = 0; n < levels.size(); ++n) {
        const std::string& level = levels[n];
        const auto levelStart = std::chrono::steady_clock::now();
        auto evaluate = [&](const std::vector<RunJob>& jobs) {
            std::vector<LevelJob> batch;
            for (const RunJob& job : jobs) {
                batch.push_back({level, job});
            }
            const auto t = std::chrono::steady_clock::now();
            std::vector<RunResult> results = pool.Evaluate(batch);
            if (c.Verbose) {
                int counts[5] = {};
                std::string invalid;
                for (const RunResult& r : results) {
                    ++counts[static_cast<int>(r.Outcome)];
                    if (r.Outcome == EOutcome::Invalid && invalid.empty()) {
                        invalid = r.Message;
                    }
                }
                std::printf("  [%s] %zu runs in %.2f s: %d won, %d lost, %d open, %d invalid%s%s\n",
                            level.c_str(), jobs.size(), SecondsSince(t), counts[0], counts[1],
                            counts[2], counts[3], invalid.empty() ? "" : "; e.g. ",
                            invalid.c_str());
            }
            return results;
        };
        const auto plan = plans.find(level);
        std::vector<Cut> planned;
        if (plan != plans.end()) {
            // Plan frames count from the frame after the start prompt was pressed.
            for (Cut cut : plan->second) {
                cut.Frame += probed[n].PromptFrame + 1;
                planned.push_back(cut);
            }
        }
        const LevelSolution s = plan != plans.end()
                                    ? ProvePlan(level, probed[n], planned, settings, evaluate)
                                    : SolveLevel(level, probed[n], settings, evaluate);
        if (!s.Error.empty()) {
            std::printf("%s: does not load: %s\n", level.c_str(), s.Error.c_str());
            std::fprintf(stderr, "snipfall-solve: %s does not load: %s\n", level.c_str(),
                         s.Error.c_str());
            ++failures;
            continue;
        }
        std::printf("%s: can be won: %s", level.c_str(), s.Winnable ? "yes" : "no");
        if (s.Winnable) {
            std::printf(plan != plans.end() ? ", cuts: %zu (its plan's)" : ", fewest cuts: %zu",
                        s.Cuts.size());
        }
        std::printf(", hangs 60 s: %s\n", s.Hangs ? "yes" : "NO");
        std::printf("  start prompt pressed at frame %d, play from frame %d\n", s.PromptFrame,
                    s.PlayFrame);
        if (!s.Winnable && plan != plans.end()) {
            std::printf("  its plan does not win: %s at frame %d%s%s (%d runs, %.1f s)\n",
                        std::string(OutcomeName(s.PlanOutcome.Outcome)).c_str(),
                        s.PlanOutcome.EndFrame, s.PlanOutcome.Message.empty() ? "" : ": ",
                        s.PlanOutcome.Message.c_str(), s.Runs, SecondsSince(levelStart));
            ++failures;
            continue;
        }
        if (plan != plans.end()) {
            std::printf("  proved from its plan in %s\n", c.Plans.string().c_str());
        }
        if (!s.Winnable) {
            std::printf("  no win with up to %d cuts%s (%d runs, %.1f s)\n", c.MaxCuts,
                        s.BudgetSpent ? " within the search budget" : "", s.Runs,
                        SecondsSince(levelStart));
            ++failures;
            continue;
        }
        bool fair = true;
        for (std::size_t i = 0; i < s.Cuts.size(); ++i) {
            const TimingWindow& w = s.Windows[i];
            std::printf("  cut %zu: %s at frame %d, window %d..%d = %d frames (%.2f s)%s\n", i + 1,
                        s.Cuts[i].Rope.c_str(), s.Cuts[i].Frame, w.First, w.Last, w.Width(),
                        w.Width() * FrameSeconds, w.Width() < FairWindow ? ": TOO NARROW" : "");
            fair = fair && w.Width() >= FairWindow;
        }
        if (!fair) {
            std::printf("  unfair: every cut needs a window of at least %d frames (%.2f s)\n",
                        FairWindow, FairWindow * FrameSeconds);
            ++failures;
        }
        // The solution played once more here, for its events, then replayed from the file as
        // the game reads it.
        const RunSetup setup = SetupFor(c, level, ownData);
        RunResult final;
        {
            QuietOutput quiet(!c.Verbose);
            final = PlayLevel(setup, {s.Cuts, settings.FramesAfter});
        }
        if (final.Outcome != EOutcome::Win) {
            std::printf("  the solution %s did not win when played again (%s %s)\n",
                        CutList(s.Cuts).c_str(), std::string(OutcomeName(final.Outcome)).c_str(),
                        final.Message.c_str());
            ++failures;
            continue;
        }
        const fs::path file = c.Out / (level + ".json");
        try {
            SaveSolution(file, final.Events);
        } catch (const std::exception& e) {
            std::printf("  %s\n", e.what());
            ++failures;
            continue;
        }
        const int frames = static_cast<int>(final.Events.back().Frame) + settings.FramesAfter + 60;
        RunResult replay;
        {
            QuietOutput quiet(!c.Verbose);
            replay = ReplayInputFile(setup, file, frames);
        }
        std::printf("  input file: %s (replayed: %s at frame %d; the level ends at frame %d)\n",
                    file.string().c_str(), std::string(OutcomeName(replay.Outcome)).c_str(),
                    replay.EndFrame, final.EndFrame);
        // The full game reaches the prompt at a frame of its own, so the physics steps fall
        // differently against the frames: the same file, started a few frames later, shows
        // how much of that the solution takes.
        int shiftedWins = 0;
        std::string shiftedLosses;
        for (int shift = 1; shift <= StartShifts; ++shift) {
            std::vector<engine::ScriptedPointerEvent> shifted = final.Events;
            for (auto& e : shifted) {
                e.Frame += shift;
            }
            const fs::path shiftedFile = ownData.string() + "-shifted.json";
            SaveSolution(shiftedFile, shifted);
            QuietOutput quiet(!c.Verbose);
            if (ReplayInputFile(setup, shiftedFile, frames + shift).Outcome == EOutcome::Win) {
                ++shiftedWins;
            } else {
                shiftedLosses += " +" + std::to_string(shift);
            }
            fs::remove(shiftedFile);
        }
        std::printf("  started 1..%d frames late: %d of %d win%s%s\n", StartShifts, shiftedWins,
                    StartShifts, shiftedLosses.empty() ? "" : "; not:", shiftedLosses.c_str());
        std::printf("  %d runs, %.1f s\n", s.Runs, SecondsSince(levelStart));
        if (replay.Outcome != EOutcome::Win) {
            ++failures;
        }
    }
    std::error_code ignored;
    fs::remove_all(ownData, ignored);
    for (pid_t pid : pool.Pids()) {
        fs::remove_all(DataDirOf(pid), ignored);
    }
    std::printf("%zu level(s), %d failed, %.1f s\n", levels.size(), failures,
                SecondsSince(started));
    return failures == 0 ? 0 : 1;
}
