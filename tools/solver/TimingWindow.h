#pragma once
// How much a cut's timing may slip: the contiguous run of frames around a winning frame that
// still win, and the frames a coarse search tries.

#include <functional>
#include <vector>

namespace tools::solver {

struct TimingWindow {
    int First = 0;
    int Last = -1;
    /// Whether a side ended at the range it was measured in (lo or hi), not at a frame that
    /// loses: the real window may go on past it (the solver clears it where that range is the
    /// real edge, the start of play or a neighbouring cut).
    bool FirstAtLimit = false;
    bool LastAtLimit = false;

    int Width() const { return Last - First + 1; }
    /// The most robust frame: the middle (the earlier one of two middles).
    int Middle() const { return First + (Last - First) / 2; }
};

/// The frames from first to last, every step frames, last included; empty when last < first.
std::vector<int> GridFrames(int first, int last, int step);

/// Scans out from seed, which must win, one frame at a time in each direction, and stops at the
/// first frame that does not win or at lo / hi (the frames the cut may take at all). wins is
/// asked for whole batches (at most batch frames at a time) so that callers can run them in
/// parallel; it answers one bool per frame asked. Both sides are asked in the same batch while
/// both are open.
TimingWindow MeasureWindow(int seed, int lo, int hi,
                           const std::function<std::vector<bool>(const std::vector<int>&)>& wins,
                           int batch = 1);

}  // namespace tools::solver
