#include "tools/solver/TimingWindow.h"

#include <algorithm>
#include <stdexcept>

namespace tools::solver {

std::vector<int> GridFrames(int first, int last, int step) {
    if (step < 1) {
        throw std::invalid_argument("GridFrames: the step must be at least 1");
    }
    std::vector<int> frames;
    for (int f = first; f <= last; f += step) {
        frames.push_back(f);
    }
    if (!frames.empty() && frames.back() != last) {
        frames.push_back(last);
    }
    return frames;
}

TimingWindow MeasureWindow(int seed, int lo, int hi,
                           const std::function<std::vector<bool>(const std::vector<int>&)>& wins,
                           int batch) {
    if (seed < lo || seed > hi) {
        throw std::invalid_argument("MeasureWindow: the seed frame lies outside lo..hi");
    }
    batch = std::max(batch, 1);
    // Both sides at once: each round asks the next frames outward on every side still open (the
    // batch split between them); the first loss ends a side (frames beyond a hole do not count,
    // the window is contiguous).
    int edge[2] = {seed, seed};
    bool open[2] = {seed > lo, seed < hi};
    const int direction[2] = {-1, +1};
    while (open[0] || open[1]) {
        std::vector<int> frames;
        std::size_t count[2] = {0, 0};
        const int sides = (open[0] ? 1 : 0) + (open[1] ? 1 : 0);
        for (int side = 0; side < 2; ++side) {
            if (!open[side]) {
                continue;
            }
            // The lower side takes the odd frame of an odd batch; one frame at least each.
            const int share =
                sides == 1 ? batch : std::max(side == 0 ? (batch + 1) / 2 : batch / 2, 1);
            for (int f = edge[side] + direction[side];
                 count[side] < static_cast<std::size_t>(share) && f >= lo && f <= hi;
                 f += direction[side]) {
                frames.push_back(f);
                ++count[side];
            }
        }
        if (frames.size() > static_cast<std::size_t>(batch)) {
            // A batch of one with both sides open: the upper side waits a round.
            frames.resize(static_cast<std::size_t>(batch));
            count[1] = 0;
        }
        if (frames.empty()) {
            break;
        }
        const std::vector<bool> won = wins(frames);
        if (won.size() != frames.size()) {
            throw std::logic_error("MeasureWindow: one answer per frame was expected");
        }
        std::size_t at = 0;
        for (int side = 0; side < 2; ++side) {
            for (std::size_t i = 0; i < count[side]; ++i, ++at) {
                if (!open[side]) {
                    continue;
                }
                if (!won[at]) {
                    open[side] = false;
                } else {
                    edge[side] = frames[at];
                }
            }
            if (count[side] > 0 && open[side]) {
                const int beyond = edge[side] + direction[side];
                open[side] = beyond >= lo && beyond <= hi;
            }
        }
    }
    return {edge[0], edge[1], edge[0] == lo, edge[1] == hi};
}

}  // namespace tools::solver
