// The run profile (--profile FILE): the option, the line format read back, and what a profiled
// game writes for its frames, its start-up and a scene change.

#include "app/FrameProfile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

using ESlot = FrameProfile::ESlot;
using namespace std::chrono_literals;

// Parses each line as a JSON document of its own, so a blank or half-written line throws and fails
// the test. A file that cannot be opened gives an empty list. Callers read only after the profile
// or game that wrote the file has gone out of scope.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// The kinds of line share one file and are told apart by a key that only their kind has: "total"
// for frames, "startup" and "work". File order is kept, which the order checks below rely on.
std::vector<nlohmann::json> Only(const std::vector<nlohmann::json>& lines, const char* key) {
    std::vector<nlohmann::json> kept;
    for (const nlohmann::json& line : lines) {
        if (line.contains(key)) {
            kept.push_back(line);
        }
    }
    return kept;
}

TEST(FrameProfileTest, TheOptionNamesTheFileAndIsOffByDefault) {
    const ParseResult off = ParseOptions({"--headless"}, "/nowhere/snipfall");
    ASSERT_TRUE(off.Parsed);
    EXPECT_TRUE(off.Parsed->Profile.empty());
    const ParseResult on =
        ParseOptions({"--headless", "--profile", "/tmp/run.jsonl"}, "/nowhere/snipfall");
    ASSERT_TRUE(on.Parsed) << on.Error;
    EXPECT_EQ(on.Parsed->Profile, "/tmp/run.jsonl");
    // The flag without a file name after it must be refused, not taken as profiling switched off.
    EXPECT_FALSE(ParseOptions({"--profile"}, "/nowhere/snipfall").Parsed);
}

TEST(FrameProfileTest, AFrameLineHoldsEverySlotItsStepsAndItsTotal) {
    ScratchData data("profile-format");
    const std::filesystem::path path = data.Path() / "p.jsonl";
    // Each slot gets its own time, some of them in two parts, so that a slot written under the
    // wrong name or a part dropped shows.
    const struct {
        ESlot slot;
        std::vector<std::chrono::microseconds> parts;
        double expected;
    } cases[] = {
        {ESlot::FrameStart, {1us}, 1.0},      {ESlot::Input, {2us}, 2.0},
        {ESlot::Physics, {30us, 31us}, 61.0}, {ESlot::AfterPhysics, {4us}, 4.0},
        {ESlot::Scenes, {5us}, 5.0},          {ESlot::Components, {6us}, 6.0},
        {ESlot::World, {70us}, 70.0},         {ESlot::Timers, {8us}, 8.0},
        {ESlot::Tweens, {9us, 1us}, 10.0},    {ESlot::Http, {11us}, 11.0},
        {ESlot::EndOfFrame, {12us}, 12.0},    {ESlot::Render, {130us}, 130.0},
    };
    {
        // The inner scope destroys the profile before the file is read back.
        FrameProfile profile(path);
        profile.BeginFrame(41);  // a frame with leftovers that the next one must not carry
        // Frame 41 is begun but never ended, so it must leave no line. Were it carried over, frame
        // 42 would show 1069 instead of 70 for World, and three steps instead of two.
        profile.Add(ESlot::World, 999us);
        profile.CountFixedStep();
        profile.BeginFrame(42);
        for (const auto& c : cases) {
            for (const std::chrono::microseconds part : c.parts) {
                profile.Add(c.slot, part);
            }
        }
        profile.CountFixedStep();
        profile.CountFixedStep();
        // The time goes in as seconds and comes out as microseconds: 0.0015 becomes 1500. The
        // quotes in the subject would break the line's JSON if they were written unescaped.
        profile.RecordWork("scene-read", "Level_\"2\"", 0.0015);
        // The end time is passed in, so setting it 5 ms ahead guarantees a total of at least 5000
        // µs however fast the test runs. The slots add up to only 320 µs, so a total summed from
        // them would fail.
        profile.EndFrame(FrameProfile::Clock::now() + 5ms, "Level_2", "Play");
        profile.BeginFrame(43);
        profile.EndFrame(FrameProfile::Clock::now(), "", "");
    }
    const std::vector<nlohmann::json> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 3u);

    // Work recorded in the middle of a frame comes before that frame's own line and carries its
    // number.
    const nlohmann::json& work = lines[0];
    EXPECT_EQ(work["work"], "scene-read");
    EXPECT_EQ(work["subject"], "Level_\"2\"");
    EXPECT_EQ(work["frame"], 42);
    EXPECT_DOUBLE_EQ(work["us"].get<double>(), 1500.0);

    const nlohmann::json& frame = lines[1];
    EXPECT_EQ(frame["frame"], 42);
    EXPECT_EQ(frame["scene"], "Level_2");
    EXPECT_EQ(frame["stage"], "Play");
    EXPECT_EQ(frame["steps"], 2);
    for (const auto& c : cases) {
        const std::string name(FrameProfile::SlotName(c.slot));
        EXPECT_DOUBLE_EQ(frame[name].get<double>(), c.expected) << name;
    }
    EXPECT_GE(frame["total"].get<double>(), 5000.0);

    // An empty scene name stays an empty string, while an empty stage is written as null. Slots
    // that got no time are still present, as 0.
    const nlohmann::json& empty = lines[2];
    EXPECT_EQ(empty["frame"], 43);
    EXPECT_EQ(empty["scene"], "");
    EXPECT_TRUE(empty["stage"].is_null());
    EXPECT_EQ(empty["steps"], 0);
    EXPECT_EQ(empty["world"].get<double>(), 0.0);
}

