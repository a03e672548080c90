// Template registries, the spawn service and the instantiate system, with the exact error texts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// AssetDatabase.h uses GameObject without including it.
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneRuntime.h"
#include "game/world/Components.h"
#include "game/world/FxBase.h"
#include "game/world/GameExtensions.h"
#include "game/world/InstantiateSystem.h"
#include "game/world/LinkOnlyView.h"
#include "game/world/PauseService.h"
#include "game/world/PrefabsBase.h"
#include "game/world/SpawnService.h"
#include "game/world/WorldComponents.h"
#include "game/world/WorldError.h"
#include "kit/di/Container.h"
#include "kit/ecs/SystemGroup.h"
#include "kit/ecs/World.h"
#include "tests/game/world/fixtures/TempAssets.h"

namespace game {
namespace {

using kit::ecs::Entity;

// Covers the way from a template description to a live view linked to an entity. PrefabsBase and
// FxBase turn JSON into named templates, SpawnService looks up the key held by an entity and
// creates the view, and InstantiateSystem does this for entities with a fresh request and stores
// the link. The fixture supplies temporary template files, an active scene, a started scope and a
// log capture. The Greeting below is bound in that scope, so a view can show whether it was
// injected before it woke.
struct Greeting {
    std::string Text = "hello";
};

// A view that needs the level scope: it notes what it had been given when it woke.
class GreetedView : public LinkableViewT<GreetedView> {
public:
    static constexpr std::string_view TypeName = "GreetedView";
    using InjectMethod = kit::di::Deps<Greeting&>;
    // Keeps the address only, so the scope that owns the greeting has to outlive the view.
    void Construct(Greeting& greeting) { _greeting = &greeting; }

    // The inherited member Entity hides the type of the same name inside this class, hence the
    // qualified return type.
    kit::ecs::Entity Linked() const { return Entity; }

    std::string HeardAtAwake;
    // Starts at a value that is neither the origin nor the template's position (4, 5, 6), so an
    // Awake that did not run cannot pass for a correct one.
    engine::Vector3 PositionAtAwake{9.0f, 9.0f, 9.0f};

protected:
    // Records the state at the moment of waking. If injection came later, the text would be
    // "nothing" even though the greeting is set by the time a test looks.
    void Awake() override {
        HeardAtAwake = _greeting != nullptr ? _greeting->Text : "nothing";
        PositionAtAwake = GetTransform().Position();
    }

private:
    Greeting* _greeting = nullptr;
};

class SpawnTest : public ::testing::Test {
protected:
    // The types are registered before a template that names them is read. GreetedView exists only
    // in this test, so RegisterWorldComponents cannot know it and it is added by hand.
    SpawnTest() {
        RegisterWorldComponents(registry);
        registry.Add(GreetedView::StaticType());
        files.Prefab("Camera",
                     R"({"root": {"name": "Camera", "components": [{"type": "GreetedView"}],
            "transform": {"position": [4, 5, 6]}}})");
        files.Prefab("Plain", R"({"root": {"name": "Plain"}})");
        files.Prefab("Other",
                     R"({"root": {"name": "Other", "components": [{"type": "LinkOnlyView"}]}})");
        // Spawned copies are expected in the active scene, so one has to be set before a test
        // spawns.
        runtime.SetActiveScene(runtime.CreateScene("Level_1"));
        scope.Bind<Greeting>().AsSingle();
        scope.Start();
    }

    // Takes just the JSON array of entries and wraps it in the object that Read expects.
    std::unique_ptr<PrefabsBase> Registry(const std::string& entries) {
        return PrefabsBase::Read(assets, nlohmann::json::parse(R"({"prefabs": )" + entries + "}"));
    }
    // The key is written after GetAndFire has returned. That is early enough, because the system
    // reads it in a later run of its group, or the test passes the entity to Spawn itself.
    Entity WithPrefab(const std::string& key) {
        const Entity entity = world.NewEntity();
        GameExtensions::GetAndFire<PrefabComponent>(entity).Value = key;
        return entity;
    }

    fixtures::TempAssets files;
    engine::SceneRuntime runtime;
    engine::ComponentRegistry registry;
    engine::AssetDatabase assets{files.Root(), runtime, registry};
    kit::di::Container scope{"level"};
    kit::ecs::World world;
    engine::LogCapture log;
};

TEST_F(SpawnTest, PrefabsBaseGivesTheFirstEntryOfAName) {
    const auto prefabs = Registry(R"([{"Name": "Camera", "Prefab": "Camera"},
                                      {"Name": "Camera", "Prefab": "Plain"},
                                      {"Name": "Plain", "Prefab": "Plain"}])");
    // The second Camera entry refers to the Plain template, so the name Camera proves that the
    // first entry was taken.
    EXPECT_EQ(prefabs->Get("Camera").Name(), "Camera");
    EXPECT_EQ(prefabs->Get("Plain").Name(), "Plain");
    // The duplicate stays in the list; it is merely out of reach through Get.
    ASSERT_EQ(prefabs->prefabs.size(), 3U);
    EXPECT_EQ(assets.ReleaseUnused(), 0U) << "the registry holds its templates";
}

