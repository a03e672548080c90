// Timing windows measured over a made-up outcome: which frames win is given by a set.

#include "tools/solver/TimingWindow.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tools::solver {
namespace {

// Runs MeasureWindow against a callback that looks frames up in a set, so no game is played, and
// compares GridFrames with written-out lists. Each window case gives the winning frames, a winning
// seed, the allowed range, a batch size and the expected window. The callback also checks every
// request it receives, so a search that finds the right window still fails if it asks for too many
// frames at once or for one outside the range.
struct WindowCase {
    std::string Name;
    std::set<int> Winning;
    int Seed;
    int Lo;
    int Hi;
    int Batch;
    int First;
    int Last;
};

class Windows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(Windows, IsTheContiguousWinningRunAroundTheSeed) {
    const WindowCase& c = GetParam();
    std::vector<int> asked;
    auto wins = [&](const std::vector<int>& frames) {
        // A batch size below 1 is held to one frame per request.
        EXPECT_LE(frames.size(), static_cast<std::size_t>(std::max(c.Batch, 1)));
        std::vector<bool> out;
        for (int f : frames) {
            EXPECT_GE(f, c.Lo);
            EXPECT_LE(f, c.Hi);
            asked.push_back(f);
            // Answers go back in the order of the frames asked, one for each.
            out.push_back(c.Winning.count(f) > 0);
        }
        return out;
    };
    const TimingWindow w = MeasureWindow(c.Seed, c.Lo, c.Hi, wins, c.Batch);
    EXPECT_EQ(w.First, c.First);
    EXPECT_EQ(w.Last, c.Last);
    // Both ends count, so a window from 50 to 50 is 1 frame wide.
    EXPECT_EQ(w.Width(), c.Last - c.First + 1);
    EXPECT_GE(w.Middle(), w.First);
    EXPECT_LE(w.Middle(), w.Last);
    // An even width has no exact centre: 40 to 55 is 16 frames, and a middle of 47 leaves 7 before
    // it and 8 after.
    EXPECT_LE(std::abs((w.Middle() - w.First) - (w.Last - w.Middle())), 1);
    // The seed itself is known to win and is never asked.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), c.Seed), 0);
}

std::set<int> Range(int first, int last) {
    std::set<int> s;
    for (int f = first; f <= last; ++f) {
        s.insert(f);
    }
    return s;
}

std::set<int> With(std::set<int> s, std::initializer_list<int> more) {
    s.insert(more);
    return s;
}

std::set<int> Without(std::set<int> s, std::initializer_list<int> less) {
    for (int f : less) {
        s.erase(f);
    }
    return s;
}

// ClampedBelow wins from -10, but its range starts at 2, so the window is 2 to 20. WholeRange also
// wins at 9 and 13, just outside its range, and asking for either would fail the test.
INSTANTIATE_TEST_SUITE_P(
    Cases, Windows,
    ::testing::Values(
        WindowCase{"Inside", Range(40, 60), 50, 0, 300, 1, 40, 60},
        WindowCase{"InsideBatched", Range(40, 60), 43, 0, 300, 4, 40, 60},
        WindowCase{"SingleFrame", {50}, 50, 0, 300, 3, 50, 50},
        // A hole: frames past the first loss do not widen the window, batched or not.
        WindowCase{"HoleAbove", Without(Range(40, 70), {56}), 50, 0, 300, 1, 40, 55},
        WindowCase{"HoleAboveBatched", Without(Range(40, 70), {56}), 50, 0, 300, 8, 40, 55},
        WindowCase{"HoleBelow", Without(Range(30, 60), {44}), 50, 0, 300, 5, 45, 60},
        // Wins at the first or last frame the cut may take: the window stops there.
        WindowCase{"WinAtFirstFrame", Range(0, 20), 0, 0, 300, 4, 0, 20},
        WindowCase{"ClampedBelow", Range(-10, 20), 5, 2, 300, 4, 2, 20},
        WindowCase{"WinAtLastFrame", Range(280, 400), 300, 0, 300, 4, 280, 300},
        WindowCase{"WholeRange", With(Range(10, 12), {9, 13}), 11, 10, 12, 2, 10, 12}),
    [](const auto& info) { return info.param.Name; });

TEST(TimingWindowTest, ASeedOutsideTheRangeIsRefused) {
    // A vector<bool> made from a size alone holds only false, so every frame loses.
    auto never = [](const std::vector<int>& frames) { return std::vector<bool>(frames.size()); };
    EXPECT_THROW(MeasureWindow(5, 10, 20, never), std::invalid_argument);
}

struct GridCase {
    int First;
    int Last;
    int Step;
    std::vector<int> Frames;
};

class Grids : public ::testing::TestWithParam<GridCase> {};

// The last frame is added when the step misses it, as 0 to 14 by 6 ends 12, 14, and is not
// repeated when the step lands on it. A last frame before the first gives an empty list.
TEST_P(Grids, CoverTheRangeWithItsLastFrame) {
    const GridCase& c = GetParam();
    EXPECT_EQ(GridFrames(c.First, c.Last, c.Step), c.Frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, Grids,
                         ::testing::Values(GridCase{0, 12, 6, {0, 6, 12}},
                                           GridCase{0, 14, 6, {0, 6, 12, 14}},
                                           GridCase{5, 5, 6, {5}}, GridCase{5, 4, 6, {}},
                                           GridCase{3, 6, 1, {3, 4, 5, 6}}));

}  // namespace
}  // namespace tools::solver
