// The scopes of a running game: what the project scope hands out to whom, and how the level
// scope placed its interface.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/composition/DebugLinesRenderer.h"
#include "game/composition/DebugTextManager.h"
#include "game/composition/DebugTextRenderer.h"
#include "game/screens/menus/ECameraType.h"
#include "game/screens/menus/FocusView.h"
#include "game/storage/IDao.h"
#include "game/storage/ThreadedLocalStorageDao.h"
#include "game/world/GameState.h"
#include "tests/app/GameFixture.h"

namespace app::testing {
namespace {

// The folder is declared before the game because the game's options need its path, and members are
// destroyed in reverse, so the game ends while the folder still exists.
class ScopesTest : public ::testing::Test {
protected:
    ScratchData data{"scopes"};
    Game game{HeadlessOptions(data.Path(), "Level_1")};
};

TEST_F(ScopesTest, EachConsumerOfTheSnapshotStoreGetsItsOwnStoreOfTheSameFile) {
    using Store = game::ThreadedLocalStorageDao<game::GameState>;
    auto& first = game.Host.Project().Resolve<game::IDao<game::GameState>>();
    auto& second = game.Host.Project().Resolve<game::IDao<game::GameState>>();
    // Two resolves of the same interface must give two objects, while the path check below shows
    // that they share one file.
    EXPECT_NE(&first, &second);
    // FilePath is read from the concrete store. A null result would mean that the project binds
    // IDao to another type, hence the assertion before either pointer is used.
    auto* a = dynamic_cast<Store*>(&first);
    auto* b = dynamic_cast<Store*>(&second);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(a->FilePath(), b->FilePath());
    EXPECT_EQ(a->FilePath().filename(), "gameState");
}

TEST_F(ScopesTest, TheLevelScopeSeesTheProjectsSceneLoadingManager) {
    // Compares addresses: the level scope must hand out the project's own manager, not a second
    // instance of the same type.
    EXPECT_EQ(&game.Level().Resolve<game::ISceneLoadingManager>(),
              &game.Host.Project().Resolve<game::ISceneLoadingManager>());
}

TEST_F(ScopesTest, TheFocusViewHasNoParentAndTheInterfaceCameraLeftTheCanvas) {
    auto& camera = game.Level().Resolve<engine::Camera>(game::ECameraType::GameCamera);
    auto& canvas = game.Level().Resolve<engine::Canvas>();
    EXPECT_EQ(camera.GetTransform().Parent(), nullptr);
    EXPECT_NE(&canvas.GetGameObject(), &camera.GetGameObject());
    EXPECT_EQ(game.Level().Resolve<game::FocusView>().GetTransform().Parent(), nullptr);
}

// Starts in the splash scene, unlike the fixture's game, because it needs a scene change to
// happen.
TEST(ProjectScopeTest, TheProjectsDrawingHelpersOutliveTheSceneChanges) {
    ScratchData data{"helpers"};
    Game game{HeadlessOptions(data.Path(), "SplashScene")};
    // Taken while the splash still runs. A Ref that is null after the change shows that the
    // renderer was destroyed with the scene.
    const engine::Ref<game::DebugTextRenderer> text =
        &game.Host.Project().Resolve<game::DebugTextRenderer>();
    const engine::Ref<game::DebugLinesRenderer> lines =
        &game.Host.Project().Resolve<game::DebugLinesRenderer>();
    ASSERT_TRUE(game.RunUntil([&] { return game.LevelRunning("Level_1"); }))
        << "the splash hands over to the first level";
    ASSERT_NE(text.Get(), nullptr) << "the text renderer went with the splash scene";
    ASSERT_NE(lines.Get(), nullptr) << "the lines renderer went with the splash scene";

    game.Host.Project().Resolve<game::DebugTextManager>().Set("stage", "Start");
    // The manager only takes the text here; a frame has to run before the label is checked for it.
    game.Frames(1);
    ASSERT_NE(text->Label(), nullptr);
    EXPECT_NE(text->Label()->GetText().find("Start"), std::string::npos);
}

}  // namespace
}  // namespace app::testing
