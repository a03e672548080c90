#pragma once
// The search for a level's solution: the fewest cuts (ropes, order, frames) that win, found on a
// coarse grid of frames over the swing, then each cut moved to the middle of its timing window.
// Runs are asked of an evaluator in batches, so that they can be played in parallel.

#include <functional>
#include <string>
#include <vector>

#include "tools/solver/LevelRun.h"
#include "tools/solver/TimingWindow.h"

namespace tools::solver {

struct SolverSettings {
    int MaxCuts = 2;
    /// Frames between tries of the first cut; later cuts use twice that.
    int GridStep = 6;
    /// Frames after play starts (after the cut before, for later cuts) over which a cut is tried.
    int SwingFrames = 180;
    /// Frames a run may go on after its last cut before it counts as not ended.
    int FramesAfter = 240;
    /// Frames the level must keep going with no cut at all.
    int HangFrames = 3600;
    /// Whether the probe handed in is itself that run (no cut, HangFrames frames after the
    /// start), so that whether the level hangs is known from it without another run.
    bool ProbeHangs = false;
    /// Farthest a window is followed from its seed on each side, frames: beyond that the cut is
    /// robust enough, and every frame of a window costs a run.
    int WindowReach = 24;
    /// Runs asked at a time while cuts are searched; the search stops after the first chunk
    /// that wins.
    int Chunk = 32;
    /// Runs the search for cuts may take per level; a level not won by then is reported as not
    /// won within the budget.
    int MaxRuns = 1000;
    /// Frames asked at a time while a window is measured; asking the whole reach at once lets
    /// the runs share their first frames (see PlaySweep) at the cost of a few frames past the
    /// window's edge.
    int WindowBatch = 4;
    /// Move events per stroke (the stroke takes StrokeSteps + 2 frames, up included).
    int StrokeSteps = 4;
};

/// Plays the jobs for one level; one result per job, in order.
using Evaluator = std::function<std::vector<RunResult>(const std::vector<RunJob>&)>;

struct LevelSolution {
    std::string Level;
    /// Set when the level did not load or start.
    std::string Error;
    int PromptFrame = -1;
    int PlayFrame = -1;
    /// Whether it stays in play HangFrames frames with no cut.
    bool Hangs = false;
    bool Winnable = false;
    std::vector<Cut> Cuts;
    std::vector<TimingWindow> Windows;
    /// Whether the search stopped at MaxRuns before it had tried every candidate.
    bool BudgetSpent = false;
    /// How the plan ended when ProvePlan's plan did not win.
    RunResult PlanOutcome;
    /// Runs played for this level.
    int Runs = 0;
};

/// Solves the level that probe (a run with no cuts and FramesAfter 0) started.
LevelSolution SolveLevel(const std::string& level, const RunResult& probe,
                         const SolverSettings& settings, const Evaluator& evaluate);

/// Checks a designer's plan (cuts with world strokes, frames of the direct start): that it wins,
/// how wide each cut's window is, and the plan with every cut moved to the middle of its window.
/// planRun, when given, is the plan already played (a run of plan with FramesAfter), so that it
/// is not played again.
LevelSolution ProvePlan(const std::string& level, const RunResult& probe,
                        const std::vector<Cut>& plan, const SolverSettings& settings,
                        const Evaluator& evaluate, const RunResult* planRun = nullptr);

}  // namespace tools::solver