TEST_F(SpawnTest, RegistryLookUpsFailWithTheirExactTexts) {
    const auto prefabs = Registry(R"([{"Name": "Camera", "Prefab": "Camera"}])");
    const auto fx = FxBase::Read(
        assets, nlohmann::json::parse(R"({"Fxs": [{"Name": "Trail", "Fx": "Plain"}]})"));
    EXPECT_EQ(fx->Get("Trail").Name(), "Plain");

    // Names match by exact case, so "camera" misses Camera. The empty name is an ordinary miss
    // too, and its message simply ends after the colon.
    const struct {
        std::function<void()> LookUp;
        std::string Text;
    } cases[] = {
        {[&] { prefabs->Get("camera"); }, "[PrefabsBase] Can't find prefab with name: camera"},
        {[&] { prefabs->Get(""); }, "[PrefabsBase] Can't find prefab with name: "},
        {[&] { fx->Get("Spark"); }, "[FxBase] Can't find FX with name: Spark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // Cleared in each round, because the check below compares the whole list of logged errors
        // and not just the last one.
        log.Clear();
        try {
            c.LookUp();
            FAIL() << "the look-up must fail";
        } catch (const WorldError& error) {
            EXPECT_EQ(error.what(), c.Text);
        }
        // A failed look-up reports twice with one text: a single error in the log and the
        // exception.
        EXPECT_EQ(log.Texts(engine::ELogLevel::Error), std::vector<std::string>{c.Text});
    }
}

TEST_F(SpawnTest, AMalformedDescriptionNamesTheRegistryAndTheEntry) {
    // The cases go from the outside in: no array, an entry without a template, an entry with an
    // empty name, and a complete entry whose template file does not exist. The last one asks only
    // that the message mention the template, so any standard exception is accepted.
    const struct {
        const char* Description;
        const char* Fragment;
    } cases[] = {
        {R"({})", "[PrefabsBase] The description needs an array \"prefabs\""},
        {R"({"prefabs": [{"Name": "A"}]})",
         "Entry 0 of \"prefabs\": needs a non-empty text \"Prefab\""},
        {R"({"prefabs": [{"Name": "", "Prefab": "Plain"}]})", "needs a non-empty text \"Name\""},
        {R"({"prefabs": [{"Name": "A", "Prefab": "Missing"}]})", "Missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Description);
        try {
            PrefabsBase::Read(assets, nlohmann::json::parse(c.Description));
            FAIL() << "the description is malformed";
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.Fragment));
        }
    }
}

// Every damaged description file fails as the registry's own error, never as a JSON library
// exception that the installers do not expect.
TEST_F(SpawnTest, ADamagedDescriptionFileNamesTheRegistryAndTheFile) {
    // 100000 arrays inside each other, far past the limit of 512 levels named in the expected
    // message. The reader has to refuse this input with an error instead of exhausting the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        const char* What;
        std::string Text;
        const char* Fragment;
    } cases[] = {
        {"a number past a double", R"({"prefabs": [{"Name": 1e400, "Prefab": "Plain"}]})",
         "is not valid JSON: number overflow parsing '1e400'"},
        {"a negative number past a double", R"({"prefabs": -1e400})",
         "is not valid JSON: number overflow parsing '-1e400'"},
        {"cut short", R"({"prefabs": [{"Name": "A")", "is not valid JSON: parse error at line 1"},
        {"empty", "", "is not valid JSON: parse error"},
        {"invalid UTF-8", "{\"prefabs\": [{\"Name\": \"A\xff\"}]}",
         "is not valid JSON: parse error"},
        {"nested too deep", R"({"prefabs": )" + deep + "}",
         "is not valid JSON: nested deeper than 512 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The same file name is used in each round with new content, so a case must be read before
        // the next one starts.
        const std::filesystem::path file = files.File("prefabs.json", c.Text);
        try {
            PrefabsBase::ReadFile(assets, file);
            // ADD_FAILURE records the problem and goes on, so the remaining cases still run; FAIL
            // would leave the test here.
            ADD_FAILURE() << "the description file is damaged";
        } catch (const nlohmann::json::exception& error) {
            // The library's exceptions derive from std::exception and not from std::runtime_error,
            // so the handler below would not catch them. This one turns an escape into a readable
            // failure.
            ADD_FAILURE() << "a JSON library exception escaped: " << error.what();
        } catch (const std::runtime_error& error) {
            // The text has to start with the registry's tag followed by the path. The fragment
            // after it tells what is wrong with the content.
            EXPECT_THAT(error.what(), ::testing::StartsWith("[PrefabsBase] " + file.string()));
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.Fragment));
        }
    }
}