TEST(FrameProfileTest, AFileThatCannotBeWrittenStopsTheRunWithItsName) {
    ScratchData data("profile-unwritable");
    // The scratch folder exists but this subfolder is never made, so opening the file has to fail.
    // The message must hold the whole path.
    const std::filesystem::path path = data.Path() / "no-such-folder" / "p.jsonl";
    try {
        FrameProfile profile(path);
        FAIL() << "opened " << path;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}

TEST(FrameProfileTest, AProfiledLevelWritesEveryFrameWithItsStageAndPhysicsOnlyWhenItSteps) {
    ScratchData data("profile-level");
    Options o = HeadlessOptions(data.Path(), "Level_1");
    o.InputFile = std::string(SNIPFALL_E2E_INPUTS) + "/direct-win.json";
    o.Profile = data.Path() / "p.jsonl";
    int ran = 0;
    {
        Game game(o);
        ASSERT_TRUE(game.RunUntil(
            [&] {
                // RunUntil asks before each frame and once more after the last, so the call that
                // finally returns true has no frame after it: ran is one more than the frames run.
                // Stage() throws while no level runs, so the level must already be running once
                // Game is constructed.
                ++ran;
                return game.Stage() == game::EGameStage::Complete;
            },
            600));
        game.Host.Finish();
    }
    const std::vector<nlohmann::json> lines = ReadLines(o.Profile);
    const std::vector<nlohmann::json> frames = Only(lines, "total");
    ASSERT_EQ(static_cast<int>(frames.size()), ran - 1);

    std::vector<std::string> stages;
    // With 300 frames the expected count is 50; the tolerance of one covers a run that ends
    // part-way through a group of six.
    int stepless = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const nlohmann::json& f = frames[i];
        EXPECT_EQ(f["frame"], static_cast<int>(i));  // the frame clock counts from 0
        EXPECT_EQ(f["scene"], "Level_1");
        const std::string stage = f["stage"].is_null() ? "-" : f["stage"].get<std::string>();
        // Only changes of stage are kept, so a long run shrinks to a few names and a return to an
        // earlier stage would show as an extra entry.
        if (stages.empty() || stages.back() != stage) {
            stages.push_back(stage);
        }
        double parts = 0.0;
        for (int s = 0; s < static_cast<int>(ESlot::Count); ++s) {
            parts += f[std::string(FrameProfile::SlotName(static_cast<ESlot>(s)))].get<double>();
        }
        // Time counted in two slots at once would push the sum above the total. The small margin
        // absorbs rounding.
        EXPECT_LE(parts, f["total"].get<double>() + 0.01) << "frame " << f["frame"];
        if (f["steps"] == 0) {
            ++stepless;
            EXPECT_EQ(f["physics"].get<double>(), 0.0) << "frame " << f["frame"];
        } else {
            EXPECT_GT(f["physics"].get<double>(), 0.0) << "frame " << f["frame"];
        }
    }
    // 0.02 s steps in 1/60 s frames: one frame in six takes none.
    EXPECT_NEAR(stepless, static_cast<int>(frames.size()) / 6, 1);
    // The run stops after the first frame that reaches Complete, so that name appears only if a
    // frame's line holds the stage as it stands after the frame's work.
    EXPECT_EQ(stages, (std::vector<std::string>{"Start", "Play", "Complete"}));

    std::vector<std::string> startup;
    for (const nlohmann::json& s : Only(lines, "startup")) {
        startup.push_back(s["startup"]);
    }
    EXPECT_EQ(startup, (std::vector<std::string>{"host-made", "started", "first-frame"}));
}

TEST(FrameProfileTest, ASceneChangeWritesEachPieceOfItsWork) {
    ScratchData data("profile-change");
    Options o = HeadlessOptions(data.Path(), "Level_1");
    o.Profile = data.Path() / "p.jsonl";
    {
        Game game(o);
        game.Frames(2);
        game.Loading().LoadScene("Level_2");
        // The scope counts only once it is running, not when the scene is merely loaded. No
        // further frame runs after that, which fixes where the list of work ends.
        ASSERT_TRUE(game.RunUntil([&] { return game.SceneScope("Level_2") != nullptr; }));
        game.Host.Finish();
    }
    std::vector<std::string> pieces;
    for (const nlohmann::json& w : Only(ReadLines(o.Profile), "work")) {
        EXPECT_GE(w["us"].get<double>(), 0.0);
        // A piece without a subject keeps the joining space, hence "assets-release " in the
        // expected list.
        pieces.push_back(w["work"].get<std::string>() + " " + w["subject"].get<std::string>());
    }
    const std::vector<std::string> expected = {
        // The direct start: the level's file and scope.
        "scene-read Level_1", "scene-place Level_1", "scope-start Level_1",
        // The change, through the loading scene; every unload lets go of unused templates.
        "scene-read LoadingScene", "scene-place LoadingScene", "scene-unload Level_1",
        "assets-release ", "scene-read Level_2", "scene-place Level_2", "scene-unload LoadingScene",
        "assets-release ", "scope-start Level_2",
        // A level reached by a change is built once more from its file as soon as its scope
        // runs, into a fresh physics world, as an undo will build it again.
        "scene-read Level_2", "scene-place Level_2", "scope-start Level_2"};
    // Comparing whole lists pins order and repeats: each new scene is placed before the old one is
    // unloaded, and Level_2's scope starts only after the loading scene is gone.
    EXPECT_EQ(pieces, expected);
}

}  // namespace
}  // namespace app::testing
