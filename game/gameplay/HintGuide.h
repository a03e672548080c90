#pragma once
// What the hint says at a moment of play: the next stroke of the stored solution while the run
// still follows it, or how to get back to where it did. A run follows the solution while its
// cutting strokes, in order, cut the solution's strokes' ropes, each pressed inside its stroke's
// timing window, and the next stroke's window has not closed yet. A player who lets the window
// of the next stroke go by is off the solution as much as one who cut the wrong rope: the swing
// the solution needs is gone, so the hint goes back instead of showing a stroke that loses.

#include <string>
#include <vector>

#include "game/gameplay/HintPlan.h"

namespace game {

/// A stroke of the run that cut at least one rope: the frame its press came in (counted as the
/// plan's frames are, from START's frame) and the ropes it cut.
struct MadeStroke {
    int PressFrame = 0;
    std::vector<std::string> Ropes;

    bool operator==(const MadeStroke&) const = default;
};

enum class EHintAdvice {
    Show,     // draw plan stroke Stroke now or when its moment comes
    Undo,     // take back UndoCount strokes, then show plan stroke Stroke
    Restart,  // no undo gets back onto the solution: play the level again from START
    Done,     // every stroke of the solution is made
};

struct HintAdvice {
    EHintAdvice Kind = EHintAdvice::Show;
    /// The plan stroke shown next (after the undo for Undo; 0 for Restart).
    int Stroke = 0;
    int UndoCount = 0;

    bool operator==(const HintAdvice&) const = default;
};

/// How many of made follow the plan from its start (same ropes, press inside the window).
int FollowedStrokes(const HintPlan& plan, const std::vector<MadeStroke>& made);

/// The advice at frame now (frames from START's frame) for a run that made these strokes.
/// undoable: strokes an undo can take back now (0 without undo). An undo goes back to the frame
/// before the press of the earliest stroke it takes back, so it is offered only where that frame
/// still lies inside the window of the stroke to be shown there.
HintAdvice Advise(const HintPlan& plan, const std::vector<MadeStroke>& made, int now, int undoable);

enum class EHintCue {
    Ahead,    // the ghost rests at the stroke's start, faint: its moment is a while off
    Ready,    // the moment is near: a countdown (narrow window) or a pulse (wide)
    Drawing,  // the ghost finger draws the stroke, Step of Steps
    Again,    // the moment passed inside the window: the ghost draws it again and again, now
};

struct HintCueState {
    EHintCue Cue = EHintCue::Ahead;
    /// Ready on a narrow window: 3, 2, 1 (0 otherwise).
    int Count = 0;
    /// Drawing and Again: the ghost's step along the stroke, 0 (the press) to Steps; Steps + 1
    /// is the frame the finger lifts.
    int Step = 0;
    /// Ready: how far through the pulse or the count's second, 0..1.
    float Pulse = 0.0f;

    bool operator==(const HintCueState&) const = default;
};

struct HintCue {
    /// Frames before the moment that the countdown or the pulse starts.
    static constexpr int ReadyFrames = 45;
    /// Frames each number of the countdown shows (3, 2, 1 over ReadyFrames).
    static constexpr int CountFrames = 15;

    /// The ghost's state at frame now for stroke: its moment is stroke.Frame (the press).
    static HintCueState At(const HintStroke& stroke, int now);
};

}  // namespace game
