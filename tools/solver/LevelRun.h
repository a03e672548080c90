#pragma once
// One play of a level from a direct start, headless and in-process: the start prompt is pressed
// as soon as it can be, then each cut is a finger stroke across its rope at its frame, and the
// run goes on until the level ends or a frame limit. The pointer events it fed are kept, so a
// winning run can be written as an input file that replays it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/input/InputScript.h"
#include "tools/solver/StrokePlanner.h"

namespace tools::solver {

/// A finger stroke given in world units on the cutting plane (a level designer's plan): down at
/// (X1, Y1), Steps moves to (X2, Y2), one a frame, then up.
struct WorldStroke {
    float X1 = 0.0f;
    float Y1 = 0.0f;
    float X2 = 0.0f;
    float Y2 = 0.0f;
    int Steps = 4;

    bool operator==(const WorldStroke&) const = default;
};

/// A rope (its object's name in the level) cut by a stroke whose finger goes down in Frame; two
/// ropes named "A+B" are cut by one stroke across both. With Stroke set, the finger draws that
/// stroke instead, whatever it cuts (Rope then only names the stroke in reports).
struct Cut {
    std::string Rope;
    int Frame = 0;
    std::optional<WorldStroke> Stroke;

    bool operator==(const Cut&) const = default;
};

enum class EOutcome {
    Win,      // the stage became Complete
    Lose,     // the stage became Lose
    Open,     // neither within the frames allowed
    Invalid,  // a cut could not be made as asked (rope gone, no clear stroke, other ropes cut)
    Error,    // the level did not load or start
};

/// The ropes a cut's name names: "A+B" is A and B.
std::vector<std::string> RopesOf(const std::string& name);

std::string_view OutcomeName(EOutcome outcome);
EOutcome OutcomeFromName(std::string_view name);

struct RunSetup {
    std::filesystem::path Assets;
    std::string Level;
    int Width = 540;
    int Height = 960;
    /// Wiped before every run, so that stored progress never carries from one run to the next.
    std::filesystem::path DataDir;
    StrokeShape Shape;
    /// The first frame in which the start prompt may be pressed: the frame of its scene in
    /// which the full game first shows the prompt after the scene change (the autoplayer taps
    /// there too), so that the figure has hung and swayed as long as it has there.
    int StartFrame = 76;
};

struct RunJob {
    std::vector<Cut> Cuts;
    /// Frames the run may go on after the last cut's stroke (after the start, with no cuts).
    int FramesAfter = 420;
    /// When set and the run wins, the events it fed are written there as an input file.
    std::filesystem::path SaveWin;
    /// When set, the job is no play of cuts but a replay of this input file from a direct start
    /// for FramesAfter frames (Cuts are ignored).
    std::filesystem::path Replay;
};

/// What one stroke of a run drew and cut: its finger path on the cutting plane, world units, and
/// the ropes that went while it was drawn.
struct StrokeRecord {
    engine::Vector3 From;
    engine::Vector3 To;
    int Steps = 0;
    std::vector<std::string> Ropes;

    bool operator==(const StrokeRecord&) const = default;
};

struct RunResult {
    EOutcome Outcome = EOutcome::Error;
    /// The frame in which the level ended; -1 when it did not.
    int EndFrame = -1;
    /// Cuts made before the run stopped.
    int CutsMade = 0;
    /// The frame the start prompt was pressed in, and the first frame in which a cut counts.
    int PromptFrame = -1;
    int PlayFrame = -1;
    /// Every rope of the level at PlayFrame, and those of them holding the figure.
    std::vector<std::string> Ropes;
    std::vector<std::string> Connected;
    /// Every stroke made, in order (what the hint of a winning run shows).
    std::vector<StrokeRecord> Strokes;
    /// Why the run is Invalid or an Error.
    std::string Message;
    /// Whether it was played on from a copy of a game that had played the frames it shares with
    /// other runs (see PlaySweep), not from a fresh start.
    bool Shared = false;
    /// What was fed, frame numbers of the direct start; not carried between processes.
    std::vector<engine::ScriptedPointerEvent> Events;
};

/// Plays setup.Level once with job's cuts (in frame order); never throws for the level's faults
/// (they come back as Error with the message).
RunResult PlayLevel(const RunSetup& setup, const RunJob& job);

/// Plays each job as PlayLevel does, in a result of its own (in the order of jobs), sharing the
/// frames the jobs have in common: one game plays the cuts that all jobs share and then walks on
/// frame by frame; where a job's own cuts begin, the process forks and the copy plays the job on
/// while the original waits and then walks on to the next job. Where the game cannot be forked
/// (a background thread runs), that job is played on in place and the walk starts again.
std::vector<RunResult> PlaySweep(const RunSetup& setup, const std::vector<RunJob>& jobs);

/// Replays an input file from a direct start for at most frames frames and says how it ended
/// (Win, Lose or Open; Error with the message when it failed) and in which frame.
RunResult ReplayInputFile(const RunSetup& setup, const std::filesystem::path& input, int frames);

}  // namespace tools::solver
