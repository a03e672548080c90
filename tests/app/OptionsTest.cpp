/*
 * Turns argument lists into a ParseResult and checks both outcomes: a filled Parsed, or an empty
 * one with an exit code and a text for the user. The option tests go through the Parse helper,
 * which fixes the second argument so that results differ only by the arguments given. The last
 * test leaves parsing aside and changes environment variables to check the default data folder.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace app {
namespace {

ParseResult Parse(std::vector<std::string> args) {
    return ParseOptions(args, "/nowhere/snipfall");
}

TEST(OptionsTest, DefaultsAndEveryOption) {
    const ParseResult defaults = Parse({});
    ASSERT_TRUE(defaults.Parsed);
    EXPECT_FALSE(defaults.Parsed->Headless);
    // Frames is optional: it stays empty without --frames, which differs from a count of zero.
    EXPECT_FALSE(defaults.Parsed->Frames);
    EXPECT_FLOAT_EQ(defaults.Parsed->Dt, 1.0f / 60.0f);
    EXPECT_EQ(defaults.Parsed->Scene, "SplashScene");
    EXPECT_EQ(defaults.Parsed->Width, 540);
    EXPECT_EQ(defaults.Parsed->Height, 960);

    // Each value differs from its default above, so an option that is parsed but not stored shows
    // up.
    const ParseResult all =
        Parse({"--headless", "--frames", "120", "--dt", "0.02", "--scene", "Level_3", "--assets",
               "/a", "--data-dir", "/d", "--size", "1080x1920"});
    ASSERT_TRUE(all.Parsed) << all.Error;
    EXPECT_TRUE(all.Parsed->Headless);
    EXPECT_EQ(*all.Parsed->Frames, 120);
    EXPECT_FLOAT_EQ(all.Parsed->Dt, 0.02f);
    EXPECT_EQ(all.Parsed->Scene, "Level_3");
    EXPECT_EQ(all.Parsed->Assets, "/a");
    EXPECT_EQ(all.Parsed->DataDir, "/d");
    EXPECT_EQ(all.Parsed->Width, 1080);
    EXPECT_EQ(all.Parsed->Height, 1920);
}

TEST(OptionsTest, ReplayReportAndAutoplayOptions) {
    const ParseResult defaults = Parse({"--assets", "/a"});
    ASSERT_TRUE(defaults.Parsed);
    EXPECT_FALSE(defaults.Parsed->AutoPlay);
    EXPECT_TRUE(defaults.Parsed->Report.empty());
    EXPECT_TRUE(defaults.Parsed->RecordInput.empty());
    // Derived from the assets folder when --solutions is absent: "/a" gives "/a/levels/solutions".
    EXPECT_EQ(defaults.Parsed->Solutions, "/a/levels/solutions");

    // Both spellings must fill the same field.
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
    // Pairs arguments with a text the error must contain. "10x10" has the right form and is still
    // refused, so the form alone is not enough, and "--scene" lacks its value.
    const struct {
        std::vector<std::string> args;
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
    };
    for (const auto& c : cases) {
        const ParseResult r = Parse(c.args);
        EXPECT_FALSE(r.Parsed) << c.args[0];
        EXPECT_NE(r.ExitCode, 0);
        EXPECT_NE(r.Error.find(c.fragment), std::string::npos) << r.Error;
        EXPECT_EQ(r.Error.find('\n'), std::string::npos) << "one line: " << r.Error;
    }
}

TEST(OptionsTest, HelpListsEveryOption) {
    const ParseResult r = Parse({"--help"});
    // Help gives no options although the exit code is 0, so a caller must look at Parsed, not at
    // the code, to decide whether to go on.
    EXPECT_FALSE(r.Parsed);
    EXPECT_EQ(r.ExitCode, 0);
    for (const char* option :
         {"--headless", "--frames", "--dt", "--scene", "--assets", "--data-dir", "--size",
          "--record", "--report", "--autoplay", "--solutions"}) {
        EXPECT_NE(r.Output.find(option), std::string::npos) << option;
    }
}

TEST(OptionsTest, DataFolderFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards oldXdg only
    // tells whether the variable existed.
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/xdg/snipfall"));
    // An empty variable counts as unset, so the folder falls back to .local/share under HOME.
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/player/.local/share/snipfall"));
    if (oldXdg != nullptr) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace app
