#include "engine/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(FrameLoopTest, PhasesRunInOrderAndHooksInRegistrationOrder) {
    FrameLoop loop;
    std::vector<std::string> calls;
    loop.Add(EFramePhase::Render, [&](float) { calls.push_back("render"); });
    loop.Add(EFramePhase::Update, [&](float) { calls.push_back("update1"); });
    loop.Add(EFramePhase::EndOfFrame, [&](float) { calls.push_back("end"); });
    loop.Add(EFramePhase::Update, [&](float) { calls.push_back("update2"); });
    loop.Add(EFramePhase::FixedStep, [&](float) { calls.push_back("fixed"); });
    loop.Add(EFramePhase::AfterPhysics, [&](float) { calls.push_back("triggers"); });
    loop.Add(EFramePhase::Input, [&](float) { calls.push_back("input"); });
    loop.Add(EFramePhase::FrameStart, [&](float) { calls.push_back("start"); });
    loop.RunFrame();  // 1/60 s: no fixed step yet
    loop.RunFrame();  // 2/60 s: one step
    const std::vector<std::string> oneFrame = {"start",   "input", "triggers", "update1",
                                               "update2", "end",   "render"};
    std::vector<std::string> expected = oneFrame;
    expected.insert(expected.end(), {"start", "input", "fixed"});
    expected.insert(expected.end(), oneFrame.begin() + 2, oneFrame.end());
    EXPECT_EQ(calls, expected);
}

TEST(FrameLoopTest, HeadlessClocksAdvanceByTheFixedFrameTime) {
    FrameLoop loop({.Headless = true, .FixedFrameTime = 0.05f});
    int steps = 0;
    loop.Add(EFramePhase::FixedStep, [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        ++steps;
    });
    loop.Run(4);
    // The first frame has number 0, so four frames end on 3.
    EXPECT_EQ(loop.Clock().FrameCount, 3);
    EXPECT_FLOAT_EQ(loop.Clock().DeltaTime, 0.05f);
    EXPECT_NEAR(loop.Clock().RealtimeSinceStartup, 0.2, 1e-6);
    EXPECT_EQ(steps, 10);  // 0.2 s of 0.02 s steps
}

TEST(FrameLoopTest, SixtyHertzFramesTakeFiveStepsEverySixFrames) {
    FrameLoop loop;
    loop.Run(600);
    // 600 frames of 1/60 s make 10 s, which is 500 steps of 0.02 s. The exact count would expose
    // time lost to rounding.
    EXPECT_EQ(loop.Clock().FixedStepCount, 500);
}

TEST(FrameLoopTest, LongFramesAreCappedInFixedSteps) {
    FrameLoop loop({.Headless = true, .FixedFrameTime = 1.0f});
    loop.RunFrame();
    // One second would ask for 50 steps of 0.02 s, so the cap decides the count here and again in
    // the next frame.
    EXPECT_EQ(loop.Clock().FixedStepCount, FrameLoop::MaxFixedStepsPerFrame);
    loop.RunFrame();
    EXPECT_EQ(loop.Clock().FixedStepCount, 2 * FrameLoop::MaxFixedStepsPerFrame);
}

TEST(FrameLoopTest, QuitStopsTheRunAfterTheCurrentFrame) {
    FrameLoop loop;
    int frames = 0;
    loop.Add(EFramePhase::Update, [&](float) {
        if (++frames == 3) {
            loop.RequestQuit();
        }
    });
    loop.Run(100);
    EXPECT_EQ(frames, 3);
}

TEST(HookListTest, AddAndRemoveDuringAPass) {
    HookList<int> hooks;
    std::vector<std::string> calls;
    HookList<int>::Id second = 0;
    hooks.Add([&](int) {
        calls.push_back("a");
        hooks.Remove(second);                              // removed before its turn: not called
        hooks.Add([&](int) { calls.push_back("late"); });  // waits for the next pass
    });
    second = hooks.Add([&](int) { calls.push_back("b"); });
    hooks.Add([&](int) { calls.push_back("c"); });
    hooks.Call(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    calls.clear();
    hooks.Call(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "late"}));
}

