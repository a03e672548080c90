// The world's components as a level scene file sets them: the screen variables and the
// installer that hands them to the level scope.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

// AssetDatabase.h uses GameObject without including it.
#include "engine/scene/GameObject.h"

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneRuntime.h"
#include "game/world/EcsInstaller.h"
#include "game/world/ScreenVariables.h"
#include "game/world/WorldComponents.h"
#include "kit/di/Container.h"
#include "tests/game/world/fixtures/TempAssets.h"

namespace game {
namespace {

// Loads one level from scene text and checks that its components can be found, queried and bound
// into a scope. The fixture reads this text into a scene, then picks out the ScreenVariables and
// EcsInstaller components that the tests work on. The points name objects that stand further down
// in the same list, so a reference has to resolve whatever the order. The repeated key and the
// object that a test destroys later are there on purpose.
constexpr const char* LevelFile = R"({"objects": [
    {"name": "Variables", "components": [{"type": "ScreenVariables",
        "points": [{"Key": "CameraLevelStart", "Transform": "Start"},
                   {"Key": "CameraLevelStart", "Transform": "Later"},
                   {"Key": "Gone", "Transform": "Doomed"}],
        "values": [{"Key": "CameraOverviewDuration", "Value": 2.5}]}]},
    {"name": "Start", "transform": {"position": [1, 2, 3]}},
    {"name": "Later", "transform": {"position": [4, 5, 6]}},
    {"name": "Doomed"},
    {"name": "[GAME CONTEXT]", "components": [{"type": "EcsInstaller", "_screenVariables": "Variables"}]}
]})";

class ScreenVariablesTest : public ::testing::Test {
protected:
    // The component types are registered before the text is read, because the text names its
    // components by type. The look-ups come last, once the loaded objects have moved into the
    // scene.
    ScreenVariablesTest() {
        RegisterWorldComponents(registry);
        engine::Scene& scene = runtime.CreateScene("Level_1");
        assets.Reader().ReadSceneText(LevelFile, "scenes/Level_1.json").MoveInto(scene);
        variables = runtime.FindObjectOfType<ScreenVariables>();
        installer = runtime.FindObjectOfType<EcsInstaller>();
    }

    fixtures::TempAssets files;
    engine::SceneRuntime runtime;
    engine::ComponentRegistry registry;
    // Built from the three members above it, so it has to stay declared after them.
    engine::AssetDatabase assets{files.Root(), runtime, registry};
    ScreenVariables* variables = nullptr;
    EcsInstaller* installer = nullptr;
};

TEST_F(ScreenVariablesTest, RegistersTheNamesThatSceneFilesUse) {
    for (const char* name : {"EcsInstaller", "ScreenVariables", "LinkOnlyView"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
}

TEST_F(ScreenVariablesTest, KeysFindTheFirstEntryExactly) {
    ASSERT_NE(variables, nullptr);
    // Two entries share this key. The first points at Start (1, 2, 3) and the second at Later (4,
    // 5, 6), so the position shows which one won.
    EXPECT_EQ(variables->GetPoint("CameraLevelStart").Position(),
              (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(variables->GetFloatValue("CameraOverviewDuration"), 2.5f);
    // Keys are exact; a missing key names itself in the same words for both lists.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { variables->GetPoint("cameraLevelStart"); }),
              "No position on scene with key cameraLevelStart was found!");
    EXPECT_EQ(message([&] { variables->GetFloatValue("CameraFollowingOffset"); }),
              "No position on scene with key CameraFollowingOffset was found!");

    // The entry with key Gone stays in the list while the object it points to is destroyed, and
    // the look-up must then throw as it does for an unknown key.
    runtime.DestroyImmediate(*runtime.ActiveScene()->FindRoot("Doomed"));
    EXPECT_THROW(variables->GetPoint("Gone"), std::runtime_error) << "its object is gone";
}

TEST_F(ScreenVariablesTest, TheInstallerHandsTheScenesVariablesToTheLevelScope) {
    ASSERT_NE(installer, nullptr);
    kit::di::Container scope("[GAME CONTEXT]");
    installer->InstallBindings(scope);
    // Comparing addresses proves that the scope hands out the scene's own component and not
    // another instance.
    EXPECT_EQ(&scope.Resolve<ScreenVariables>(), variables);
}

}  // namespace
}  // namespace game