TEST_F(SpawnTest, AnEntryThatIsNotUtf8StillGivesTheRegistrysMessage) {
    // Built in code, so nothing checked the text: the message shows it with replacements.
    const nlohmann::json entry = {{"Name", "Tr\xff"}};
    // The list is built with array() so that the single entry becomes an element of an array. The
    // entry has no "Fx", which is the error the test provokes.
    const nlohmann::json description = {{"Fxs", nlohmann::json::array({entry})}};
    try {
        FxBase::Read(assets, description);
        FAIL() << "the entry has no template";
    } catch (const nlohmann::json::exception& error) {
        FAIL() << "a JSON library exception escaped: " << error.what();
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("[FxBase] Entry 0 of \"Fxs\": needs a "
                                                       "non-empty text \"Fx\""));
        // These three bytes are the UTF-8 form of the replacement character U+FFFD, which stands
        // in for the one invalid byte. Printing the entry strictly would make the JSON library
        // throw while the message is being built.
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Tr\xEF\xBF\xBD"));
    }
}

TEST_F(SpawnTest, TheSpawnedViewIsInjectedBeforeItWakesAtTheOriginOfTheLevel) {
    const auto prefabs = Registry(R"([{"Name": "Camera", "Prefab": "Camera"}])");
    // No effects are spawned here, so an empty registry is enough.
    FxBase fx({});
    PauseService pause(world);
    SpawnService spawn(scope, *prefabs, fx, pause);

    ILinkable* view = spawn.Spawn(WithPrefab("Camera"));

    auto* greeted = dynamic_cast<GreetedView*>(view);
    // Stops the test on a null view, since the lines below dereference it.
    ASSERT_NE(greeted, nullptr);
    EXPECT_EQ(greeted->HeardAtAwake, "hello");
    // The template places its root at (4, 5, 6). Reading zero inside Awake shows that the spawn
    // position replaced it before the view woke, not afterwards.
    EXPECT_EQ(greeted->PositionAtAwake, engine::Vector3::Zero());
    EXPECT_EQ(greeted->GetTransform().Rotation(), engine::Quaternion::Identity());
    engine::GameObject& copy = greeted->GetGameObject();
    EXPECT_EQ(&copy.GetScene(), runtime.ActiveScene());
    EXPECT_EQ(copy.Parent(), nullptr);
    // The view reports the id of its scene object, narrowed to 32 bits, and not an id of its own.
    EXPECT_EQ(view->ObjectInstanceId(), static_cast<std::int32_t>(copy.GetInstanceID()));
}

TEST_F(SpawnTest, SpawningFailsForAnEntityWithoutASpawnKey) {
    const auto prefabs = Registry(R"([{"Name": "Camera", "Prefab": "Camera"}])");
    FxBase fx({});
    PauseService pause(world);
    SpawnService spawn(scope, *prefabs, fx, pause);
    // This entity has a uid but no PrefabComponent, so the service itself has to refuse it.
    const Entity bare = world.NewEntity();
    bare.Get<UIdComponent>();
    const std::string text = "[SpawnService] Can't instantiate entity with uid: " + bare.ToString();

    EXPECT_THROW(spawn.Spawn(bare), WorldError);
    EXPECT_EQ(log.Texts(engine::ELogLevel::Error), std::vector<std::string>{text});

    // The first error is dropped so that the second check sees what the unknown key logged. Here
    // the failure comes from the registry, with the registry's text.
    log.Clear();
    EXPECT_THROW(spawn.Spawn(WithPrefab("Nope")), WorldError);
    EXPECT_TRUE(
        log.Contains(engine::ELogLevel::Error, "[PrefabsBase] Can't find prefab with name: Nope"));
}

TEST_F(SpawnTest, InstantiateSystemLinksTheViewOrNothing) {
    const auto prefabs = Registry(R"([{"Name": "Camera", "Prefab": "Camera"},
                                      {"Name": "Plain", "Prefab": "Plain"}])");
    FxBase fx({});
    PauseService pause(world);
    SpawnService spawn(scope, *prefabs, fx, pause);
    kit::ecs::SystemGroup group(world);
    InstantiateSystem instantiate(spawn);
    // The system is added before Init, while the entities are created after it and are still
    // picked up by the run.
    group.Add(instantiate);
    group.Init();
    const Entity camera = WithPrefab("Camera");
    const Entity plain = WithPrefab("Plain");

    group.Run();

    ILinkable* view = camera.Get<LinkComponent>().View.Get();
    // The cast result on the next line is dereferenced unchecked, so a null link has to end the
    // test here.
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dynamic_cast<GreetedView*>(view)->Linked(), camera);
    EXPECT_TRUE(plain.Has<LinkComponent>()) << "set also when the template has no view";
    EXPECT_EQ(plain.Get<LinkComponent>().View.Get(), nullptr);
    // The add event drives the request and is gone after one run; if it stayed, the next run would
    // find the same request again.
    EXPECT_FALSE(camera.Has<EventAddComponent<PrefabComponent>>());
    EXPECT_EQ(runtime.FindObjectsOfType<GreetedView>().size(), 1U) << "one view per request";

    // A view whose scene object is gone reads as null through the link.
    runtime.DestroyImmediate(dynamic_cast<GreetedView*>(view)->GetGameObject());
    EXPECT_EQ(camera.Get<LinkComponent>().View.Get(), nullptr);
}

}  // namespace
}  // namespace game
