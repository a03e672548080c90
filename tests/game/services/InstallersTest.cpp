/*
 * Checks how the services are wired: scene JSON becomes components, a container supplies their
 * clients, and an install or a frame update makes them act. The scene tests share one runtime and
 * one recording fake, so calls made through two interfaces land in a single list whose order can
 * be compared. The analytics and audio tests bind the outside objects first, then install, then
 * call Start, and resolve services after that. Those bound objects are declared before the
 * container that refers to them, so they are destroyed after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Injection.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"
#include "game/services/AnalyticsClientsInstaller.h"
#include "game/services/AnalyticsInstaller.h"
#include "game/services/AnalyticsUploader.h"
#include "game/services/AudioInstaller.h"
#include "game/services/GameAnalyticsClient.h"
#include "game/services/KoAudio.h"
#include "game/services/KoAudioUiPlayables.h"
#include "game/services/ProductAnalyticsClient.h"
#include "game/services/ServicesComponents.h"
#include "game/services/SocialClient.h"
#include "game/services/TestInit.h"
#include "game/storage/InMemoryPlayerPrefsManager.h"
#include "kit/di/Container.h"
#include "kit/rx/FrameScheduler.h"

namespace game {
namespace {

// The scene reader needs a prefab source even when the JSON names no prefab. Throwing turns an
// unexpected lookup into a clear test failure, and the reference return type leaves no null to
// hand back instead.
class NoPrefabs : public engine::IPrefabSource {
public:
    const engine::GameObject& LoadPrefab(std::string_view name) override {
        throw engine::SceneFileError("this test has no prefabs, not even " + std::string(name));
    }
};

// Both clients in one, noting the order in which they were started.
class RecordingClients : public ISocialClient, public IProductAnalyticsClient {
public:
    // Both Init overloads append to the same list, which is what lets a test compare their order.
    // The product entry carries the key, so a wrong key fails the same comparison.
    void Init() override { Calls.push_back("social"); }
    void Init(const std::string& apiKey) override { Calls.push_back("product:" + apiKey); }
    void SetLogging(bool verbose) override { Calls.push_back(verbose ? "verbose" : "quiet"); }
    // Dropped on purpose from the record, so Calls holds start-up steps and nothing else.
    void LogEvent(const std::string&) override {}
    bool IsInitialized() const override { return !Calls.empty(); }
    std::vector<std::string> Calls;
};

class ServicesSceneTest : public ::testing::Test {
protected:
    // The component types go into the registry before any test calls Load, because the reader
    // built there is given this registry to work with.
    ServicesSceneTest() {
        RegisterServicesComponents(_registry);
        _runtime.SetActiveScene(_scene);
    }

    // The reader lives just for this call. The objects are moved into _scene, so the returned root
    // pointers stay usable after the reader is gone.
    std::vector<engine::GameObject*> Load(std::string_view json) {
        engine::SceneFile reader(_runtime, _registry, _prefabs);
        return reader.ReadSceneText(json, "scenes/Test.json").MoveInto(_scene);
    }

    engine::ComponentRegistry _registry;
    NoPrefabs _prefabs;
    engine::SceneRuntime _runtime;
    // Initialised by a call on _runtime, so it must stay declared below it: members are built in
    // declaration order.
    engine::Scene& _scene = _runtime.CreateScene("Test");
    RecordingClients _clients;
};

// Follows TestInit through its three stages: loading fills in the key, injection supplies the
// clients, and the first Update starts them. The second Update must add nothing to the two
// recorded calls.
TEST_F(ServicesSceneTest, TestInitStartsTheSocialClientThenProductAnalyticsWithItsKey) {
    const auto roots = Load(R"json({"objects": [
        {"name": "Init", "components": [{"type": "TestInit", "apiKey": "scene-key"}]}]})json");
    kit::di::Container scope("test");
    // The fake implements both interfaces, so the casts pick which base each binding exposes. Both
    // bindings lead to the same object and therefore to the same Calls list.
    scope.Bind<ISocialClient>().FromInstance(static_cast<ISocialClient&>(_clients));
    scope.Bind<IProductAnalyticsClient>().FromInstance(
        static_cast<IProductAnalyticsClient&>(_clients));
    EXPECT_EQ(engine::InjectHierarchy(*roots.at(0), scope), 1);
    // Injection alone must not start a client. The start has to wait for the first Update.
    EXPECT_TRUE(_clients.Calls.empty());
    _runtime.Update();
    EXPECT_EQ(_clients.Calls, (std::vector<std::string>{"social", "product:scene-key"}));
    _runtime.Update();
    EXPECT_EQ(_clients.Calls.size(), 2u) << "once per scene start";
}

// The scene is loaded but InjectHierarchy is skipped, so the component reaches its first Update
// without clients. The logic_error has to travel out of Update for the catch here to see it.
TEST_F(ServicesSceneTest, AnUninjectedTestInitSaysWhatIsMissing) {
    Load(R"json({"objects": [{"name": "Init", "components": [{"type": "TestInit"}]}]})json");
    try {
        _runtime.Update();
        ADD_FAILURE() << "expected std::logic_error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("TestInit started without its clients"),
                  std::string::npos);
    }
}

// Here the installer is itself a scene component: it is fetched from the loaded object, with its
// key already read from the JSON, and then passed to a container.
TEST_F(ServicesSceneTest, AnalyticsInstallerStartsTheProductClientVerboseWithItsKey) {
    const auto roots = Load(R"json({"objects": [
        {"name": "Installers", "components": [{"type": "AnalyticsInstaller", "apiKey": "k-1"}]}]})json");
    auto* installer = roots.at(0)->GetComponent<AnalyticsInstaller>();
    ASSERT_NE(installer, nullptr);
    kit::di::Container scope("menu");
    scope.Bind<IProductAnalyticsClient>().FromInstance(
        static_cast<IProductAnalyticsClient&>(_clients));
    // Neither Start nor Update follows, so both calls must happen inside Install. Logging is
    // switched before Init, as the order of the list shows.
    scope.Install(*installer);
    EXPECT_EQ(_clients.Calls, (std::vector<std::string>{"verbose", "product:k-1"}));
}

// The project scope's analytics as the composition root builds it.
class AnalyticsScopeTest : public ::testing::Test {
protected:
    AnalyticsScopeTest() {
        _project.Bind<engine::DataFolder>().FromInstance(_folder);
        _project.Bind<engine::HttpClient>().FromInstance(_http);
        _project.Bind<kit::rx::FrameScheduler>().FromInstance(_scheduler);
    }

    // Declaration order matters here: _folder is built from _scratch and _fs, and _project comes
    // last so that it is destroyed before the objects bound into it.
    test::ScratchFolder _scratch{"snipfall-analytics-scope"};
    engine::RealFileSystem _fs;
    engine::DataFolder _folder{_scratch.Path(), _fs};
    engine::HttpClient _http;
    kit::rx::FrameScheduler _scheduler;
    kit::di::Container _project;
};

// Installing and starting the project scope creates clients that can be resolved but are not yet
// initialised. Initialisation comes from AnalyticsInstaller in the child scope.
TEST_F(AnalyticsScopeTest, TheClientsAreSharedAndStartedOnlyWhenAsked) {
    _project.Install<AnalyticsClientsInstaller>();
    _project.Start();
    EXPECT_EQ(_project.TryResolve<AnalyticsUploader>(), nullptr) << "uploads are off by default";
    auto& product = _project.Resolve<IProductAnalyticsClient>();
    // The concrete pointer converts to the interface before the comparison, so equal addresses
    // prove that both bindings yield one object and not two clients with separate state.
    EXPECT_EQ(&product, &_project.Resolve<ProductAnalyticsClient>());
    EXPECT_FALSE(product.IsInitialized());
    EXPECT_FALSE(_project.Resolve<IGameAnalyticsClient>().IsInitialized());
    EXPECT_FALSE(_project.Resolve<ISocialClient>().IsInitialized());

    // The child has no analytics binding of its own in this test. Its installer must reach the
    // parent's client, which is why the earlier product reference reports initialised afterwards.
    auto menu = _project.CreateChild("menu");
    AnalyticsInstaller installer("k-2");
    engine::LogCapture log;
    menu->Install(installer);
    menu->Start();
    EXPECT_TRUE(product.IsInitialized());
    product.LogEvent("game_launched");
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "Event: game_launched"));
}

// Same installer as above, but with an endpoint in its settings, which is what makes
// AnalyticsUploader resolvable. The endpoint is on the local machine and no reply is needed,
// because the test just counts pending transfers.
TEST_F(AnalyticsScopeTest, AnEndpointAddsTheUploaderWhichGetsTheProductKey) {
    _project.Install<AnalyticsClientsInstaller>(AnalyticsSettings{"http://127.0.0.1:9/events"});
    _project.Start();
    auto* uploader = _project.TryResolve<AnalyticsUploader>();
    ASSERT_NE(uploader, nullptr);
    EXPECT_TRUE(uploader->IsEnabled());
    // Init supplies the key before the event is logged. After these two calls exactly one transfer
    // is pending.
    _project.Resolve<IProductAnalyticsClient>().Init("k-3");
    _project.Resolve<IProductAnalyticsClient>().LogEvent("level_start");
    EXPECT_EQ(_http.PendingCount(), 1u) << "the key released the first batch";
    // _http belongs to the fixture and outlives the container, so its count can still be read
    // after Dispose to see that the transfer was withdrawn.
    _project.Dispose();
    EXPECT_EQ(_http.PendingCount(), 0u) << "teardown cancels the transfer";
}

TEST(AudioInstallerTest, BindsTheAudioServiceWithItsPrivateSources) {
    test::ScratchFolder sounds("snipfall-audio-installer");
    // The scratch folder plays the part of "Sound": the clip asked for below as "Sound/Ui" plus
    // "Click" is this Ui/Click.wav.
    test::WriteWav(sounds.Path() / "Ui" / "Click.wav", 5.0);
    // The dummy driver produces no audible output, so the test also runs on a machine without a
    // sound card.
    engine::AudioDevice device({.SoundFolder = sounds.Path(), .Driver = "dummy"});
    InMemoryPlayerPrefsManager prefs;
    kit::di::Container project;
    project.Bind<engine::AudioDevice>().FromInstance(device);
    project.Bind<IPlayerPrefsManager>().FromInstance(static_cast<IPlayerPrefsManager&>(prefs));
    AudioInstaller installer(KoAudioSourcesSettings{true, 0.5f, 0.25f});
    project.Install(installer);
    project.Start();

    KoAudio& audio = project.Resolve<KoAudio>();
    // Compared through casts because each interface is a separate base of KoAudio and may sit at a
    // different address within the one object.
    EXPECT_EQ(&project.Resolve<IKoAudio>(), static_cast<IKoAudio*>(&audio));
    EXPECT_EQ(&project.Resolve<IKoAudioSettings>(), static_cast<IKoAudioSettings*>(&audio));
    EXPECT_EQ(project.TryResolve<IKoAudioSources>(), nullptr) << "the sources are KoAudio's alone";
    EXPECT_NE(project.TryResolve<KoAudioUiPlayables>(), nullptr);

    EXPECT_NE(audio.GetAudioClipByPathAndName("Sound/Ui", "Click"), nullptr)
        << "the clip loader reaches the device's sound folder";
    audio.PauseMusic();
    EXPECT_TRUE(device.Listener().IsPaused()) << "the listener is the device's";
    audio.UnpauseMusic();
    project.Dispose();
}

TEST(ServicesComponentsTest, SceneFilesKnowTheServicesComponents) {
    engine::ComponentRegistry registry;
    RegisterServicesComponents(registry);
    for (const char* name : {"AnalyticsInstaller", "AudioInstaller", "TestInit"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    ASSERT_NE(registry.Find("AudioInstaller")->FindField("musicVolume"), nullptr);
    // The scene texts above set the key under this same name, so renaming the field would break
    // existing scene JSON.
    ASSERT_NE(registry.Find("TestInit")->FindField("apiKey"), nullptr);
}

}  // namespace
}  // namespace game
