// The scene scope object: what Run builds and in which order, what it injects, when its scope
// ends, and what a failed build leaves behind.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/screens/loading/LoadingFixture.h"

namespace game::testing {
namespace {

// Builds small scenes from JSON, calls SceneContext::Run by hand with Project as the parent, and
// reads the outcome from Log, the journal that the recording installers and inject probes write
// to. LoadContexts and LoadWith clear Log after loading, so a journal compared later starts at
// Run. A scope ends through End, through the unloading of its scene, or through a build that
// throws; after End or a failed build, IsRunning must be false and Scope must throw.
class SceneContextTest : public LoadingFixture {
protected:
    // Only writes the two scenes; loading them is left to LoadContexts.
    SceneContextTest() {
        // Installers interleaved, so that only the grouping explains the order; probes at the
        // root, nested, inactive, and on the scope object itself.
        WriteScene("Contexts", R"({"objects": [
            {"name": "[GAME CONTEXT]", "components": [
                {"type": "RecordingInstaller", "_tag": "scene a"},
                {"type": "RecordingDataAssetInstaller", "_tag": "asset b"},
                {"type": "SceneContext"},
                {"type": "RecordingInstaller", "_tag": "scene c"},
                {"type": "RecordingDataAssetInstaller", "_tag": "asset d"},
                {"type": "InjectProbe"}]},
            {"name": "Objects", "components": [{"type": "InjectProbe"}], "children": [
                {"name": "Sleeping", "active": false, "components": [{"type": "InjectProbe"}]}]}]})");
        // The probe here lies outside the scope's own scene. No "inject Other" line is expected in
        // any journal, which shows that injection stops at the scene border.
        WriteScene("Stranger", R"({"objects": [
            {"name": "Other", "components": [{"type": "InjectProbe"}]}]})");
    }

    // Stranger is loaded as well, so that Run has a second scene it must leave alone. The returned
    // reference is good only while Contexts stays loaded.
    SceneContext& LoadContexts() {
        Scenes.LoadSceneNow("Stranger");
        Scenes.LoadSceneNow("Contexts");
        Log.Clear();
        return *ContextOf("Contexts", "[GAME CONTEXT]");
    }

    /// A scene whose scope object holds installers with these tags (a tag "throw" throws).
    SceneContext& LoadWith(const std::string& installers) {
        // The installers text is spliced in after a comma, so it must hold at least one JSON
        // component and no trailing comma.
        WriteScene("Broken", R"({"objects": [{"name": "[GAME CONTEXT]", "components": [
            {"type": "SceneContext"}, )" +
                                 installers + "]}]}");
        Scenes.LoadSceneNow("Broken");
        Log.Clear();
        return *ContextOf("Broken", "[GAME CONTEXT]");
    }
};

TEST_F(SceneContextTest, RunInstallsAssetInstallersFirstThenInjectsTheSceneThenStarts) {
    SceneContext& context = LoadContexts();
    kit::di::Container& scope = context.Run(Project);

    // The whole journal is compared, so an extra line fails as well as a missing one. Within each
    // group the component order holds (b before d, a before c), and the start lines repeat the
    // install order. All injection lies between the two, and it reaches the inactive Sleeping too.
    EXPECT_EQ(Log.Texts(), (std::vector<std::string>{
                               "install asset b",
                               "install asset d",
                               "install scene a",
                               "install scene c",
                               "inject [GAME CONTEXT] from [GAME CONTEXT]",
                               "inject Objects from [GAME CONTEXT]",
                               "inject Objects/Sleeping from [GAME CONTEXT]",
                               "start asset b in [GAME CONTEXT]",
                               "start asset d in [GAME CONTEXT]",
                               "start scene a in [GAME CONTEXT]",
                               "start scene c in [GAME CONTEXT]",
                           }));
    EXPECT_TRUE(context.IsRunning());
    // Run hands back the same container that Scope gives, not a copy.
    EXPECT_EQ(&context.Scope(), &scope);
    EXPECT_EQ(scope.Name(), "[GAME CONTEXT]");
    EXPECT_EQ(scope.Parent(), &Project);
    EXPECT_TRUE(scope.IsStarted());
    // The scope sees the project's registrations.
    EXPECT_EQ(&scope.Resolve<Journal>(), &Log);
}

