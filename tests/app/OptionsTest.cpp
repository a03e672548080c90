/*
 * Exercises the command-line parser and the choice of the data folder without starting the game.
 * Argument lists go through one helper into ParseOptions, whose result carries either the parsed
 * options or, when they are absent, an exit code with text in Error or Output. The tests take
 * defaults and full sets of values first, then refusals and the accepted limits, so the two tables
 * together pin each numeric range from both sides. The last test leaves the parser aside and
 * steers DefaultDataDir through environment variables of the process.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

// The list holds options alone, without the program's name in front, so an empty list means a
// start with defaults.
ParseResult Parse(std::vector<std::string> args) {
    return ParseOptions(args, "/nowhere/snipfall");
}

// An assets folder as --assets accepts it: one that holds scenes/.
class AssetsFolder {
public:
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Within one process the path is the same for each instance, so keep one alive at a time: the
    // first destroyed removes the folder for both.
    AssetsFolder()
        : _root(std::filesystem::path(::testing::TempDir()) /
                ("options-assets-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_root / "scenes");
    }
    ~AssetsFolder() { std::filesystem::remove_all(_root); }
    std::string Path() const { return _root.string(); }

private:
    std::filesystem::path _root;
};

TEST(OptionsTest, DefaultsAndEveryOption) {
    const ParseResult defaults = Parse({});
    // Fatal on purpose: the checks below dereference Parsed, which holds nothing after a refusal.
    ASSERT_TRUE(defaults.Parsed);
    EXPECT_FALSE(defaults.Parsed->Headless);
    // No frame count at all, which differs from a count of 0: "--frames 0" gives a value that is
    // present and zero.
    EXPECT_FALSE(defaults.Parsed->Frames);
    EXPECT_FLOAT_EQ(defaults.Parsed->Dt, 1.0f / 60.0f);
    EXPECT_EQ(defaults.Parsed->Scene, "SplashScene");
    EXPECT_EQ(defaults.Parsed->Width, 540);
    EXPECT_EQ(defaults.Parsed->Height, 960);
    EXPECT_FALSE(defaults.Parsed->SizeGiven);

    const AssetsFolder assets;
    const ParseResult all =
        Parse({"--headless", "--frames", "120", "--dt", "0.02", "--scene", "Level_3", "--assets",
               assets.Path(), "--data-dir", "/d", "--size", "1080x1920"});
    ASSERT_TRUE(all.Parsed) << all.Error;
    EXPECT_TRUE(all.Parsed->Headless);
    EXPECT_EQ(*all.Parsed->Frames, 120);
    EXPECT_FLOAT_EQ(all.Parsed->Dt, 0.02f);
    EXPECT_EQ(all.Parsed->Scene, "Level_3");
    EXPECT_EQ(all.Parsed->Assets, assets.Path());
    EXPECT_EQ(all.Parsed->DataDir, "/d");
    EXPECT_EQ(all.Parsed->Width, 1080);
    EXPECT_EQ(all.Parsed->Height, 1920);
    EXPECT_TRUE(all.Parsed->SizeGiven);
    // The default size typed out is still a choice the window must honour.
    const ParseResult typedDefault = Parse({"--size", "540x960"});
    ASSERT_TRUE(typedDefault.Parsed) << typedDefault.Error;
    EXPECT_TRUE(typedDefault.Parsed->SizeGiven);
}

TEST(OptionsTest, ReplayReportAndAutoplayOptions) {
    const AssetsFolder assets;
    const ParseResult defaults = Parse({"--assets", assets.Path()});
    ASSERT_TRUE(defaults.Parsed) << defaults.Error;
    EXPECT_FALSE(defaults.Parsed->AutoPlay);
    EXPECT_TRUE(defaults.Parsed->Report.empty());
    EXPECT_TRUE(defaults.Parsed->RecordInput.empty());
    // Without --solutions the folder follows the chosen assets folder, so moving the assets moves
    // the solutions too.
    EXPECT_EQ(defaults.Parsed->Solutions,
              std::filesystem::path(assets.Path()) / "levels" / "solutions");

    // Two spellings of one option: both must fill RecordInput.
    for (const char* record : {"--record", "--record-input"}) {
        const ParseResult r = Parse({"--autoplay", record, "/tmp/run.json", "--report",
                                     "/tmp/r.json", "--solutions", "/s"});
        ASSERT_TRUE(r.Parsed) << r.Error;
        EXPECT_TRUE(r.Parsed->AutoPlay);
        EXPECT_EQ(r.Parsed->RecordInput, "/tmp/run.json") << record;
        EXPECT_EQ(r.Parsed->Report, "/tmp/r.json");
        EXPECT_EQ(r.Parsed->Solutions, "/s");
    }
}

TEST(OptionsTest, BadInputIsRejectedWithOneClearMessage) {
    // Several rows fail for their form, not their size: "0x1p-4" is 0.0625, inside the range of
    // --dt, but hexadecimal is refused, and "1e3" and "+5" are refused because --frames takes
    // digits only. "nan" compares false with both limits, so a plain test for too small or too
    // large would let it through. 99999999999999999999 does not fit in 64 bits, while 1000000001
    // is just one past the limit.
    const struct {
        std::vector<std::string> args;
        // Text the message must contain; a part is enough, so the rest of the wording may change.
        const char* fragment;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "many"}, "--frames"},
        {{"--dt", "0"}, "--dt"},
        {{"--size", "540"}, "--size must be WxH"},
        {{"--size", "10x10"}, "--size must be WxH"},
        {{"--size", "540x960x2"}, "--size must be WxH"},
        {{"--scene"}, "--scene"},
        {{"--frames", "-1"}, "--frames must be a whole number of frames from 0 to 1000000000"},
        {{"--frames", "99999999999999999999"}, "--frames must be a whole number"},
        {{"--frames", "1000000001"}, "--frames must be a whole number"},
        {{"--frames", "1e3"}, "--frames must be a whole number"},
        {{"--frames", "+5"}, "--frames must be a whole number"},
        {{"--dt", "nan"}, "--dt must be a frame time in seconds from 0.0001 to 1"},
        {{"--dt", "inf"}, "--dt must be a frame time"},
        {{"--dt", "-0.01"}, "--dt must be a frame time"},
        {{"--dt", "0"}, "--dt must be a frame time"},
        {{"--dt", "0.00001"}, "--dt must be a frame time"},
        {{"--dt", "2"}, "--dt must be a frame time"},
        {{"--dt", "1e30"}, "--dt must be a frame time"},
        {{"--dt", "0x1p-4"}, "--dt must be a frame time"},
        {{"--dt", "."}, "--dt must be a frame time"},
        {{"--size", "0x0"}, "--size must be WxH"},
        {{"--size", "99999x99999"}, "--size must be WxH"},
        {{"--scene", ""}, "--scene needs the name of a scene"},
        {{"--data-dir", ""}, "--data-dir needs a path"},
        {{"--assets", ""}, "--assets needs a path"},
        {{"--assets", "/nowhere/assets"}, "--assets must be the game's assets folder"},
        {{"--assets", "/"}, "\"/\" has no scenes/ folder"},
        {{"--report", ""}, "--report needs a path"},
        {{"--record", ""}, "--record needs a path"},
        {{"--screenshot", ""}, "--screenshot needs a path"},
        {{"--profile", ""}, "--profile needs a path"},
        {{"--input", ""}, "--input needs a path"},
        {{"--solutions", ""}, "--solutions needs a path"},
    };
    for (const auto& c : cases) {
        const ParseResult r = Parse(c.args);
        EXPECT_FALSE(r.Parsed) << c.args[0];
        // Code 2 marks a usage error, apart from the 0 that --help gives.
        EXPECT_EQ(r.ExitCode, 2) << c.args[0];
        EXPECT_NE(r.Error.find(c.fragment), std::string::npos) << r.Error;
        EXPECT_EQ(r.Error.find('\n'), std::string::npos) << "one line: " << r.Error;
    }
}

// Both limits are inclusive. Leading zeros are fine for --frames, and --dt takes ".5" and an
// exponent: "2e-2" is 0.02.
TEST(OptionsTest, ValuesAtTheEdgesOfTheirRangesAreAccepted) {
    const struct {
        std::vector<std::string> args;
        std::int64_t frames;
        float dt;
    } cases[] = {
        {{"--frames", "0", "--dt", "0.0001"}, 0, 0.0001f},
        {{"--frames", "1000000000", "--dt", "1"}, 1'000'000'000, 1.0f},
        {{"--frames", "007", "--dt", ".5"}, 7, 0.5f},
        {{"--frames", "60", "--dt", "2e-2"}, 60, 0.02f},
    };
    for (const auto& c : cases) {
        const ParseResult r = Parse(c.args);
        // The message reads the values at positions 1 and 3, so each row needs both options with
        // their values.
        ASSERT_TRUE(r.Parsed) << c.args[1] << " " << c.args[3] << ": " << r.Error;
        EXPECT_EQ(*r.Parsed->Frames, c.frames);
        EXPECT_FLOAT_EQ(r.Parsed->Dt, c.dt);
    }
}

TEST(OptionsTest, FixedTimeIsOffUnlessAsked) {
    const ParseResult defaults = Parse({});
    ASSERT_TRUE(defaults.Parsed);
    EXPECT_FALSE(defaults.Parsed->FixedTime);
    // 0.025 differs from the default 1/60, so the check below shows that --dt counts without
    // --headless as well.
    const ParseResult fixed = Parse({"--fixed-time", "--dt", "0.025"});
    ASSERT_TRUE(fixed.Parsed) << fixed.Error;
    EXPECT_TRUE(fixed.Parsed->FixedTime);
    EXPECT_FALSE(fixed.Parsed->Headless);  // a window still opens; only its clock is fixed
    EXPECT_FLOAT_EQ(fixed.Parsed->Dt, 0.025f);
}

TEST(OptionsTest, HelpListsEveryOption) {
    const ParseResult r = Parse({"--help"});
    EXPECT_FALSE(r.Parsed);
    // Help yields no options either, so a caller must look at the exit code to tell it from a
    // mistake; its text is in Output, not in Error.
    EXPECT_EQ(r.ExitCode, 0);
    for (const char* option :
         {"--headless", "--frames", "--dt", "--fixed-time", "--scene", "--assets", "--data-dir",
          "--size", "--record", "--report", "--autoplay", "--solutions"}) {
        EXPECT_NE(r.Output.find(option), std::string::npos) << option;
    }
}

TEST(OptionsTest, DataFolderFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied before the first setenv, which may invalidate the pointer getenv returned.
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/xdg/snipfall"));
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/player/.local/share/snipfall"));
    // A variable that was not set has to be removed again, since setting it to an empty text would
    // leave it defined for later tests.
    if (oldXdg != nullptr) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace app