TEST(LogTest, CaptureReadsLinesOfEachLevelAndOnceLogsOnce) {
    LogCapture capture;
    Log::Error("[PrefabsBase] Can't find prefab with name: X");
    Log::Warning("careful");
    EXPECT_TRUE(capture.Contains(ELogLevel::Error, "Can't find prefab with name: X"));
    EXPECT_FALSE(capture.Contains(ELogLevel::Error, "careful"));
    EXPECT_EQ(capture.Texts(ELogLevel::Warning), std::vector<std::string>{"careful"});
    EXPECT_TRUE(Log::Once(ELogLevel::Warning, "disk-full-test", "disk full"));
    EXPECT_FALSE(Log::Once(ELogLevel::Warning, "disk-full-test", "disk full"));
    // "careful" and the first "disk full" count; the repeated key adds no line.
    EXPECT_EQ(capture.Count(ELogLevel::Warning), 2u);
}

TEST(FrameLoopTest, TheQuitSourceIsAskedBeforeEveryFrameAndEndsTheRun) {
    struct Case {
        const char* name;
        int raiseInFrame;  // the frame whose update raises the flag; 0: raised before the run
        std::int64_t maxFrames;
        int expectedFrames;
    };
    const Case cases[] = {
        {"raised before the run", 0, -1, 0},
        {"raised in frame 3 of an endless run", 3, -1, 3},
        {"raised in frame 3 of a run of 10", 3, 10, 3},
        {"the frame limit comes first", 12, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop loop;
        bool flag = c.raiseInFrame == 0;
        int frames = 0;
        loop.SetQuitSource([&flag] { return flag; });
        loop.Add(EFramePhase::Update, [&](float) {
            ++frames;
            if (frames == c.raiseInFrame) {
                flag = true;
            }
        });
        loop.Run(c.maxFrames);
        EXPECT_EQ(frames, c.expectedFrames);
        EXPECT_EQ(loop.QuitRequested(), c.expectedFrames != c.maxFrames);
    }
}

// A clock that moves only when the loop sleeps or a frame's work says so, and remembers every
// sleep.
class FakeFrameTimer final : public IFrameTimer {
public:
    double Now() override { return time; }
    void SleepUntil(double until) override {
        sleeps.push_back(until - time);
        time = std::max(time, until);
    }
    double time = 100.0;
    std::vector<double> sleeps;
};

FrameLoop PacedLoop(const std::shared_ptr<FakeFrameTimer>& timer, double period,
                    const double* workSeconds) {
    FrameLoop loop({.Headless = false}, timer);
    loop.SetFramePeriod(period);
    loop.Add(EFramePhase::Render, [timer, workSeconds](float) { timer->time += *workSeconds; });
    return loop;
}

TEST(FrameLoopTest, APacedLoopSleepsOutTheRestOfEachPeriod) {
    auto timer = std::make_shared<FakeFrameTimer>();
    const double work = 0.004;
    FrameLoop loop = PacedLoop(timer, 1.0 / 60.0, &work);
    loop.Run(61);
    // The end of the first frame sets the beat; every later frame waits out what its work left
    // of 1/60 s.
    ASSERT_EQ(timer->sleeps.size(), 61u);
    EXPECT_NEAR(timer->sleeps[0], 1.0 / 60.0, 1e-9);
    for (std::size_t i = 1; i < timer->sleeps.size(); ++i) {
        EXPECT_NEAR(timer->sleeps[i], 1.0 / 60.0 - work, 1e-9) << "frame " << i + 1;
    }
    EXPECT_NEAR(timer->time - 100.0, 61.0 / 60.0 + work, 1e-9);
    // Real time, not the fixed step: the frames see the period they were paced to.
    EXPECT_NEAR(loop.Clock().DeltaTime, 1.0 / 60.0, 1e-5);
}

TEST(FrameLoopTest, PacingNeitherSleepsWhenLateNorBurstsToCatchUp) {
    auto timer = std::make_shared<FakeFrameTimer>();
    double work = 0.001;
    FrameLoop loop = PacedLoop(timer, 0.01, &work);
    loop.Run(3);
    const std::size_t before = timer->sleeps.size();
    work = 0.5;  // one long frame, as a scene load
    loop.RunFrame();
    EXPECT_EQ(timer->sleeps.size(), before) << "a late frame must not sleep";
    work = 0.001;
    const double resumed = timer->time;
    loop.Run(10);
    // After the stall the beat starts again: ten frames take ten periods, not ten frames' work.
    EXPECT_NEAR(timer->time - resumed, 10 * 0.01, 1e-9);
}

TEST(FrameLoopTest, HeadlessAndUnpacedLoopsNeverSleep) {
    struct Case {
        const char* name;
        bool headless;
        double period;
    };
    const Case cases[] = {{"headless with a period", true, 1.0 / 60.0},
                          {"real time without a period", false, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto timer = std::make_shared<FakeFrameTimer>();
        FrameLoop loop({.Headless = c.headless}, timer);
        loop.SetFramePeriod(c.period);
        loop.Run(20);
        EXPECT_TRUE(timer->sleeps.empty());
    }
}

// Frames a paced loop starts in one second of its clock, counted after it has settled.
int FramesInASecond(FrameLoop& loop, const std::shared_ptr<FakeFrameTimer>& timer) {
    const double begin = timer->time;
    int frames = 0;
    while (timer->time - begin < 1.0 - 1e-9) {
        loop.RunFrame();
        ++frames;
    }
    return frames;
}

TEST(FrameLoopTest, AdaptivePacingShowsSlowFramesForAWholeNumberOfPeriods) {
    struct Case {
        const char* name;
        double work;  // seconds of every frame's work
        int periods;
        int framesASecond;
    };
    const Case cases[] = {
        {"fits in a period", 0.012, 1, 60},
        {"a little late: still paced to every period", 0.018, 1, 56},
        {"late by half a period: every second refresh", 0.025, 2, 30},
        {"over two periods: every third refresh", 0.040, 3, 20},
        {"far too slow: no slower than every fourth", 0.200, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto timer = std::make_shared<FakeFrameTimer>();
        FrameLoop loop = PacedLoop(timer, 1.0 / 60.0, &c.work);
        loop.SetAdaptivePacing(true);
        loop.Run(3 * FrameLoop::PacingWindowFrames);
        EXPECT_EQ(loop.PeriodsPerFrame(), c.periods);
        EXPECT_EQ(FramesInASecond(loop, timer), c.framesASecond);
        if (c.periods > 1 && c.work < c.periods / 60.0) {
            // Each frame sleeps out the rest of its periods: the frames are evenly spaced.
            EXPECT_NEAR(timer->sleeps.back(), c.periods / 60.0 - c.work, 1e-9);
        }
    }
}

TEST(FrameLoopTest, AdaptivePacingComesBackWhenTheFramesGetCheaperAndIgnoresAStall) {
    auto timer = std::make_shared<FakeFrameTimer>();
    double work = 0.025;
    FrameLoop loop = PacedLoop(timer, 1.0 / 60.0, &work);
    loop.SetAdaptivePacing(true);
    loop.Run(FrameLoop::PacingWindowFrames);
    ASSERT_EQ(loop.PeriodsPerFrame(), 2);
    // Cheaper, yet not cheap enough to be sure of every period: stays.
    work = 0.014;
    loop.Run(2 * FrameLoop::PacingWindowFrames);
    EXPECT_EQ(loop.PeriodsPerFrame(), 2);
    work = 0.008;
    loop.Run(FrameLoop::PacingWindowFrames);
    EXPECT_EQ(loop.PeriodsPerFrame(), 1);
    EXPECT_EQ(FramesInASecond(loop, timer), 60);
    // A few stalls (a scene load) in a window of quick frames change nothing.
    for (int i = 0; i < FrameLoop::PacingWindowFrames; ++i) {
        work = i % 10 == 0 ? 0.5 : 0.008;
        loop.RunFrame();
    }
    EXPECT_EQ(loop.PeriodsPerFrame(), 1);
}

TEST(FrameLoopTest, WithoutAdaptivePacingSlowFramesKeepTheDisplayPeriod) {
    auto timer = std::make_shared<FakeFrameTimer>();
    const double work = 0.025;
    FrameLoop loop = PacedLoop(timer, 1.0 / 60.0, &work);
    loop.Run(3 * FrameLoop::PacingWindowFrames);
    EXPECT_EQ(loop.PeriodsPerFrame(), 1);
    EXPECT_EQ(FramesInASecond(loop, timer), 40);
    // Switching it off goes back to every period at once.
    loop.SetAdaptivePacing(true);
    loop.Run(FrameLoop::PacingWindowFrames);
    ASSERT_EQ(loop.PeriodsPerFrame(), 2);
    loop.SetAdaptivePacing(false);
    EXPECT_EQ(loop.PeriodsPerFrame(), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Frame times given by a source (a recording made in a window) win over measuring and over the
// fixed frame time, frame by frame; frames it has no time for are measured or fixed as usual,
// and the first measured frame after given ones lasts only its own time.
TEST(FrameLoopTest, GivenFrameTimesAreUsedWhereThereAreAny) {
    auto timer = std::make_shared<FakeFrameTimer>();
    for (const bool headless : {true, false}) {
        FrameLoop loop({.Headless = headless, .FixedFrameTime = 0.01f}, timer);
        std::vector<float> seen;
        loop.Add(EFramePhase::Update, [&](float dt) {
            seen.push_back(dt);
            timer->time += 0.03;
        });
        loop.SetFrameTimeSource([](std::int64_t frame) -> std::optional<float> {
            return frame < 2 ? std::optional<float>(0.0171f + static_cast<float>(frame))
                             : std::nullopt;
        });
        for (int i = 0; i < 3; ++i) {
            loop.RunFrame();
        }
        const float third = headless ? 0.01f : 0.03f;
        EXPECT_EQ(seen, (std::vector<float>{0.0171f, 1.0171f, third})) << "headless " << headless;
        EXPECT_DOUBLE_EQ(loop.Clock().RealtimeSinceStartup,
                         static_cast<double>(0.0171f) + 1.0171f + third);
    }
}

// A frame without its render phase runs every other phase with the length it is given; the
// clocks put back are the clocks that were taken, the physics time not yet stepped included.
TEST(FrameLoopTest, AFrameWithoutRenderAndTheTimeStateGoBackAndForth) {
    FrameLoop loop;
    std::vector<std::string> calls;
    for (EFramePhase phase : {EFramePhase::FrameStart, EFramePhase::FixedStep, EFramePhase::Update,
                              EFramePhase::Render}) {
        loop.Add(phase, [&calls, phase](float) {
            calls.push_back(std::to_string(static_cast<int>(phase)));
        });
    }
    loop.RunFrame();
    const FrameLoop::TimeState saved = loop.GetTimeState();
    calls.clear();
    loop.RunFrameWithoutRender(0.03f);
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "2", "2", "4"}));
    EXPECT_EQ(loop.Clock().FrameCount, 1);
    EXPECT_FLOAT_EQ(loop.Clock().DeltaTime, 0.03f);
    loop.SetTimeState(saved);
    EXPECT_EQ(loop.Clock().FrameCount, 0);
    EXPECT_EQ(loop.Clock().RealtimeSinceStartup, saved.Clock.RealtimeSinceStartup);
    // 1/60 s was kept unstepped: with it the same frame of 0.03 s takes two steps again.
    calls.clear();
    loop.RunFrameWithoutRender(0.03f);
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "2", "2", "4"}));
    EXPECT_NEAR(loop.GetTimeState().FixedAccumulator,
                saved.FixedAccumulator + 0.03f - 2.0 * FrameClock::FixedDeltaTime, 1e-12);
}

}  // namespace
}  // namespace engine
