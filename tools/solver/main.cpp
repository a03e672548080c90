// snipfall-solve: finds, for each level, the fewest cuts that win it and writes them as an input
// file that replays the win from a direct start (assets/levels/solutions/<Level_N>.json, what
// --autoplay plays).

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
#include "engine/input/InputScript.h"
#include "game/gameplay/HintPlan.h"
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
    fs::path Hints;
    int Jobs = 2;
    int MaxCuts = 2;
    int MaxRuns = 1000;
    int Reach = 12;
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

std::string CutList(const std::vector<Cut>& cuts) {
    std::string text;
    for (const Cut& c : cuts) {
        text += (text.empty() ? "" : ", ") + c.Rope + "@" + std::to_string(c.Frame);
    }
    return text.empty() ? "(none)" : text;
}

// The hint's file of a proved level: the winning run's strokes with their windows, frames counted
// from the frame START was pressed in. False (and a line saying why) when it cannot be written.
bool SaveHints(const fs::path& folder, const LevelSolution& s, const RunResult& won) {
    if (won.Strokes.size() != s.Cuts.size()) {
        std::printf("  the winning run made %zu strokes for %zu cuts: no hint file\n",
                    won.Strokes.size(), s.Cuts.size());
        return false;
    }
    game::HintPlan plan;
    plan.Level = s.Level;
    plan.Start = s.PromptFrame;
    for (std::size_t i = 0; i < s.Cuts.size(); ++i) {
        const StrokeRecord& drawn = won.Strokes[i];
        plan.Strokes.push_back({.Frame = s.Cuts[i].Frame - s.PromptFrame,
                                .First = s.Windows[i].First - s.PromptFrame,
                                .Last = s.Windows[i].Last - s.PromptFrame,
                                .Ropes = drawn.Ropes,
                                .From = drawn.From,
                                .To = drawn.To,
                                .Steps = drawn.Steps});
    }
    const fs::path file = folder / (s.Level + ".json");
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << game::HintPlanText(plan);
        if (!out) {
            std::printf("  cannot write the hint file %s\n", temporary.string().c_str());
            return false;
        }
    }
    fs::rename(temporary, file, error);
    if (error) {
        std::printf("  cannot write the hint file %s: %s\n", file.string().c_str(),
                    error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Command c;
    CLI::App cli{"Finds the fewest cuts that win each level and writes them as input files."};
    cli.add_option("--assets", c.Assets, "assets folder (default: the game's)");
    cli.add_option("--out", c.Out,
                   "where to write <LEVEL>.json (default: <assets>/levels/solutions)");
    cli.add_option("--hints", c.Hints,
                   "where to write <LEVEL>.json, the hint's copy of each solution with its timing "
                   "windows and the ropes each stroke cuts (default: <assets>/levels/hints)");
    cli.add_option("--jobs", c.Jobs, "worker processes")->check(CLI::Range(1, 64));
    cli.add_option("--max-cuts", c.MaxCuts, "most cuts tried per level")->check(CLI::Range(1, 4));
    cli.add_option("--size", c.Size, "screen size WxH in pixels");
    cli.add_option("--max-runs", c.MaxRuns, "most runs the search takes per level")
        ->check(CLI::Range(1, 1000000));
    cli.add_option("--reach", c.Reach,
                   "frames a timing window is followed on each side of its cut (a wider window "
                   "is reported as at least that)")
        ->check(CLI::Range(8, 120));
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
    if (c.Hints.empty()) {
        c.Hints = c.Assets / "levels" / "hints";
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
        [&c](const Sweep& sweep) {
            return PlaySweep(SetupFor(c, sweep.Level, DataDirOf(::getpid())), sweep.Jobs);
        },
        !c.Verbose);
    const fs::path ownData = DataDirOf(::getpid());

    SolverSettings settings;
    settings.MaxCuts = c.MaxCuts;
    settings.MaxRuns = c.MaxRuns;
    settings.WindowReach = c.Reach;
    // The whole reach of a window in one batch: its runs then share their first frames.
    settings.WindowBatch = 2 * settings.WindowReach;
    settings.Chunk = 16 * pool.Size();
    // The probe of a level is its run with no cut: it tells where play starts and which ropes
    // hold the figure, and whether the level hangs for a minute untouched.
    settings.ProbeHangs = true;

    // The first batch, every level at once: its probe, and its plan as written, which writes
    // the level's input file when it wins (plan frames count from the frame after the start
    // prompt's press; a level whose prompt turns out to be pressed in another frame plays its
    // plan again).
    // The frame the start prompt is pressed in on every level that loads as it should.
    const int assumedPrompt = RunSetup{}.StartFrame;
    std::vector<LevelJob> first;
    std::vector<std::size_t> probeJob(levels.size());
    std::vector<long> planJob(levels.size(), -1);
    std::vector<std::vector<Cut>> planned(levels.size());
    for (std::size_t n = 0; n < levels.size(); ++n) {
        probeJob[n] = first.size();
        first.push_back({levels[n], {{}, settings.HangFrames}});
        const auto plan = plans.find(levels[n]);
        if (plan != plans.end()) {
            for (Cut cut : plan->second) {
                cut.Frame += assumedPrompt + 1;
                planned[n].push_back(cut);
            }
            planJob[n] = static_cast<long>(first.size());
            first.push_back(
                {levels[n], {planned[n], settings.FramesAfter, c.Out / (levels[n] + ".json"), {}}});
        }
    }
    const std::vector<RunResult> firstResults = pool.Evaluate(first);

    // What is left of a level once it is proved: its file replayed, as the game reads it, and
    // started a few frames late (the full game reaches the prompt at a frame of its own, so the
    // physics steps fall differently against the frames; the late starts show how much of that
    // the solution takes). Replays of every level go in one batch at the end.
    struct Proved {
        std::string Level;
        fs::path File;
        int EndFrame = -1;
        std::size_t FirstReplay = 0;
    };
    std::vector<Proved> proved;
    std::vector<LevelJob> replays;

    int failures = 0;
    for (std::size_t n = 0; n < levels.size(); ++n) {
        const std::string& level = levels[n];
        const RunResult& probe = firstResults[probeJob[n]];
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
                int shared = 0;
                std::string invalid;
                for (const RunResult& r : results) {
                    ++counts[static_cast<int>(r.Outcome)];
                    shared += r.Shared ? 1 : 0;
                    if (r.Outcome == EOutcome::Invalid && invalid.empty()) {
                        invalid = r.Message;
                    }
                }
                std::printf(
                    "  [%s] %zu runs (%d from a shared start) in %.2f s: %d won, %d lost, %d "
                    "open, %d invalid%s%s\n",
                    level.c_str(), jobs.size(), shared, SecondsSince(t), counts[0], counts[1],
                    counts[2], counts[3], invalid.empty() ? "" : "; e.g. ", invalid.c_str());
            }
            return results;
        };
        const bool hasPlan = planJob[n] >= 0;
        const fs::path file = c.Out / (level + ".json");
        // The plan played in the first batch counts only if the prompt was pressed where it
        // was assumed.
        const RunResult* planRun = nullptr;
        if (hasPlan && probe.PromptFrame == assumedPrompt) {
            planRun = &firstResults[static_cast<std::size_t>(planJob[n])];
        } else if (hasPlan) {
            for (Cut& cut : planned[n]) {
                cut.Frame += probe.PromptFrame - assumedPrompt;
            }
        }
        LevelSolution s = hasPlan ? ProvePlan(level, probe, planned[n], settings, evaluate, planRun)
                                  : SolveLevel(level, probe, settings, evaluate);
        if (!s.Error.empty()) {
            std::printf("%s: does not load: %s\n", level.c_str(), s.Error.c_str());
            std::fprintf(stderr, "snipfall-solve: %s does not load: %s\n", level.c_str(),
                         s.Error.c_str());
            ++failures;
            continue;
        }
        std::printf("%s: can be won: %s", level.c_str(), s.Winnable ? "yes" : "no");
        if (s.Winnable) {
            std::printf(hasPlan ? ", cuts: %zu (its plan's)" : ", fewest cuts: %zu", s.Cuts.size());
        }
        std::printf(", hangs 60 s: %s\n", s.Hangs ? "yes" : "NO");
        std::printf("  start prompt pressed at frame %d, play from frame %d\n", s.PromptFrame,
                    s.PlayFrame);
        if (!s.Winnable && hasPlan) {
            std::printf("  its plan does not win: %s at frame %d%s%s (%d runs, %.1f s)\n",
                        std::string(OutcomeName(s.PlanOutcome.Outcome)).c_str(),
                        s.PlanOutcome.EndFrame, s.PlanOutcome.Message.empty() ? "" : ": ",
                        s.PlanOutcome.Message.c_str(), s.Runs, SecondsSince(levelStart));
            ++failures;
            continue;
        }
        if (hasPlan) {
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
            std::printf("  cut %zu: %s at frame %d, window %d..%d = %d frames (%.2f s)%s%s\n",
                        i + 1, s.Cuts[i].Rope.c_str(), s.Cuts[i].Frame, w.First, w.Last, w.Width(),
                        w.Width() * FrameSeconds,
                        w.FirstAtLimit || w.LastAtLimit ? " or wider" : "",
                        w.Width() < FairWindow ? ": TOO NARROW" : "");
            fair = fair && w.Width() >= FairWindow;
        }
        if (hasPlan) {
            std::printf("  the plan with every stroke in the middle of its window: %s: %s\n",
                        level.c_str(), PlanText(s.Cuts, s.PromptFrame + 1).c_str());
        }
        if (!fair) {
            std::printf("  unfair: every cut needs a window of at least %d frames (%.2f s)\n",
                        FairWindow, FairWindow * FrameSeconds);
            ++failures;
        }
        // The winning run of the solution wrote the input file; when the cuts moved from the
        // plan's frames (or there was no plan) it is played again for it.
        RunResult final;
        if (planRun != nullptr && s.Cuts == planned[n]) {
            final = *planRun;
        } else {
            final = pool.Evaluate({{level, {s.Cuts, settings.FramesAfter, file, {}}}}).front();
            ++s.Runs;
        }
        std::printf("  %d runs, %.1f s\n", s.Runs, SecondsSince(levelStart));
        if (final.Outcome != EOutcome::Win) {
            std::printf("  the solution %s did not win when played again (%s %s)\n",
                        CutList(s.Cuts).c_str(), std::string(OutcomeName(final.Outcome)).c_str(),
                        final.Message.c_str());
            ++failures;
            continue;
        }
        if (!SaveHints(c.Hints, s, final)) {
            ++failures;
            continue;
        }
        std::vector<engine::ScriptedPointerEvent> events;
        try {
            events = engine::InputScript::Load(file, c.Width, c.Height).Events();
        } catch (const std::exception& e) {
            std::printf("  the solution file does not read back: %s\n", e.what());
            ++failures;
            continue;
        }
        const int frames = static_cast<int>(events.back().Frame) + settings.FramesAfter + 60;
        proved.push_back({level, file, final.EndFrame, replays.size()});
        replays.push_back({level, {{}, frames, {}, file}});
        for (int shift = 1; shift <= StartShifts; ++shift) {
            std::vector<engine::ScriptedPointerEvent> shifted = events;
            for (auto& e : shifted) {
                e.Frame += shift;
            }
            const fs::path shiftedFile =
                ownData.string() + "-" + level + "-late-" + std::to_string(shift) + ".json";
            SaveSolution(shiftedFile, shifted, {c.Width, c.Height});
            replays.push_back({level, {{}, frames + shift, {}, shiftedFile}});
        }
    }

    const auto replayStart = std::chrono::steady_clock::now();
    const std::vector<RunResult> replayed = pool.Evaluate(replays);
    for (const Proved& p : proved) {
        const RunResult& replay = replayed[p.FirstReplay];
        std::printf("%s: input file %s replayed: %s at frame %d (the level ends at frame %d)",
                    p.Level.c_str(), p.File.string().c_str(),
                    std::string(OutcomeName(replay.Outcome)).c_str(), replay.EndFrame, p.EndFrame);
        int lateWins = 0;
        std::string lateLosses;
        for (int shift = 1; shift <= StartShifts; ++shift) {
            const std::size_t at = p.FirstReplay + static_cast<std::size_t>(shift);
            if (replayed[at].Outcome == EOutcome::Win) {
                ++lateWins;
            } else {
                lateLosses += " +" + std::to_string(shift);
            }
            std::error_code ignored;
            fs::remove(replays[at].Job.Replay, ignored);
        }
        std::printf("; started 1..%d frames late: %d of %d win%s%s\n", StartShifts, lateWins,
                    StartShifts, lateLosses.empty() ? "" : "; not:", lateLosses.c_str());
        if (replay.Outcome != EOutcome::Win || replay.EndFrame != p.EndFrame) {
            ++failures;
        }
    }
    std::printf("replays: %zu runs, %.1f s\n", replays.size(), SecondsSince(replayStart));
    std::error_code ignored;
    fs::remove_all(ownData, ignored);
    for (pid_t pid : pool.Pids()) {
        fs::remove_all(DataDirOf(pid), ignored);
    }
    std::printf("%zu level(s), %d failed, %.1f s\n", levels.size(), failures,
                SecondsSince(started));
    return failures == 0 ? 0 : 1;
}
