/*
 * Drives a SceneManager one Update at a time over small JSON scenes and prefabs. A request returns
 * an AsyncOperation at once and does its work in later updates, so the tests count frames and
 * compare one event list. That list mixes frame marks, Probe life-cycle calls and completion
 * callbacks, which shows their order relative to each other. Probes are created from the scene
 * data and get no arguments, so they reach the list through a global pointer that the fixture sets
 * and clears.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneRuntime.h"
#include "tests/engine/scene/fixtures/TempAssets.h"

namespace engine {
namespace {

// Points at the running fixture's event list and is null outside its lifetime, when Note drops
// what it is given.
std::vector<std::string>* g_events = nullptr;

void Note(const std::string& event) {
    if (g_events != nullptr) {
        g_events->push_back(event);
    }
}

// Scene files name this class by the string "Probe", so it has to be registered before a scene
// that uses it is loaded.
class Probe : public ComponentT<Probe> {
protected:
    void Awake() override { Note(GetGameObject().Name() + ".Awake"); }
    void OnDestroy() override { Note(GetGameObject().Name() + ".OnDestroy"); }
};

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        registry.Register<Probe>();
        g_events = &events;
        // Builds one root per scene, named after it: scene "A" holds the object "A1", scene "B"
        // holds "B1". The event names below come from this.
        for (const char* name : {"A", "B"}) {
            files.Scene(name, std::string(R"({"objects": [{"name": ")") + name +
                                  R"(1", "components": [{"type": "Probe"}]}]})");
        }
        // One context object is nested under World and the other is a root, so a lookup limited to
        // roots can be told from one that searches the whole tree.
        files.Scene("Level_1", R"({"objects": [
            {"name": "World", "children": [{"name": "[MENU CONTEXT]"}]},
            {"name": "[GAME CONTEXT]"}]})");
    }
    // Needed before the members go: events is declared last and so destroyed first, while the
    // runtime torn down later may still send OnDestroy to probes. With the pointer null, Note
    // ignores those calls.
    ~SceneManagerTest() override { g_events = nullptr; }

    void Frame() {
        // The mark is written before the update, so what a frame causes stands after its mark.
        Note("frame " + std::to_string(++_frames));
        manager.Update();
    }
    void NoteWhenDone(const std::shared_ptr<AsyncOperation>& operation, const std::string& what) {
        // The text is captured by value because the callback runs long after this function has
        // returned.
        operation->OnCompleted([what](const AsyncOperation& done) {
            Note(what + (done.Failed() ? " failed" : " done"));
        });
    }
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (const Scene* scene : manager.LoadedScenes()) {
            names.push_back(scene->Name());
        }
        return names;
    }

    // The order of these members is fixed by their constructors: assets uses files, runtime and
    // registry, and manager uses runtime and assets. Destruction runs backwards, so the users go
    // before what they use.
    fixtures::TempAssets files;
    SceneRuntime runtime;
    ComponentRegistry registry;
    AssetDatabase assets{files.Root(), runtime, registry};
    SceneManager manager{runtime, assets};
    std::vector<std::string> events;

private:
    int _frames = 0;
};

TEST_F(SceneManagerTest, LoadsRunInLaterFramesOneAfterAnotherInRequestOrder) {
    auto a = manager.LoadSceneAsync("A");
    auto b = manager.LoadSceneAsync("B");
    NoteWhenDone(a, "A");
    NoteWhenDone(b, "B");
    EXPECT_TRUE(events.empty()) << "nothing happens inside the request";
    EXPECT_FALSE(a->IsDone());
    EXPECT_EQ(a->Progress(), 0.0f);
    EXPECT_EQ(manager.PendingCount(), 2u);

    Frame();  // A is read
    // A load takes two updates: the first reads and stops at 0.9, the second places the objects.
    // Between them the scene cannot be found by name.
    EXPECT_FLOAT_EQ(a->Progress(), 0.9f);
    EXPECT_FALSE(a->IsDone());
    EXPECT_EQ(manager.GetSceneByName("A"), nullptr);
    EXPECT_EQ(b->Progress(), 0.0f) << "B waits for A";

    Frame();  // A is placed and done
    EXPECT_TRUE(a->IsDone());
    EXPECT_EQ(a->Progress(), 1.0f);
    EXPECT_FALSE(a->Failed());
    EXPECT_EQ(b->Progress(), 0.0f);

    Frame();
    EXPECT_FLOAT_EQ(b->Progress(), 0.9f);
    Frame();
    EXPECT_TRUE(b->IsDone());
    // Two loads of two updates each make four frames. Awake comes before the completion callback,
    // so a callback finds the scene's objects awake.
    EXPECT_EQ(events, (std::vector<std::string>{"frame 1", "frame 2", "A1.Awake", "A done",
                                                "frame 3", "frame 4", "B1.Awake", "B done"}));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(manager.PendingCount(), 0u);
}

TEST_F(SceneManagerTest, ALoadAskedAfterAnUnloadWaitsForIt) {
    manager.LoadSceneNow("A");
    // Drops the "A1.Awake" that the immediate load has just recorded.
    events.clear();
    auto unload = manager.UnloadSceneAsync("A");
    // A is still loaded at this moment. The load is queued behind the unload and must produce a
    // fresh copy: one frame for the unload, then two for the load.
    auto load = manager.LoadSceneAsync("A");
    NoteWhenDone(unload, "unload");
    NoteWhenDone(load, "load");

    Frame();
    EXPECT_EQ(manager.GetSceneByName("A"), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"frame 1", "A1.OnDestroy", "unload done", "frame 2",
                                                "frame 3", "A1.Awake", "load done"}));
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"A"});
}

TEST_F(SceneManagerTest, CallbacksAndFollowUpRequestsNeverRunInsideTheCall) {
    // Declared outside the callback so that the operation requested there outlives it.
    std::shared_ptr<AsyncOperation> unload;
    auto load = manager.LoadSceneAsync("A");
    load->OnCompleted([&](const AsyncOperation&) {
        Note("A done");
        unload = manager.UnloadSceneAsync("A");  // the next step of a chain, asked in the callback
        NoteWhenDone(unload, "unload");
    });
    Frame();
    Frame();
    EXPECT_NE(manager.GetSceneByName("A"), nullptr) << "the follow-up waits for the next frame";

    NoteWhenDone(load, "late");  // the operation is already done
    EXPECT_EQ(events.back(), "A done") << "a callback added after the end still waits";
    // This frame first delivers the late callback and then carries out the unload requested in
    // frame 2, as the expected order shows.
    Frame();
    EXPECT_EQ(events,
              (std::vector<std::string>{"frame 1", "frame 2", "A1.Awake", "A done", "frame 3",
                                        "late done", "A1.OnDestroy", "unload done"}));
}

TEST_F(SceneManagerTest, MissingOrBrokenScenesFailWithAClearMessage) {
    // Probe describes no fields, so "_x" is unknown to it and the load must fail.
    files.Scene("Broken",
                R"({"objects": [{"name": "A1", "components": [{"type": "Probe", "_x": 1}]}]})");
    LogCapture log;
    auto missing = manager.LoadSceneAsync("Nope");
    auto broken = manager.LoadSceneAsync("Broken");
    auto stray = manager.UnloadSceneAsync("Nope");
    NoteWhenDone(missing, "missing");
    for (int i = 0; i < 3; ++i) {
        Frame();
    }

    const std::string missingText = "Cannot load the scene \"Nope\": there is no file " +
                                    assets.ScenePath("Nope").generic_string();
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Error(), missingText);
    EXPECT_TRUE(log.Contains(ELogLevel::Error, missingText));
    // The missing scene fails in frame 1, without a second frame for placing. The other two
    // requests have no callback, so their frames show bare marks. No "A1.Awake" appears: the
    // broken scene's object was not woken.
    EXPECT_EQ(events,
              (std::vector<std::string>{"frame 1", "missing failed", "frame 2", "frame 3"}));

    EXPECT_TRUE(broken->Failed());
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix.
    EXPECT_EQ(broken->Error().rfind("Cannot load the scene \"Broken\": ", 0), 0u)
        << broken->Error();
    // The message leads from the file through object and component to the field, so the faulty
    // entry can be found from the log alone.
    EXPECT_NE(broken->Error().find(
                  "scenes/Broken.json: object \"A1\", component \"Probe\", field \"_x\": "
                  "unknown field"),
              std::string::npos)
        << broken->Error();
    EXPECT_TRUE(log.Contains(ELogLevel::Error, broken->Error()));
    EXPECT_EQ(stray->Error(), "Cannot unload the scene \"Nope\": it is not loaded.");
    EXPECT_TRUE(LoadedNames().empty());

    try {
        manager.LoadSceneNow("Nope");
        ADD_FAILURE() << "LoadSceneNow must throw for a missing scene";
    } catch (const SceneFileError& e) {
        // The immediate load reports the same text as the asynchronous one, by exception instead
        // of through the operation.
        EXPECT_EQ(std::string(e.what()), missingText);
    }
    EXPECT_THROW(manager.LoadSceneNow("Broken"), SceneFileError);
    EXPECT_TRUE(LoadedNames().empty()) << "a failed load leaves no scene behind";
    // Checks that the failed loads left no half-built objects behind in the template scene either.
    EXPECT_EQ(runtime.TemplateScene().RootCount(), 0);
}

TEST_F(SceneManagerTest, KeepsTheActiveSceneAndFindsScopeObjectsAmongRoots) {
    EXPECT_EQ(manager.GetActiveScene(), nullptr);
    Scene& level = manager.LoadSceneNow("Level_1");
    manager.LoadSceneNow("A");
    EXPECT_EQ(manager.GetActiveScene(), &level) << "the first loaded scene becomes active";
    EXPECT_TRUE(manager.SetActiveScene("A"));
    EXPECT_EQ(manager.GetActiveScene(), manager.GetSceneByName("A"));
    // An unknown name returns false and leaves the active scene as it was.
    EXPECT_FALSE(manager.SetActiveScene("Nope"));
    EXPECT_EQ(manager.GetActiveScene()->Name(), "A");

    EXPECT_EQ(manager.FindScopeObject("Level_1", "[GAME CONTEXT]"),
              level.FindRoot("[GAME CONTEXT]"));
    // Guards the comparison above, which would also hold if both lookups returned null.
    EXPECT_NE(manager.FindScopeObject("Level_1", "[GAME CONTEXT]"), nullptr);
    EXPECT_EQ(manager.FindScopeObject("Level_1", "[MENU CONTEXT]"), nullptr) << "only roots count";
    EXPECT_EQ(manager.FindScopeObject("A", "[GAME CONTEXT]"), nullptr);
    EXPECT_EQ(manager.FindScopeObject("Nope", "[GAME CONTEXT]"), nullptr);

    // Single mode replaces what is loaded: Level_1 and A are gone once B is placed, and B becomes
    // active. The level reference must not be used from here on.
    auto single = manager.LoadSceneAsync("B", ELoadSceneMode::Single);
    Frame();
    Frame();
    EXPECT_TRUE(single->IsDone());
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"B"});
    EXPECT_EQ(manager.GetActiveScene()->Name(), "B");
}

TEST_F(SceneManagerTest, UnusedAssetsAreReleasedInALaterFrame) {
    files.Prefab("Rope", R"({"root": {"name": "Rope"}})");
    files.Prefab("Cutter", R"({"root": {"name": "Cutter"}})");
    // Loading this scene brings Rope into the prefab cache, but no handle held by the test keeps
    // it there.
    files.Scene("Ropes", R"({"objects": [{"prefab": "Rope"}]})");
    manager.LoadSceneNow("Ropes");
    // Holding this handle is what keeps Cutter in the cache, so it has to live until the check
    // below.
    PrefabHandle cutter = assets.AcquirePrefab("Cutter");

    auto release = manager.UnloadUnusedAssets();
    // The request itself releases nothing; the cache shrinks in the update that follows.
    EXPECT_TRUE(assets.IsCached("Rope"));
    Frame();
    EXPECT_TRUE(release->IsDone());
    EXPECT_EQ(assets.CachedPrefabs(), std::vector<std::string>{"Cutter"});
    EXPECT_NE(manager.FindScopeObject("Ropes", "Rope"), nullptr)
        << "instances outlive the template";
}

TEST_F(SceneManagerTest, WithAFrameClockARequestWaitsForTheNextFrameCount) {
    FrameClock clock;
    clock.FrameCount = 7;
    // With a clock, the frame count decides what "later" means. At count 7 an update leaves the
    // request waiting; at 8 it runs. Without one, as in the other tests, the next Update call is
    // enough.
    SceneManager clocked(runtime, assets, &clock);
    auto release = clocked.UnloadUnusedAssets();
    clocked.Update();  // later in the same frame as the request
    EXPECT_FALSE(release->IsDone());
    clock.FrameCount = 8;
    clocked.Update();
    EXPECT_TRUE(release->IsDone());
}

TEST_F(SceneManagerTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    auto release = manager.UnloadUnusedAssets();
    // The exception must neither leave Update nor keep the second callback from running. It ends
    // up in the log.
    release->OnCompleted([](const AsyncOperation&) { throw std::runtime_error("listener broke"); });
    NoteWhenDone(release, "second");
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"frame 1", "second done"}));
    EXPECT_TRUE(log.Contains(ELogLevel::Error, "listener broke"));
}

}  // namespace
}  // namespace engine
