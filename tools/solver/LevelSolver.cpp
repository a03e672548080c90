#include "tools/solver/LevelSolver.h"

#include <algorithm>
#include <functional>

namespace tools::solver {

namespace {

struct Tried {
    std::vector<Cut> Cuts;
    RunResult Result;
};

// Whether a cut of cuts already took one of the ropes name names.
bool Uses(const std::vector<Cut>& cuts, const std::string& name) {
    for (const std::string& rope : RopesOf(name)) {
        for (const Cut& c : cuts) {
            const std::vector<std::string> taken = RopesOf(c.Rope);
            if (std::find(taken.begin(), taken.end(), rope) != taken.end()) {
                return true;
            }
        }
    }
    return false;
}

// What one stroke may cut: each rope alone, then each two of them together (ropes that hold the
// figure side by side are often meant to go at once).
std::vector<std::string> StrokeTargets(const std::vector<std::string>& ropes) {
    std::vector<std::string> targets = ropes;
    for (std::size_t i = 0; i < ropes.size(); ++i) {
        for (std::size_t j = i + 1; j < ropes.size(); ++j) {
            targets.push_back(ropes[i] + "+" + ropes[j]);
        }
    }
    return targets;
}

// How many of the tries that differ from t in one cut's frame by one grid step also win: the
// seed with most winning neighbours sits deepest inside its windows.
int WinningNeighbours(const Tried& t, const std::vector<Tried>& wins) {
    int count = 0;
    for (const Tried& other : wins) {
        if (other.Cuts.size() != t.Cuts.size()) {
            continue;
        }
        int differing = 0;
        bool sameRopes = true;
        for (std::size_t i = 0; i < t.Cuts.size(); ++i) {
            sameRopes = sameRopes && other.Cuts[i].Rope == t.Cuts[i].Rope;
            differing += other.Cuts[i].Frame != t.Cuts[i].Frame ? 1 : 0;
        }
        count += sameRopes && differing == 1 ? 1 : 0;
    }
    return count;
}

}  // namespace

namespace {

// Frames a plan's strokes may be moved by when the plan as written does not win.
constexpr int PlanSlack = 48;

// Each cut to the middle of its window with the others held. Moving a cut can change the
// windows of the others, so theirs are measured again, until none is stale; the windows
// reported are then all measured with the final frames.
void CentreWindows(const std::vector<Cut>& seeds, const RunResult& probe,
                   const SolverSettings& settings,
                   const std::function<std::vector<RunResult>(const std::vector<RunJob>&)>& run,
                   LevelSolution& solution) {
    int gap = settings.StrokeSteps + 2;
    for (const Cut& c : seeds) {
        if (c.Stroke) {
            gap = std::max(gap, c.Stroke->Steps + 2);
        }
    }
    std::vector<Cut> cuts = seeds;
    std::vector<TimingWindow> windows(cuts.size());
    const int far = probe.PlayFrame + static_cast<int>(cuts.size()) * settings.SwingFrames +
                    settings.FramesAfter;
    // Each cut to the middle of its window with the others held. Moving a cut can change the
    // windows of the others, so theirs are measured again, until none is stale; the windows
    // reported are then all measured with the final frames.
    std::vector<bool> stale(cuts.size(), true);
    for (int pass = 0; pass < 4 && std::find(stale.begin(), stale.end(), true) != stale.end();
         ++pass) {
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            if (!stale[i]) {
                continue;
            }
            // The reach on each side; where the frames the cut may take end closer on one
            // side, the other side gets what is left over, so that a cut near the start of
            // play still has its whole reach measured and moves into the middle of it.
            const int first = i == 0 ? probe.PlayFrame : cuts[i - 1].Frame + gap;
            const int last = i + 1 == cuts.size() ? far : cuts[i + 1].Frame - gap;
            const int reach = settings.WindowReach;
            const int below = std::min(reach, cuts[i].Frame - first);
            const int above = std::min(reach, last - cuts[i].Frame);
            const int lo = std::max(first, cuts[i].Frame - reach - (reach - above));
            const int hi = std::min(last, cuts[i].Frame + reach + (reach - below));
            auto winsAt = [&](const std::vector<int>& frames) {
                std::vector<RunJob> jobs;
                for (int f : frames) {
                    std::vector<Cut> changed = cuts;
                    changed[i].Frame = f;
                    jobs.push_back({changed, settings.FramesAfter});
                }
                std::vector<bool> won;
                for (const RunResult& r : run(jobs)) {
                    won.push_back(r.Outcome == EOutcome::Win);
                }
                return won;
            };
            windows[i] = MeasureWindow(cuts[i].Frame, lo, hi, winsAt, settings.WindowBatch);
            // A side that ran to the start of play or to a neighbour's stroke is the real edge:
            // only the reach leaves a window possibly wider than measured.
            windows[i].FirstAtLimit = windows[i].FirstAtLimit && lo > first;
            windows[i].LastAtLimit = windows[i].LastAtLimit && hi < last;
            stale[i] = false;
            if (windows[i].Middle() != cuts[i].Frame) {
                cuts[i].Frame = windows[i].Middle();
                for (std::size_t j = 0; j < cuts.size(); ++j) {
                    stale[j] = stale[j] || j != i;
                }
            }
        }
    }
    solution.Winnable = true;
    solution.Cuts = cuts;
    solution.Windows = windows;
}

// A solution that knows what the probe found: where play starts, or why the level did not.
LevelSolution Started(const std::string& level, const RunResult& probe) {
    LevelSolution solution;
    solution.Level = level;
    solution.PromptFrame = probe.PromptFrame;
    solution.PlayFrame = probe.PlayFrame;
    if (probe.Outcome == EOutcome::Error) {
        solution.Error = probe.Message.empty() ? level + " did not start" : probe.Message;
    }
    return solution;
}

}  // namespace