TEST_F(SceneContextTest, ScopeEndsWhenItsSceneIsUnloaded) {
    SceneContext& context = LoadContexts();
    context.Run(Project);
    Log.Clear();
    Scenes.UnloadSceneAsync("Contexts");
    Frames(2);
    // Teardown is the exact reverse of the install order b, d, a, c.
    EXPECT_EQ(Log.Texts(), (std::vector<std::string>{"dispose scene c", "dispose scene a",
                                                     "dispose asset d", "dispose asset b"}));
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Stranger"}));
}

TEST_F(SceneContextTest, EndStopsTheScopeAndAllowsAnotherRun) {
    SceneContext& context = LoadContexts();
    context.Run(Project);
    // A second Run on a running scope is refused; End has to come first.
    EXPECT_THROW(context.Run(Project), std::logic_error);

    Log.Clear();
    context.End();
    EXPECT_FALSE(context.IsRunning());
    EXPECT_THROW(context.Scope(), std::logic_error);
    EXPECT_EQ(Log.Count("dispose asset b"), 1);
    context.End();  // a second End does nothing
    EXPECT_EQ(Log.Count("dispose asset b"), 1);

    Log.Clear();
    // Starting again after End builds a new scope, so the installers' start lines appear once
    // more.
    context.Run(Project);
    EXPECT_TRUE(Log.Has("start scene c in [GAME CONTEXT]"));
}

TEST_F(SceneContextTest, CopyOfARunningScopeObjectStartsWithoutAScope) {
    SceneContext& context = LoadContexts();
    context.Run(Project);
    // The copy is made while the source is running, the one moment when a running state could be
    // carried over to it.
    engine::GameObject& copy = Runtime.Instantiate(context.GetGameObject());
    ASSERT_NE(copy.GetComponent<SceneContext>(), nullptr);
    EXPECT_FALSE(copy.GetComponent<SceneContext>()->IsRunning());
}

// Error must equal the exception text exactly, and Journal is the complete log at the moment the
// error has been caught.
struct FailedBuildCase {
    const char* Name;
    const char* Installers;
    const char* Error;
    std::vector<std::string> Journal;
};

TEST_F(SceneContextTest, FailedBuildLeavesNoRunningScopeAndPropagatesItsError) {
    // A throwing installer leaves no dispose lines, while a throwing start-up hook does: even the
    // object whose hook threw is disposed, and first, as it was installed last.
    const std::vector<FailedBuildCase> cases = {
        {"installer throws",
         R"({"type": "RecordingDataAssetInstaller", "_tag": "fine"},
            {"type": "RecordingInstaller", "_tag": "broken", "_throws": true})",
         "installer broken failed",
         {"install fine", "install broken"}},
        {"start-up hook throws",
         R"({"type": "RecordingInstaller", "_tag": "fine"},
            {"type": "RecordingInstaller", "_tag": "bad start"})",
         "start-up of bad start failed",
         // Whatever was made before the failure is torn down with the half-built scope.
         {"install fine", "install bad start", "start fine in [GAME CONTEXT]",
          "start bad start in [GAME CONTEXT]", "dispose bad start", "dispose fine"}},
    };
    for (const FailedBuildCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneContext& context = LoadWith(c.Installers);
        try {
            context.Run(Project);
            // FAIL returns from the test body without throwing, so the catch below cannot hide it.
            FAIL() << "expected the build to fail";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.Error);
        }
        EXPECT_FALSE(context.IsRunning());
        EXPECT_THROW(context.Scope(), std::logic_error);
        EXPECT_EQ(Log.Texts(), c.Journal);
        // Nothing of the failed scope is ticked or torn down later.
        Log.Clear();
        Frames(2);
        // Removing the scene also clears the way for the next case, which writes and loads a scene
        // with the same name.
        Runtime.UnloadSceneImmediate(*Scenes.GetSceneByName("Broken"));
        EXPECT_TRUE(Log.Texts().empty());
    }
}

}  // namespace
}  // namespace game::testing
