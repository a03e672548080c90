// The scene change as a whole: the order of its steps, which scope it starts, what CurrentScene
// and GetProgress say along the way, the black screen around it, and a chain that cannot find its
// scope.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/world/Uid.h"
#include "tests/game/screens/loading/LoadingFixture.h"

namespace game::testing {
namespace {

class SceneLoadingManagerTest : public LoadingFixture {
protected:
    /// Level_3 loaded and active, as the scene being left.
    void StartInLevel3() { Scenes.LoadSceneNow("Level_3"); }
};

TEST_F(SceneLoadingManagerTest, CurrentSceneStartsAsTheActiveSceneOrEmpty) {
    {
        SCOPED_TRACE("no scene loaded");
        // Built by hand, because the project scope hands out a single manager and this test needs
        // two, each made under a different active scene.
        SceneLoadingManager manager(Bus, Scenes, Timers, Project);
        EXPECT_EQ(manager.CurrentScene(), "");
        EXPECT_EQ(manager.GetProgress(), 0.0f);
    }
    Scenes.LoadSceneNow("Level_15");
    // A second load does not take over the active scene: Level_15 came first and stays active, so
    // the manager below must report it and not Level_3.
    Scenes.LoadSceneNow("Level_3");
    SceneLoadingManager manager(Bus, Scenes, Timers, Project);
    EXPECT_EQ(manager.CurrentScene(), "Level_15");
}

TEST_F(SceneLoadingManagerTest, LoadingAScopeSceneStartsNothingByItself) {
    StartInLevel3();
    Frames(3);
    ASSERT_NE(ContextOf("Level_3", "[GAME CONTEXT]"), nullptr);
    EXPECT_FALSE(ContextOf("Level_3", "[GAME CONTEXT]")->IsRunning());
    EXPECT_FALSE(Log.Has("install level 3"));
}

TEST_F(SceneLoadingManagerTest, ReloadRunsTheWholeChainInOrder) {
    StartInLevel3();
    // A loaded scope does not run until it is told to. Without this call there would be no old
    // scope to end, and "dispose level 3" would be missing from the list below.
    ContextOf("Level_3", "[GAME CONTEXT]")->Run(Project);
    // Puts a prefab in the cache, so that the IsCached check below shows that the chain empties
    // it.
    Assets.LoadPrefab("Crate");
    // Drops the lines of the manual start. Find returns the first match, so an old "start level 3"
    // line would spoil the frame arithmetic below.
    Log.Clear();

    Manager().ReloadScene();
    RunUntilLogged("black screen hide done");

    // Compares the complete journal, so an extra, missing or swapped step fails. The intermediate
    // scene is in before the old one goes, and the old Level_3 is gone before the new one of the
    // same name arrives.
    EXPECT_EQ(Log.Texts(), (std::vector<std::string>{
                               "open BlackScreen on Project",
                               "black screen show",
                               "black screen show done",
                               "loaded LoadingScene",
                               "unloaded Level_3",
                               "dispose level 3",  // the old scope ends with its scene
                               "loaded Level_3",
                               "unloaded LoadingScene",
                               "install level 3",
                               "start level 3 in [GAME CONTEXT]",
                               "black screen hide",
                               "game init",
                               "black screen hide done",
                           }));
    // The scope's own frame counts as the first of the fifteen: scene completions run before the
    // frame timers within a frame.
    EXPECT_EQ(Log.Find("black screen hide")->Frame -
                  Log.Find("start level 3 in [GAME CONTEXT]")->Frame + 1,
              SceneLoadingManager::CONTEXT_START_DELAY_FRAMES);
    EXPECT_EQ(Log.Find("game init")->Frame, Log.Find("black screen hide")->Frame + 1);
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Level_3"}));
    EXPECT_EQ(Scenes.GetActiveScene()->Name(), "Level_3");
    EXPECT_FALSE(Assets.IsCached("Crate"));
    EXPECT_EQ(Manager().CurrentScene(), "Level_3");
    // The new scope runs under the project scope.
    ASSERT_TRUE(ContextOf("Level_3", "[GAME CONTEXT]")->IsRunning());
    EXPECT_EQ(ContextOf("Level_3", "[GAME CONTEXT]")->Scope().Parent(), &Project);
}

TEST_F(SceneLoadingManagerTest, BlackScreenIsAskedForOneSecondFadesThatKeepItsColour) {
    StartInLevel3();
    Log.Clear();
    // The window request and the first fade go out inside this call; no frame is pumped before the
    // journal is read.
    Manager().LoadScene("Level_15");
    // Opened before the first step ran, on the project layer.
    ASSERT_GE(Log.Texts().size(), 2u);
    EXPECT_EQ(Log.Texts()[0], "open BlackScreen on Project");
    EXPECT_EQ(Log.Texts()[1], "black screen show");
    RunUntilLogged("game init");
    ASSERT_EQ(Fades.size(), 2u);
    for (const SignalBlackScreen& fade : Fades) {
        EXPECT_FLOAT_EQ(fade.Duration, 1.0f);
        EXPECT_EQ(fade.ChangeColor, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    EXPECT_TRUE(Fades[0].IsShow);
    EXPECT_TRUE(static_cast<bool>(Fades[0].Complete));
    EXPECT_FALSE(Fades[1].IsShow);
    // Fired while the fade back in still runs.
    EXPECT_FALSE(Log.Has("black screen hide done"));
    EXPECT_EQ(Log.Count("open BlackScreen on Project"), 1);
}

TEST_F(SceneLoadingManagerTest, CurrentSceneTakesTheNewKeyWhileStillFadingOut) {
    StartInLevel3();
    Manager().LoadScene("Level_15");
    EXPECT_EQ(Manager().CurrentScene(), "Level_15");
    // One frame is fewer than the three of the fade, so the old scene is still being covered when
    // the key is read again.
    Frame();
    EXPECT_FALSE(Log.Has("black screen show done"));
    EXPECT_EQ(Manager().CurrentScene(), "Level_15");
}

TEST_F(SceneLoadingManagerTest, ProgressStaysAtHalfUntilTheIntermediateSceneLoadedThenReachesOne) {
    StartInLevel3();
    EXPECT_EQ(Manager().GetProgress(), 0.0f);
    Manager().LoadScene("Level_15");
    float last = 0.0f;
    bool sawBetween = false;
    // Pumps by hand instead of using RunUntil, because progress has to be read after each frame.
    // The bound of 300 keeps a stuck chain from hanging the test.
    for (int frame = 0; frame < 300 && !Log.Has("game init"); ++frame) {
        Frame();
        const float progress = Manager().GetProgress();
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_GE(progress, last);
        if (!Log.Has("loaded LoadingScene")) {
            EXPECT_LE(progress, 0.5f);
        }
        // Both bounds are strict, so a jump straight from 0.5 to 1 would leave this false.
        sawBetween = sawBetween || (progress > 0.5f && progress < 1.0f);
        last = progress;
    }
    ASSERT_TRUE(Log.Has("game init"));
    EXPECT_TRUE(sawBetween);  // the target load reports its own progress on the way
    EXPECT_FLOAT_EQ(Manager().GetProgress(), 1.0f);
}

// One request with the scene and the start line expected from it. Key stays empty, and is not
// read, in the cases that ask by number.
struct ContextCase {
    const char* Name;
    std::optional<EScene> Scene;  // asked for by number when set, else by Key
    const char* Key;
    const char* Loaded;
    const char* Started;
};

TEST_F(SceneLoadingManagerTest, StartsTheMenuScopeForTheMenuSceneAndTheGameScopeOtherwise) {
    // MainMenu and Level_2 are written with the same two scopes, so the choice between them can
    // only come from which scene was asked for. The second case also loads the menu while already
    // in it.
    const std::vector<ContextCase> cases = {
        {"menu by name", std::nullopt, "MainMenu", "MainMenu", "start menu in [MENU CONTEXT]"},
        {"menu by number", EScene::MainMenu, "", "MainMenu", "start menu in [MENU CONTEXT]"},
        {"level with both scopes", std::nullopt, "Level_2", "Level_2",
         "start game in [GAME CONTEXT]"},
        {"level by number", EScene::Level_15, "", "Level_15", "start level 15 in [GAME CONTEXT]"},
    };
    StartInLevel3();
    for (const ContextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Needed in each pass: a "game init" left from the case before would end the wait below at
        // once.
        Log.Clear();
        if (c.Scene) {
            Manager().LoadScene(*c.Scene);
        } else {
            Manager().LoadScene(std::string(c.Key));
        }
        RunUntilLogged("game init");
        EXPECT_EQ(Manager().CurrentScene(), c.Loaded);
        EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{c.Loaded}));
        EXPECT_TRUE(Log.Has(c.Started));
        // Exactly one scope starts.
        int starts = 0;
        // The check above would also pass if both scopes had started, so the start lines are
        // counted. The trailing space keeps the match to lines written by StartHook.
        for (const std::string& line : Log.Texts()) {
            starts += line.starts_with("start ") ? 1 : 0;
        }
        EXPECT_EQ(starts, 1);
    }
}

TEST_F(SceneLoadingManagerTest, EveryLoadClearsTheEntityIdentifiers) {
    StartInLevel3();
    // The fixture has already cleared the generator, so without these two calls the next
    // identifier would be Uid(0) even if the load cleared nothing.
    UidGenerator::Next();
    UidGenerator::Next();
    Manager().LoadScene("Level_15");
    // No frame has run since the request, so the identifiers are cleared inside LoadScene and not
    // in a later step of the chain.
    EXPECT_TRUE(UidGenerator::Next().Equals(Uid(0)));
}

// The text of a level scene in which the game scope cannot be found, each for a different reason.
struct MissingContextCase {
    const char* Name;
    const char* Json;
};

TEST_F(SceneLoadingManagerTest, MissingScopeIsLoggedAndTheRestOfTheChainDoesNotRun) {
    // To be found, the object must carry the exact name, be active and have an enabled
    // SceneContext. A menu scope does not stand in for a missing game scope.
    const std::vector<MissingContextCase> cases = {
        {"no scope object", R"({"objects": [{"name": "Level"}]})"},
        {"only the menu scope",
         R"({"objects": [{"name": "[MENU CONTEXT]", "components": [{"type": "SceneContext"}]}]})"},
        {"scope object inactive",
         R"({"objects": [{"name": "[GAME CONTEXT]", "active": false,
                          "components": [{"type": "SceneContext"}]}]})"},
        {"scope component disabled",
         R"({"objects": [{"name": "[GAME CONTEXT]",
                          "components": [{"type": "SceneContext", "enabled": false}]}]})"},
        {"name differs by a trailing space",
         R"({"objects": [{"name": "Holder", "children": [{"name": "[GAME CONTEXT] ",
                          "components": [{"type": "SceneContext"}]}]}]})"},
    };
    for (const MissingContextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteScene("Level_9", c.Json);
        StartInLevel3();
        Log.Clear();
        engine::LogCapture capture;
        // A manager for each case, so that ChainCount below speaks of this one chain only.
        SceneLoadingManager manager(Bus, Scenes, Timers, Project);
        manager.LoadScene("Level_9");
        // The last journal line before the scope is looked up, as the order in the reload test
        // shows.
        RunUntilLogged("unloaded LoadingScene");
        // Well past the fifteen frames of waiting and the one after them, so a chain that had gone
        // on would have logged both lines checked below.
        Frames(40);
        EXPECT_TRUE(capture.Contains(engine::ELogLevel::Error,
                                     "[RunContextProcess] Cannot find context with name: "
                                     "[GAME CONTEXT]"));
        EXPECT_FALSE(Log.Has("black screen hide"));
        EXPECT_FALSE(Log.Has("game init"));
        EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Level_9"}));
        EXPECT_EQ(manager.ChainCount(), 0u);  // a chain that failed is let go too
        // Leaves no scene loaded, so the next case starts again with Level_3 alone and active.
        Runtime.UnloadSceneImmediate(*Scenes.GetSceneByName("Level_9"));
    }
}

