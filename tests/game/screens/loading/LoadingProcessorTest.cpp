// The processor of a chain: steps run one at a time, each started from inside the completion of
// the one before; progress over the progressable steps; the caller errors.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/screens/loading/IProgressable.h"
#include "game/screens/loading/LoadingProcessor.h"
#include "game/screens/loading/Process.h"

namespace game::testing {
namespace {

/// Notes when it starts; completes when the test says so, or at once when Immediate.
class ScriptedProcess : public Process {
public:
    // The log is held by reference and depth by pointer, so both must outlive the step. Without a
    // depth the step never marks its line as "(inside)".
    ScriptedProcess(std::vector<std::string>& log, std::string name, bool immediate = false,
                    const int* depth = nullptr)
        : _log(log), _name(std::move(name)), _immediate(immediate), _depth(depth) {}

    void Do(std::function<void()> complete) override {
        // The counter is read at the moment the step starts, so "(inside)" appears only if the
        // test had raised it around the completion that led here.
        _log.push_back("do " + _name + (_depth != nullptr && *_depth > 0 ? " (inside)" : ""));
        if (_name == "throws") {
            throw std::runtime_error("step failed");
        }
        // An immediate step completes within Do and stores nothing, so Complete must not be called
        // on it: invoking an empty std::function throws.
        if (_immediate) {
            complete();
            return;
        }
        _complete = std::move(complete);
    }
    void Complete() {
        // The callback moves to a local first, so it stays alive through the call even if the call
        // replaces the stored one or destroys this step.
        std::function<void()> complete = std::move(_complete);
        complete();
    }

private:
    std::vector<std::string>& _log;
    std::string _name;
    bool _immediate = false;
    const int* _depth = nullptr;
    std::function<void()> _complete;
};

// A progressable step with a constant value, which makes the expected mean easy to work out by
// hand.
class FixedProgress : public Process, public IProgressable {
public:
    explicit FixedProgress(float progress) : _progress(progress) {}
    void Do(std::function<void()> complete) override { complete(); }
    float Progress() const override { return _progress; }

private:
    float _progress = 0.0f;
};

TEST(LoadingProcessor, RunsStepsInQueueOrderEachFromInsideThePreviousCompletion) {
    std::vector<std::string> log;
    int depth = 0;
    int finished = 0;
    auto first = std::make_unique<ScriptedProcess>(log, "A", false, &depth);
    auto third = std::make_unique<ScriptedProcess>(log, "C", false, &depth);
    // The references are taken before ownership moves to the processor. Moving a unique_ptr leaves
    // the object where it is, so they still point at the queued steps.
    ScriptedProcess& a = *first;
    ScriptedProcess& c = *third;
    LoadingProcessor processor;
    processor.SetOnFinished([&] { ++finished; });
    processor.AddProcess(std::move(first))
        .AddProcess(std::make_unique<ScriptedProcess>(log, "B", true, &depth))
        .AddProcess(std::move(third));

    processor.DoProcess();
    EXPECT_EQ(log, (std::vector<std::string>{"do A"}));
    // The counter is 1 only while A completes. B starts within that call, completes at once and so
    // starts C in the same call, which is why both lines carry the mark.
    ++depth;
    a.Complete();
    --depth;
    EXPECT_EQ(log, (std::vector<std::string>{"do A", "do B (inside)", "do C (inside)"}));
    // C has started but holds its completion, so the chain is still open.
    EXPECT_FALSE(processor.IsFinished());
    c.Complete();
    EXPECT_TRUE(processor.IsFinished());
    EXPECT_EQ(finished, 1);
}

TEST(LoadingProcessor, AddProcessReturnsTheProcessorAndRefusesNull) {
    LoadingProcessor processor;
    EXPECT_EQ(&processor.AddProcess(std::make_unique<FixedProgress>(0.0f)), &processor);
    EXPECT_THROW(processor.AddProcess(nullptr), std::invalid_argument);
}

struct ProgressCase {
    const char* Name;
    std::vector<float> Progressables;
    int Others;
    float Expected;
};

TEST(LoadingProcessor, ProgressIsTheMeanOverProgressableStepsOnly) {
    const std::vector<ProgressCase> cases = {
        {"no steps", {}, 0, 0.0f},
        {"only plain steps", {}, 3, 0.0f},
        {"one progressable", {0.4f}, 0, 0.4f},
        {"two progressables", {0.2f, 1.0f}, 0, 0.6f},
        {"plain steps do not dilute", {1.0f, 0.5f}, 4, 0.75f},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Declared before the processor so that it is destroyed after the steps that refer to it.
        std::vector<std::string> log;
        LoadingProcessor processor;
        for (int i = 0; i < c.Others; ++i) {
            processor.AddProcess(std::make_unique<ScriptedProcess>(log, "plain", true));
        }
        for (float progress : c.Progressables) {
            processor.AddProcess(std::make_unique<FixedProgress>(progress));
        }
        EXPECT_FLOAT_EQ(processor.Progress(), c.Expected);
    }
}

TEST(LoadingProcessor, DoProcessOnAnEmptyQueueIsACallerError) {
    LoadingProcessor empty;
    EXPECT_THROW(empty.DoProcess(), std::logic_error);

    std::vector<std::string> log;
    LoadingProcessor drained;
    drained.AddProcess(std::make_unique<ScriptedProcess>(log, "only", true));
    // The only step is immediate, so this call runs the chain to its end and the next one finds
    // the queue empty, just as for a processor that never had a step.
    drained.DoProcess();
    try {
        drained.DoProcess();
        FAIL() << "expected std::logic_error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("no process in the queue"), std::string::npos);
    }
}

TEST(LoadingProcessor, StepThatThrowsStopsTheChainAndEndsIt) {
    std::vector<std::string> log;
    int finished = 0;
    auto first = std::make_unique<ScriptedProcess>(log, "A");
    ScriptedProcess& a = *first;
    LoadingProcessor processor;
    processor.SetOnFinished([&] { ++finished; });
    processor.AddProcess(std::move(first))
        .AddProcess(std::make_unique<ScriptedProcess>(log, "throws"))
        .AddProcess(std::make_unique<ScriptedProcess>(log, "never", true));
    // Only A starts here and it holds its completion, so this call returns normally; the second
    // step throws later, from within A's completion.
    processor.DoProcess();

    // The error reaches whoever completed the step before it.
    EXPECT_THROW(a.Complete(), std::runtime_error);
    // The third step would have logged "do never" had the chain gone on past the error.
    EXPECT_EQ(log, (std::vector<std::string>{"do A", "do throws"}));
    EXPECT_TRUE(processor.IsFinished());
    // The finish callback runs once for a failed chain too, so it does not by itself mean success.
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace game::testing
