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
    TimingWindow window{seed, seed};
    // One side at a time: a batch asks the next frames outward; the first loss ends the side
    // (frames beyond a hole do not count, the window is contiguous).
    for (int direction : {-1, +1}) {
        int edge = seed;
        bool open = true;
        while (open) {
            std::vector<int> frames;
            for (int f = edge + direction;
                 frames.size() < static_cast<std::size_t>(batch) && f >= lo && f <= hi;
                 f += direction) {
                frames.push_back(f);
            }
            if (frames.empty()) {
                break;
            }
            const std::vector<bool> won = wins(frames);
            if (won.size() != frames.size()) {
                throw std::logic_error("MeasureWindow: one answer per frame was expected");
            }
            for (std::size_t i = 0; i < frames.size(); ++i) {
                if (!won[i]) {
                    open = false;
                    break;
                }
                edge = frames[i];
            }
        }
        (direction < 0 ? window.First : window.Last) = edge;
    }
    return window;
}

}  // namespace tools::solver