TEST_F(SceneLoadingManagerTest, FailedTargetLoadStopsTheChainBeforeLeavingTheBlackScreen) {
    StartInLevel3();
    engine::LogCapture capture;
    // No file of this name is in the assets folder. The chain still gets as far as unloading
    // Level_3, because the target is loaded only after that.
    Manager().LoadScene("Level_404");
    RunUntilLogged("unloaded Level_3");
    // The failure leaves the frame with the scene manager's message, so that the run ends on it
    // instead of under a black screen that never lifts.
    EXPECT_THAT([&] { Frames(40); },
                ::testing::ThrowsMessage<std::runtime_error>(
                    ::testing::HasSubstr("Cannot load the scene \"Level_404\"")));
    EXPECT_TRUE(capture.Contains(engine::ELogLevel::Error, "Cannot load the scene \"Level_404\""));
    Frames(40);  // thrown once: the frames after it run
    // The intermediate scene stays loaded, since it is unloaded only after the target has arrived.
    EXPECT_FALSE(Log.Has("unloaded LoadingScene"));
    EXPECT_FALSE(Log.Has("black screen hide"));
}

TEST_F(SceneLoadingManagerTest, BrokenTargetSceneEndsTheFrameWithItsFileAndField) {
    // The position is a string where coordinates belong, so the file is found but fails while it
    // is read.
    WriteScene("Level_9", R"({"objects": [{"name": "Level", "transform": {"position": "up"}}]})");
    StartInLevel3();
    Manager().LoadScene("Level_9");
    RunUntilLogged("unloaded Level_3");
    std::string error;
    // Stops at the first exception and keeps its text for the two checks below. If nothing is
    // thrown in 40 frames the text stays empty and they fail.
    for (int frame = 0; frame < 40 && error.empty(); ++frame) {
        try {
            Frames(1);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
    }
    EXPECT_THAT(error, ::testing::HasSubstr("Level_9.json"));
    EXPECT_THAT(error, ::testing::HasSubstr("object \"Level\", field \"transform.position\""));
    EXPECT_FALSE(Log.Has("black screen hide"));
}

TEST_F(SceneLoadingManagerTest, ReplacedChainRunsToItsEndAndFinishedChainsAreReleased) {
    StartInLevel3();
    Manager().LoadScene("MainMenu");
    RunUntilLogged("start menu in [MENU CONTEXT]");
    // The first chain is now waiting its fifteen frames; a second request replaces it.
    Manager().LoadScene("Level_3");
    // The replaced chain is not cancelled: it keeps its place beside the new one until it has
    // ended.
    EXPECT_EQ(Manager().ChainCount(), 2u);
    EXPECT_EQ(Manager().GetProgress(), 0.0f);  // the latest chain's loads have not started
    // Counts to two because the first "game init" belongs to the replaced chain; waiting for the
    // line alone would stop there.
    RunUntil([&] { return Log.Count("game init") == 2; });
    EXPECT_TRUE(Log.Has("dispose menu"));  // the menu scope ended with its scene
    EXPECT_TRUE(Log.Has("start level 3 in [GAME CONTEXT]"));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Level_3"}));
    // A finished chain may still be held in the frame of its last signal; it is gone after one
    // more.
    Frame();
    EXPECT_EQ(Manager().ChainCount(), 0u);
    EXPECT_FLOAT_EQ(Manager().GetProgress(), 1.0f);  // the latest chain is still asked
}

TEST_F(SceneLoadingManagerTest, ProjectScopeEndingMidChainStopsItQuietly) {
    StartInLevel3();
    // A project scope of its own, so that the fixture's frames can go on after it ended.
    kit::di::Container project("short-lived project");
    project.Bind<kit::signals::SignalBus>().FromInstance(Bus);
    project.Bind<engine::SceneManager>().FromInstance(Scenes);
    project.Bind<kit::rx::FrameScheduler>().FromInstance(Timers);
    project.BindInterfacesAndSelfTo<SceneLoadingManager>().AsSingle();
    project.Start();
    project.Resolve<SceneLoadingManager>().LoadScene("Level_15");
    // Ends the scope in the middle of the chain, with the intermediate scene in and the target not
    // yet loaded.
    RunUntilLogged("loaded LoadingScene");
    project.Dispose();
    // The scene manager and timers outlive the disposed scope, so a step still subscribed to them
    // would run in these frames.
    Frames(40);
    EXPECT_FALSE(Log.Has("loaded Level_15"));
    EXPECT_FALSE(Log.Has("game init"));
}

// Stands outside the fixture, which writes a LoadingScene of its own; this one reads the real
// assets folder. The loading components are registered so that a SceneContext in the file would be
// created and found.
TEST(LoadingSceneAsset, ShippedIntermediateSceneLoadsAndHoldsNoScope) {
    engine::SceneRuntime runtime;
    engine::ComponentRegistry registry;
    RegisterLoadingComponents(registry);
    engine::AssetDatabase assets(SNIPFALL_ASSETS, runtime, registry);
    engine::SceneManager scenes(runtime, assets);
    engine::Scene& scene = scenes.LoadSceneNow(std::string(SceneLoadingManager::LOAD_SCENE));
    EXPECT_EQ(scene.Name(), "LoadingScene");
    EXPECT_EQ(runtime.FindObjectOfType<SceneContext>(true), nullptr);
}

}  // namespace
}  // namespace game::testing