LevelSolution SolveLevel(const std::string& level, const RunResult& probe,
                         const SolverSettings& settings, const Evaluator& evaluate) {
    LevelSolution solution = Started(level, probe);
    if (!solution.Error.empty()) {
        return solution;
    }
    const int gap = settings.StrokeSteps + 2;
    auto run = [&](const std::vector<RunJob>& jobs) {
        solution.Runs += static_cast<int>(jobs.size());
        return evaluate(jobs);
    };

    // Depth by depth: every prefix that is still in play (or ends late enough to take another
    // cut) is extended by each rope it has not cut, over a grid of frames before its end.
    std::vector<Tried> prefixes{{{}, probe}};
    std::vector<Tried> wins;
    bool hangChecked = settings.ProbeHangs;
    if (settings.ProbeHangs) {
        solution.Hangs = probe.Outcome == EOutcome::Open;
    }
    for (int depth = 1;
         depth <= settings.MaxCuts && wins.empty() && !prefixes.empty() && !solution.BudgetSpent;
         ++depth) {
        const int step = depth == 1 ? settings.GridStep : settings.GridStep * 2;
        std::vector<Tried> tries;
        for (const Tried& prefix : prefixes) {
            const int first =
                prefix.Cuts.empty() ? probe.PlayFrame : prefix.Cuts.back().Frame + gap;
            int last = first + settings.SwingFrames;
            if (!prefix.Cuts.empty() && prefix.Result.EndFrame >= 0) {
                last = std::min(last, prefix.Result.EndFrame - 1);
            }
            // The first cut can only be of a rope that holds the figure; later ones may be of
            // a free rope that has hooked it since.
            const auto ropes = StrokeTargets(depth == 1 ? probe.Connected : probe.Ropes);
            for (const std::string& rope : ropes) {
                if (Uses(prefix.Cuts, rope)) {
                    continue;
                }
                for (int frame : GridFrames(first, last, step)) {
                    Tried t{prefix.Cuts, {}};
                    t.Cuts.push_back({rope, frame});
                    tries.push_back(std::move(t));
                }
            }
        }
        // Earliest cuts first, in chunks: once a chunk holds a win the fewest cuts are known and
        // the rest of this depth is not played. The long run with no cut goes in the first
        // chunk, beside the short ones, so that it does not end a batch alone.
        std::stable_sort(tries.begin(), tries.end(), [](const Tried& a, const Tried& b) {
            for (std::size_t i = 0; i < a.Cuts.size() && i < b.Cuts.size(); ++i) {
                if (a.Cuts[i].Frame != b.Cuts[i].Frame) {
                    return a.Cuts[i].Frame < b.Cuts[i].Frame;
                }
            }
            return false;
        });
        prefixes.clear();
        const std::size_t chunk = static_cast<std::size_t>(std::max(settings.Chunk, 1));
        for (std::size_t start = 0; start < tries.size() && wins.empty(); start += chunk) {
            if (solution.Runs >= settings.MaxRuns) {
                solution.BudgetSpent = true;
                break;
            }
            const std::size_t end = std::min(tries.size(), start + chunk);
            std::vector<RunJob> jobs;
            const std::size_t offset = hangChecked ? 0 : 1;
            if (!hangChecked) {
                jobs.push_back({{}, settings.HangFrames});
            }
            for (std::size_t i = start; i < end; ++i) {
                jobs.push_back({tries[i].Cuts, settings.FramesAfter});
            }
            const std::vector<RunResult> results = run(jobs);
            if (!hangChecked) {
                solution.Hangs = results.front().Outcome == EOutcome::Open;
                hangChecked = true;
            }
            for (std::size_t i = start; i < end; ++i) {
                tries[i].Result = results[i - start + offset];
                const EOutcome o = tries[i].Result.Outcome;
                if (o == EOutcome::Win) {
                    wins.push_back(tries[i]);
                } else if (o == EOutcome::Open ||
                           (o == EOutcome::Lose &&
                            tries[i].Result.EndFrame > tries[i].Cuts.back().Frame + 2 * gap)) {
                    prefixes.push_back(tries[i]);
                }
            }
        }
    }
    if (!hangChecked) {
        solution.Hangs = run({{{}, settings.HangFrames}}).front().Outcome == EOutcome::Open;
    }
    if (wins.empty()) {
        return solution;
    }

    const Tried* seed = &wins.front();
    int best = -1;
    for (const Tried& t : wins) {
        const int score = WinningNeighbours(t, wins);
        if (score > best) {
            best = score;
            seed = &t;
        }
    }
    CentreWindows(seed->Cuts, probe, settings, run, solution);
    return solution;
}

