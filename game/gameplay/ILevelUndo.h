#pragma once
// Taking back cuts: the level goes back to the frame before the press of a cutting stroke, as if
// the stroke had never been made. The hint offers it when a run has left the stored solution;
// the HUD's UNDO button and the game-over screen's UNDO LAST CUT use it for the last stroke.

namespace game {

class ILevelUndo {
public:
    virtual ~ILevelUndo() = default;

    /// Strokes that cut at least one rope since START in the level being played, that an undo
    /// can take back now (0 outside play or while an undo is under way).
    virtual int UndoableStrokes() const = 0;
    /// Takes back the last count cutting strokes (1 <= count <= UndoableStrokes()): the level is
    /// rebuilt and played again without drawing, sound, analytics or saves to the frame before
    /// the earliest one's press, and play goes on from there in stage Play with the pointer
    /// released. The work may be spread over frames; returns false (and does nothing) when count
    /// is out of range.
    virtual bool Undo(int count = 1) = 0;
    /// Whether an undo asked for is still being played back.
    virtual bool UndoInProgress() const = 0;
};

}  // namespace game