LevelSolution ProvePlan(const std::string& level, const RunResult& probe,
                        const std::vector<Cut>& plan, const SolverSettings& settings,
                        const Evaluator& evaluate, const RunResult* planRun) {
    LevelSolution solution = Started(level, probe);
    if (!solution.Error.empty()) {
        return solution;
    }
    auto run = [&](const std::vector<RunJob>& jobs) {
        solution.Runs += static_cast<int>(jobs.size());
        return evaluate(jobs);
    };
    // One batch: the plan as written (unless already played) and the run with no cut (unless
    // the probe was that run).
    std::vector<RunJob> firstJobs;
    if (planRun == nullptr) {
        firstJobs.push_back({plan, settings.FramesAfter});
    }
    if (!settings.ProbeHangs) {
        firstJobs.push_back({{}, settings.HangFrames});
    }
    const std::vector<RunResult> first =
        firstJobs.empty() ? std::vector<RunResult>{} : run(firstJobs);
    const RunResult planned = planRun != nullptr ? *planRun : first.front();
    solution.Hangs = (settings.ProbeHangs ? probe : first.back()).Outcome == EOutcome::Open;
    std::vector<Cut> seed = plan;
    if (planned.Outcome != EOutcome::Win) {
        solution.PlanOutcome = planned;
        // A plan made against another start (the figure still settling, say) may be a little
        // early or late: each stroke, with those after it, is tried a little earlier and later.
        std::vector<RunJob> jobs;
        std::vector<std::vector<Cut>> variants;
        for (std::size_t from = 0; from < plan.size(); ++from) {
            for (int d = -PlanSlack; d <= PlanSlack; d += settings.GridStep / 2) {
                std::vector<Cut> moved = plan;
                for (std::size_t i = from; i < moved.size(); ++i) {
                    moved[i].Frame += d;
                }
                if (d == 0 || moved.front().Frame < probe.PlayFrame ||
                    (from > 0 && moved[from].Frame < moved[from - 1].Frame + 6)) {
                    continue;
                }
                variants.push_back(moved);
                jobs.push_back({moved, settings.FramesAfter});
            }
        }
        const std::vector<RunResult> results = run(jobs);
        bool found = false;
        for (std::size_t i = 0; i < results.size() && !found; ++i) {
            if (results[i].Outcome == EOutcome::Win) {
                seed = variants[i];
                found = true;
            }
        }
        if (!found) {
            return solution;
        }
    }
    CentreWindows(seed, probe, settings, run, solution);
    return solution;
}

}  // namespace tools::solver
